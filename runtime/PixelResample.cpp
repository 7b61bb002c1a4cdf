/*
 * Resizes a 32-bit 0xAARRGGBB image with a separable cubic filter. Each source pixel first becomes
 * premultiplied floats, with alpha taken from the image, set to full, or set to zero where the RGB
 * equals the key. A horizontal pass then fills a buffer that is target width by source height, and
 * a vertical pass fills the output. tapsFor precomputes, for each target index on one axis, the
 * first source index and the normalized weights; both passes clamp out-of-range indices to the
 * edge. Output pixels are unpremultiplied and rounded, and with a key each one becomes either the
 * key or an opaque non-key colour.
 */
#include "runtime/PixelResample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double catmullRom(double x) {
    x = std::fabs(x);
    if (x < 1) return (1.5 * x - 2.5) * x * x + 1;
    if (x < 2) return ((-0.5 * x + 2.5) * x - 4) * x + 2;
    return 0;
}

// For each target index along one axis: the first source index and the weights of the source pixels.
struct Taps {
    // May be negative or past the last source index; the passes clamp First+k, so out-of-range
    // taps reuse the edge pixel.
    int First = 0;
    std::vector<float> Weights;
};

// Example, 4 to 2: scale 0.5, widen 2, radius 4; for i=0 the centre is 0.5, lo=ceil(-3.5)=-3 and
// hi=floor(4.5)=4, giving 8 taps. Example, 2 to 4: widen 1, radius 2; for i=0 the centre is -0.25,
// giving taps -2..1.
std::vector<Taps> tapsFor(int sourceSize, int targetSize) {
    const double scale = double(targetSize) / sourceSize;
    const double widen = std::max(1.0, 1.0 / scale); // shrinking averages over more source pixels
    const double radius = 2 * widen;
    std::vector<Taps> taps(static_cast<size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        // Maps the centre of target pixel i (i+0.5) into source coordinates and back to index
        // space.
        const double centre = (i + 0.5) / scale - 0.5;
        const int lo = int(std::ceil(centre - radius)), hi = int(std::floor(centre + radius));
        Taps& t = taps[size_t(i)];
        t.First = lo;
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double w = catmullRom((j - centre) / widen);
            t.Weights.push_back(float(w));
            sum += w;
        }
        // Normalizes the weights to sum to 1, so an area of one flat colour keeps its exact value
        // after filtering.
        for (float& w : t.Weights) w = float(w / sum);
    }
    return taps;
}

// A runs 0..255, and R, G and B are already multiplied by A/255.
struct Premultiplied {
    float A = 0, R = 0, G = 0, B = 0;
};

// Rounds to nearest and saturates; the negative lobes can push sums below 0 or above 255.
uint8_t clampByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

} // namespace

TPixelImage ResamplePixels(const TPixelImage& source, int width, int height, std::optional<uint32_t> key) {
    if (source.Empty() || width <= 0 || height <= 0) return TPixelImage{};
    // Same size returns the source unchanged, including any key pixels.
    if (width == source.Width && height == source.Height) return source;
    const int sw = source.Width, sh = source.Height;

    std::vector<Premultiplied> in(size_t(sw) * size_t(sh));
    for (size_t i = 0; i < in.size(); ++i) {
        const uint32_t p = source.Pixels[i];
        float a = source.HasAlpha ? float(p >> 24) : 255.0f;
        // Only the low 24 bits are compared, so alpha bits in the key or the pixel don't matter; a
        // keyed pixel gets zero coverage and therefore zero premultiplied colour.
        if (key && (p & 0xFFFFFF) == (*key & 0xFFFFFF)) a = 0;
        const float f = a / 255.0f;
        in[i] = Premultiplied{a, float((p >> 16) & 0xFF) * f, float((p >> 8) & 0xFF) * f, float(p & 0xFF) * f};
    }

    auto accumulate = [](Premultiplied& sum, const Premultiplied& p, float w) {
        sum.A += p.A * w;
        sum.R += p.R * w;
        sum.G += p.G * w;
        sum.B += p.B * w;
    };
    // Across, then down; source indices past an edge repeat the edge pixel.
    const std::vector<Taps> across = tapsFor(sw, width), down = tapsFor(sh, height);
    std::vector<Premultiplied> rows(size_t(width) * size_t(sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < width; ++x) {
            const Taps& t = across[size_t(x)];
            Premultiplied sum;
            for (size_t k = 0; k < t.Weights.size(); ++k) {
                // Index clamping repeats the edge pixel for taps outside 0..sw-1.
                const int sx = std::clamp(t.First + int(k), 0, sw - 1);
                accumulate(sum, in[size_t(y) * size_t(sw) + size_t(sx)], t.Weights[k]);
            }
            rows[size_t(y) * size_t(width) + size_t(x)] = sum;
        }

    TPixelImage out;
    out.Width = width;
    out.Height = height;
    out.SourceBitCount = source.SourceBitCount;
    out.HasAlpha = source.HasAlpha;
    out.Pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Taps& t = down[size_t(y)];
            Premultiplied sum;
            for (size_t k = 0; k < t.Weights.size(); ++k) {
                const int sy = std::clamp(t.First + int(k), 0, sh - 1);
                accumulate(sum, rows[size_t(sy) * size_t(width) + size_t(x)], t.Weights[k]);
            }
            uint32_t& p = out.Pixels[size_t(y) * size_t(width) + size_t(x)];
            const uint8_t a = clampByte(sum.A);
            // Coverage below half becomes the key colour; e.g. sum.A = 127.4 rounds to 127, which
            // becomes the key.
            if (key && a < 128) {
                p = *key & 0xFFFFFF;
                continue;
            }
            // Undoes the premultiply; zero or negative coverage yields black rather than a
            // division by zero.
            const float unmultiply = sum.A > 0 ? 255.0f / sum.A : 0.0f;
            uint32_t rgb = uint32_t(clampByte(sum.R * unmultiply)) << 16 | uint32_t(clampByte(sum.G * unmultiply)) << 8 |
                           clampByte(sum.B * unmultiply);
            if (key) {
                // Flipping the lowest blue bit moves a colour off the key, e.g. key 0xFF00FF gives
                // 0xFF00FE.
                if (rgb == (*key & 0xFFFFFF)) rgb ^= 1; // a visible pixel never takes the key by chance
                p = 0xFF000000u | rgb;
            } else {
                // Without a key, alpha is kept only when the source has it; otherwise the pixel is
                // opaque.
                p = (source.HasAlpha ? uint32_t(a) << 24 : 0xFF000000u) | rgb;
            }
        }
    return out;
}
