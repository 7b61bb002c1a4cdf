/*
 * Implements an image control, a bevelled panel and a timer component, each registered with the
 * class builder for its published properties. TImage repaints on each picture change and, at a DPI
 * change, rescales its art through TDesignBitmap. TCustomPanel paints its own fill, bevels and
 * centred caption. TTimer holds one thread timer per enabled instance and finds the instance again
 * from a process-wide map inside the shared callback.
 */
#include "runtime/ExtCtrls.h"

#include <map>

const TClassInfo& TImage::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TImage, TGraphicControl>("TImage")
        .Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
        .Bool("Center", &TImage::Center, &TImage::SetCenter)
        .Object<TPicture>("Picture", &TImage::Picture, nullptr)
        .Bool("Stretch", &TImage::Stretch, &TImage::SetStretch)
        .Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent)
        .Register();
    return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    width_ = 105;
    height_ = 105;
    picture_->OnChange = [this](TObject*) {
        // An auto-sized image takes the picture's size on each change; an empty bitmap leaves the
        // bounds as they are.
        if (autoSize_ && !picture_->Bitmap()->Empty()) SetBounds(left_, top_, picture_->Width(), picture_->Height());
        Invalidate();
    };
}

void TImage::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}

void TImage::SetAutoSize(bool v) {
    autoSize_ = v;
    // Turning AutoSize on takes the picture's size at once; turning it off keeps the current
    // bounds.
    if (v && !picture_->Bitmap()->Empty()) SetBounds(left_, top_, picture_->Width(), picture_->Height());
}

void TImage::DpiChanged(int, int newDpi) {
    // A stretched picture fills the control whatever its size; any other shows its art at the new DPI.
    if (stretch_) return;
    // The picture's bitmap is replaced by the art scaled to newDpi; transparent_ keeps the key
    // colour exact during resampling.
    art_.Show(*picture_->Bitmap(), newDpi, 1, transparent_);
    if (autoSize_ && !picture_->Bitmap()->Empty()) SetBounds(left_, top_, picture_->Width(), picture_->Height());
    Invalidate();
}

void TImage::Paint() {
    TBitmap* bmp = picture_->Bitmap();
    if (bmp->Empty()) return;
    RECT r;
    if (stretch_) {
        r = ClientRect();
    } else {
        // Centring gives negative offsets when the bitmap is larger than the control: 200 wide in
        // 105 puts x at -47.
        int x = center_ ? (width_ - bmp->Width()) / 2 : 0;
        int y = center_ ? (height_ - bmp->Height()) / 2 : 0;
        r = RECT{x, y, x + bmp->Width(), y + bmp->Height()};
    }
    // Not through the bitmap's Transparent: changing it would invalidate the image again while it paints.
    Canvas()->StretchDraw(r, bmp, transparent_);
}

// --- TCustomPanel ---------------------------------------------------------------------------------------

const TEnumInfo BevelCutInfo{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};

const TClassInfo& TCustomPanel::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TCustomPanel, TCustomControl>("TCustomPanel")
        .Enum("BevelInner", BevelCutInfo, &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
        .Enum("BevelOuter", BevelCutInfo, &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
        .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
        .Bool("ParentBackground", &TCustomPanel::ParentBackground, &TCustomPanel::SetParentBackground)
        .Register();
    return info;
}

const TClassInfo& TPanel::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TPanel, TCustomPanel>("TPanel").Register();
    return info;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    width_ = 185;
    height_ = 41;
    // Panels default to showing their parent's colour.
    parentBackground_ = true;
}

TCustomPanel::~TCustomPanel() { DestroyHandle(); }

void TCustomPanel::Paint() {
    HDC dc = Canvas()->Handle();
    RECT r = ClientRect();
    // With ParentBackground the panel shows its parent's colour rather than its own.
    TColor fill = ParentBackground() && Parent() ? Parent()->Color() : Color();
    // A brush is created for each paint and deleted right after FillRect.
    HBRUSH b = CreateSolidBrush(ColorToRGB(fill));
    FillRect(dc, &r, b);
    DeleteObject(b);
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        // Each bevel is bevelWidth_ one-pixel rings drawn inward, and bvSpace only shrinks the
        // rectangle; with a width of 2 and both bevels set, r ends inset by 4 on each side.
        for (int i = 0; i < bevelWidth_; ++i) {
            if (cut != bvSpace) DrawEdge(dc, &r, cut == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            InflateRect(&r, -1, -1);
        }
    };
    bevel(bevelOuter_);
    bevel(bevelInner_);
    std::wstring text = WideText();
    if (!text.empty()) {
        HGDIOBJ old = SelectObject(dc, Font()->Handle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        // The caption is centred on one line within what remains inside the bevels.
        DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
}

// --- TTimer ------------------------------------------------------------------------------------------------

namespace {
// Maps the ids returned by SetTimer to their components, since TimerProc receives only the id.
std::map<UINT_PTR, TTimer*>& timers() {
    static std::map<UINT_PTR, TTimer*> map;
    return map;
}
} // namespace

const TClassInfo& TTimer::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TTimer, TComponent>("TTimer")
        .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
        .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval)
        .Event("OnTimer", &TTimer::OnTimer)
        .Register();
    return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    // With enabled_ cleared, update only kills the timer and drops the map entry, so the callback
    // cannot reach the destroyed object.
    enabled_ = false;
    update();
}

// No timer is started while the component is loading; Loaded starts it once every property has
// been read.
void TTimer::Loaded() {
    TComponent::Loaded();
    update();
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    update();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    update();
}

void TTimer::update() {
    // Any running timer is stopped first, so a changed interval restarts the count.
    if (id_) {
        KillTimer(nullptr, id_);
        timers().erase(id_);
        id_ = 0;
    }
    if (enabled_ && interval_ > 0 && !(ComponentState() & csLoading)) {
        // With no window and id 0, the system chooses a new id, and the map is keyed by that id.
        id_ = SetTimer(nullptr, 0, interval_, TimerProc);
        if (!id_) throw EOutOfResources("Not enough timers available");
        timers()[id_] = this;
    }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = timers().find(id);
    // Ids that are not in the map are ignored.
    if (it == timers().end()) return;
    try {
        if (it->second->OnTimer) it->second->OnTimer(it->second);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        // nothing may leave a timer callback
    }
}
