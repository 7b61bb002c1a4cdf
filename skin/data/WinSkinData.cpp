/*
 * Implements the skin component. Its published properties are registered for streaming by class
 * name, and the raw skin package is stored as the binary property "SkinStream". Package bytes
 * arrive from that stream, from SkinFile or from LoadPackage, and go into package_. At run time
 * LoadSkin reads them with TSkinReader, parses the first entry whose name contains ".ini" and
 * builds the skin elements. Loaded registers the component with the shared host and trims
 * SkinControls, and the host is told of activation changes and replaced skins only while it is
 * running. At design time the bytes are kept but no skin is built.
 */
#include "skin/data/WinSkinData.h"

#include "skin/data/SkinBitmapOps.h"
#include "skin/data/SkinDataHost.h"
#include "runtime/ImgList.h"
#include "skin/data/SkinRead.h"
#include "skin/data/WinSkinIni.h"

#include <algorithm>

namespace {

// Version always reads this text.
const char* const EngineVersion = "Grivelle skin engine 1.0";

const TEnumInfo SkinControlTypeInfo{
    "TSkinControlType",
    {"xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox",
     "xcRadioButton", "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcSpin",
     "xcPanel", "xcGroupBox", "xcStatusBar", "xcTab", "xcTrackBar", "xcSystemMenu", "xcFastReport"}};
const TEnumInfo SkinOptionInfo{
    "TSkinOption",
    {"xoMDIScrollbar", "xoMenuMerge", "xoTransparent", "xoPreview", "xoParentBackGround", "xoNoFocusRect",
     "xoToolbarBK", "xoMDIChildBorder", "xoMenuBG", "xoFormScrollbar"}};
const TEnumInfo SkinFormTypeInfo{"TSkinFormType", {"sfMainform", "sfOnlyThisForm", "sfDialog", "sfDLL"}};

// Files of 1 GiB or more, a failed size query or a short read return false. An empty file succeeds
// with no bytes.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const std::wstring wide = WideFromAnsi(path);
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (1LL << 30);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD done = 0;
        ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                               done == bytes.size());
    }
    // Closed on every path once the file is open.
    CloseHandle(file);
    return ok;
}

// The host when it is running, else none.
TSkinDataHost* RunningHost() {
    TSkinDataHost* host = SkinDataHost();
    return host && host->Started() ? host : nullptr;
}

// Registered for streaming by class name.
[[maybe_unused]] const TClassInfo& g_skinDataClass = TSkinData::StaticClassInfo();

} // namespace

// --- TSkinData ----------------------------------------------------------------------------------------

const TClassInfo& TSkinData::StaticClassInfo() {
    // Built once on first call; g_skinDataClass makes that call when the program starts.
    static const TClassInfo& info =
        TClassBuilder<TSkinData, TComponent>("TSkinData")
            .Bool("Active", &TSkinData::Active, &TSkinData::SetActive)
            .Integer("DisableTag", &TSkinData::DisableTag, &TSkinData::DisableTag)
            .Set("SkinControls", SkinControlTypeInfo, &TSkinData::SkinControls, &TSkinData::SkinControls)
            .Set("Options", SkinOptionInfo, &TSkinData::Options, &TSkinData::Options)
            .Object<TStrings>("Skin3rd", &TSkinData::Skin3rd, &TSkinData::SetSkin3rd)
            .String("SkinFile", &TSkinData::SkinFile, &TSkinData::SetSkinFile)
            .String("SkinStore", &TSkinData::SkinStore, &TSkinData::SetSkinStore)
            .Enum("SkinFormtype", SkinFormTypeInfo, &TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype)
            .String("Version", &TSkinData::Version, &TSkinData::SetVersion)
            .Bool("MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::MenuUpdate)
            .Bool("MenuMerge", &TSkinData::MenuMerge, &TSkinData::MenuMerge)
            .Event("OnFormSkin", &TSkinData::OnFormSkin)
            .Event("OnSkinChanged", &TSkinData::OnSkinChanged)
            .Event("OnSkinControl", &TSkinData::OnSkinControl)
            .Event("OnBeforeSkinForm", &TSkinData::OnBeforeSkinForm)
            .Event("OnAfterSkinForm", &TSkinData::OnAfterSkinForm)
            .Register();
    return info;
}

TSkinData::TSkinData(TComponent* owner)
    : TComponent(owner), skin3rd_(std::make_unique<TStringList>()), package_(std::make_unique<TMemoryStream>()) {
    // AppIcon starts as an empty 24-bit bitmap, so it exists before BuildAppIcon replaces it.
    AppIcon = NewSkinBitmap();
    ConvertTo24(*AppIcon);
    // Skin3rd is seeded with the DefaultSkin3rd lines.
    for (const char* line : DefaultSkin3rd) skin3rd_->Add(line);
    Buttons = std::make_unique<TDataSkinButton>("Buttons");
    BorderLeft = std::make_unique<TDataSkinBorder>("Left");
    BorderRight = std::make_unique<TDataSkinBorder>("Right");
    BorderTop = std::make_unique<TDataSkinBorder>("Top");
    BorderBottom = std::make_unique<TDataSkinBorder>("Bottom");
    Title = std::make_unique<TDataSkinTitle>("Title");
    MenuGlyphs = LoadMenuGlyphs();
    MaxTrackWidth = GetSystemMetrics(SM_CXMAXIMIZED);
    MaxTrackHeight = GetSystemMetrics(SM_CYMAXIMIZED);
}

TSkinData::~TSkinData() {
    MenuGlyphs.reset();
    skin3rd_.reset();
    // The component unregisters only when the host is running.
    if (TSkinDataHost* host = RunningHost()) host->Unregister(*this);
    package_.reset();
    AppIcon.reset();
    CaptionFont.reset();
    BorderLeft.reset();
    BorderRight.reset();
    BorderTop.reset();
    BorderBottom.reset();
    SysButtons.clear();
    Buttons.reset();
    Title.reset();
    // FaceBrush is a raw GDI handle and is not owned by any smart pointer, so it is deleted here.
    if (FaceBrush) DeleteObject(FaceBrush);
    FaceBrush = nullptr;
    // Every other slot goes with its unique_ptr.
}

void TSkinData::SetSkin3rd(TStrings* value) {
    // Copies the contents into the owned list; null, or the owned list itself, changes nothing.
    if (value && value != skin3rd_.get()) skin3rd_->Assign(*value);
}

std::string TSkinData::SkinStore() const {
    // Only shows whether a design-time package holds bytes; at run time it always reads "(none)".
    return Designing() && package_->Size() > 0 ? "(Good)" : "(none)";
}

std::string TSkinData::Version() const { return EngineVersion; }

void TSkinData::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "SkinStream", [this](TStream& stream) { ReadSkinStream(stream); },
        [this](TStream& stream) { WriteSkinStream(stream); }, true);
}

void TSkinData::ReadSkinStream(TStream& stream) {
    const std::uint32_t count = stream.ReadUInt32LE();
    if (count == 0) return;
    // A count larger than what is stored reads the bytes that are there.
    const std::int64_t available = std::max<std::int64_t>(0, stream.Size() - stream.Position());
    // Example: a count of 1000 with 600 bytes left in the stream reads 600. A count of 0 leaves
    // the stored package as it was.
    const std::int64_t size = std::min<std::int64_t>(count, available);
    package_->SetSize(size);
    package_->SetPosition(0);
    if (size > 0) stream.ReadBuffer(package_->Memory(), size);
    package_->SetPosition(0);
    // At run time the skin is built as soon as the bytes are read.
    if (!Designing()) LoadSkin();
}

void TSkinData::WriteSkinStream(TStream& stream) {
    const std::int64_t size = package_->Size();
    // The count is written as 32 bits, matching what ReadSkinStream reads.
    stream.WriteUInt32LE(static_cast<std::uint32_t>(size));
    if (size > 0) stream.WriteBuffer(package_->Memory(), size);
}

bool TSkinData::LoadSkin() {
    // IsEmpty is set first, so it stays true when the function returns false at design time or
    // when the package cannot be read.
    IsEmpty = true;
    if (Designing()) return false;
    TSkinReader reader;
    if (!reader.LoadPackage(package_->Bytes())) return false;
    TQuickIni ini;
    std::vector<std::uint8_t> definition;
    std::string definitionName;
    // When no entry name contains ".ini", definition stays empty and the elements are built from
    // an empty definition.
    reader.FindEntry(".ini", definition, definitionName);
    ini.LoadFromStream(&definition, 0);
    BuildElements(ini, reader);
    return true;
}

void TSkinData::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    // At design time or while streaming, only the flag changes.
    if (Designing() || Streaming()) return;
    // Before Loaded the host is not running: Loaded acts on the flag when it runs.
    if (TSkinDataHost* host = RunningHost()) host->ActiveChanged(*this, value);
}

void TSkinData::SetSkinFile(const std::string& path) {
    IsEmpty = true;
    skinFile_ = path;
    if (Designing()) {
        // At design time a non-empty path empties the stored package; an empty path keeps it.
        if (!path.empty()) package_->Clear();
        return;
    }
    std::vector<std::uint8_t> bytes;
    // An empty path or an unreadable file keeps the previous package and elements, with IsEmpty
    // set to true.
    if (path.empty() || !ReadWholeFile(path, bytes)) return;
    ReplacePackage(bytes);
}

void TSkinData::LoadPackage(const std::vector<std::uint8_t>& bytes) {
    // Clears SkinFile, since these bytes did not come from a file.
    skinFile_.clear();
    IsEmpty = true;
    if (Designing()) return;
    ReplacePackage(bytes);
}

void TSkinData::ReplacePackage(const std::vector<std::uint8_t>& bytes) {
    package_->Clear();
    if (!bytes.empty()) package_->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    package_->SetPosition(0);
    // The LoadSkin result is not checked; ApplySkinChange runs even when the package could not be
    // read.
    LoadSkin();
    ApplySkinChange();
}

void TSkinData::ApplySkinChange() {
    if (Designing() || Streaming()) return;
    // If no host is running yet, Loaded runs first so the component registers. The host hears of
    // the new skin only if it is running afterwards.
    if (!RunningHost()) Loaded();
    if (TSkinDataHost* host = RunningHost()) host->SkinReplaced(*this);
}

void TSkinData::QueryFormSkin(HWND window, const std::string& className, bool& doSkin) {
    QueryWindow = window;
    // When OnFormSkin is set, the handler alone decides. doSkin is only ever cleared here, never
    // set.
    if (OnFormSkin) {
        OnFormSkin(this, className, doSkin);
        return;
    }
    if (className == "SysMonthCal32") doSkin = false;
    if (InSet(SkinControls, xcFastReport) && className.rfind("Tfr", 0) == 0) doSkin = false;
}

void TSkinData::SkinChanged() {
    if (OnSkinChanged) OnSkinChanged(this);
}

void TSkinData::Loaded() {
    TComponent::Loaded();
    if (Designing()) return;
    // Scrollbar skinning is dropped where GetScrollBarInfo is unavailable.
    if (!HasGetScrollBarInfo()) SkinControls &= ~SetBit(xcScrollbar);
    TSkinDataHost* host = SkinDataHost();
    if (host) host->Register(*this);
    RebuildCaptionFont();
    // Components for other form types skip the activation check, the menu trimming and the
    // application icon.
    if (skinFormtype_ != sfMainform) {
        if (host) host->Loaded(*this);
        return;
    }
    // An empty component that is to skin the program stays off.
    if (active_ && IsEmpty) active_ = false;
    if (host) host->Loaded(*this);
    // A skinned main menu removes xcMenuItem; otherwise xcSystemMenu is removed. This leaves at
    // most one of the two in the set.
    if (InSet(SkinControls, xcMainMenu)) SkinControls &= ~SetBit(xcMenuItem);
    else SkinControls &= ~SetBit(xcSystemMenu);
    BuildAppIcon();
}

void TSkinData::RebuildCaptionFont() {
    CaptionFont.reset();
    CaptionFont = NewSkinFont();
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340;
    // On failure, CaptionFont is a fresh font without the caption font handle.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0))
        SetFontHandle(*CaptionFont, CreateFontIndirectA(&metrics.lfCaptionFont));
}

void TSkinData::BuildAppIcon() {
    const int width = GetSystemMetrics(SM_CXSMICON);
    const int height = GetSystemMetrics(SM_CYSMICON);
    HWND window = ApplicationIconWindow();
    if (!window) return;
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    // A window that was never given an icon of its own shows its class's.
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    if (!icon) return;
    auto bitmap = NewSkinBitmap();
    // The magenta background is made transparent afterwards, so pixels the icon does not cover
    // show through.
    MakeBitmap24(*bitmap, width, height, clMagenta);
    // The icon is copied at small-icon size. If the copy fails, DrawIconEx scales the original.
    // Only the copy is destroyed; the original belongs to the window or its class.
    auto copy = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
    DrawIconEx(BitmapDC(*bitmap), 0, 0, copy ? copy : icon, width, height, 0, nullptr, DI_NORMAL);
    if (copy) DestroyIcon(copy);
    SetBitmapTransparent(*bitmap, clMagenta);
    // Replaced only when an icon was found; otherwise the earlier bitmap stays.
    AppIcon = std::move(bitmap);
}

// Samples the top border strip one third across and one third down its first frame, with frames
// stacked vertically. Width 90, height 60 and 2 frames give pixel (30, 10). With no image, the
// button face colour is returned.
TSkinColor TSkinData::BorderColor() const {
    if (BorderTop && BorderTop->HasImage()) {
        const int frames = std::max(1, BorderTop->FrameCount);
        const int x = BitmapWidth(*BorderTop->Bitmap) / 3;
        const int y = BitmapHeight(*BorderTop->Bitmap) / frames / 3;
        return BitmapPixel(*BorderTop->Bitmap, x, y);
    }
    return SkinColors.ButtonFace;
}
