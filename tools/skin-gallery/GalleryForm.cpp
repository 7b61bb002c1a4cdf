/*
 * Implements the gallery's main form, the family pages, the picture button, the media player setup
 * and the listing of page resources. The main form streams itself from its resource and keeps the
 * stored and second skin packages as bytes. It moves the skin data component between those
 * packages, a chosen skin file, or a watched folder's package. Each loading path sets the skin
 * active and then calls ShowSkinState, so the switch caption and the label follow the component.
 */
#include "GalleryForm.h"

#include "FolderWatch.h"
#include "MdiWindow.h"
#include "RawDialog.h"
#include "ToneWave.h"
#include "runtime/MediaPlayer.h"
#include "runtime/Menus.h"
#include "tools/skinpack/SkinFolderLoad.h"

#include <commdlg.h>
#include <mmsystem.h>

namespace {
// Copies an RCDATA resource into a vector; a missing or unloadable resource gives an empty vector.
std::vector<std::uint8_t> ResourceBytes(const wchar_t* name) {
    HRSRC found = FindResourceW(MainInstance(), name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(MainInstance(), found) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + SizeofResource(MainInstance(), found)) : std::vector<std::uint8_t>{};
}
} // namespace

// Maps names to the form's fields and event handlers once, through a function-local static.
const TClassInfo& TGalleryForm::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TGalleryForm, TForm>("TGalleryForm")
        .Field("SkinData1", &TGalleryForm::SkinData1)
        .Field("skinSwitchButton", &TGalleryForm::skinSwitchButton)
        .Field("rawDialogButton", &TGalleryForm::rawDialogButton)
        .Field("storedSkinButton", &TGalleryForm::storedSkinButton)
        .Field("secondSkinButton", &TGalleryForm::secondSkinButton)
        .Field("skinFileButton", &TGalleryForm::skinFileButton)
        .Field("skinLabel", &TGalleryForm::skinLabel)
        .Field("mdiButton", &TGalleryForm::mdiButton)
        .Field("watchPanel", &TGalleryForm::watchPanel)
        .Field("watchLabel", &TGalleryForm::watchLabel)
        .Field("watchProblems", &TGalleryForm::watchProblems)
        .Method("skinSwitchButtonClick", &TGalleryForm::skinSwitchButtonClick)
        .Method("rawDialogButtonClick", &TGalleryForm::rawDialogButtonClick)
        .Method("storedSkinButtonClick", &TGalleryForm::storedSkinButtonClick)
        .Method("secondSkinButtonClick", &TGalleryForm::secondSkinButtonClick)
        .Method("skinFileButtonClick", &TGalleryForm::skinFileButtonClick)
        .Method("mdiButtonClick", &TGalleryForm::mdiButtonClick)
        .Register();
    return info;
}

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    // Registers these classes before the form is read from its resource, so any of them the
    // description names are known while it streams.
    TPngBitBtn::StaticClassInfo();
    TGalleryPage::StaticClassInfo();
    ReadFromResource();
    // Captured right after streaming, before any other skin is loaded, so the stored-skin button
    // can always return to it.
    storedPackage_ = SkinData1->PackageStream().Bytes();
    secondPackage_ = ResourceBytes(L"SKIN_SECOND");
    secondSkinButton->SetEnabled(!secondPackage_.empty());
    // Height without the watch panel; the base used whenever the panel is shown or hidden.
    plainClientHeight_ = ClientHeight();
    watchProblems->SetScrollWidth(900); // the lines are longer than the panel is wide
}

TGalleryForm::~TGalleryForm() = default;

bool TGalleryForm::WatchFolder(const std::wstring& folder) {
    // Drops the old watch first, which joins its thread, so no settled callback for the previous
    // folder runs after watchedFolder_ changes.
    watch_.reset();
    watchedFolder_ = folder;
    // The callback captures this; the watch is owned by watch_, so it is destroyed with the form.
    auto watch = std::make_unique<TFolderWatch>(folder, [this] { ReloadWatchedFolder(); });
    // On failure the new watch is destroyed here and watch_ stays empty, while watchedFolder_
    // already names the new folder.
    if (!watch->Watching()) return false;
    watch_ = std::move(watch);
    // Loads at once rather than waiting for the first change.
    ReloadWatchedFolder();
    return true;
}

void TGalleryForm::ReloadWatchedFolder() {
    const TSkinFolderLoad load = LoadSkinFolder(std::filesystem::path(watchedFolder_));
    // Only a clean load touches the skin; otherwise the current skin stays and the problems are
    // listed instead of the warnings.
    if (load.Clean()) UsePackage(load.Package, "watching " + AnsiFromWide(watchedFolder_));
    ShowWatchLines(load.Clean() ? load.Warnings : load.Problems, load.Clean());
}

void TGalleryForm::ShowWatchLines(const std::vector<std::string>& lines, bool applied) {
    watchLabel->SetCaption(applied ? "Loaded, with warnings:" : "Not loaded: the last good skin stays:");
    watchProblems->Items()->Clear();
    for (const std::string& line : lines) watchProblems->Items()->Add(line);
    // Resizes only when visibility changes: lines.empty() equals !Visible() exactly when the panel
    // is already as wanted, e.g. no lines with a hidden panel.
    if (lines.empty() == !watchPanel->Visible()) return;
    watchPanel->SetVisible(!lines.empty());
    // Adds the panel's height to the saved height when the panel appears, and restores the saved
    // height when it hides.
    SetClientHeight(lines.empty() ? plainClientHeight_ : plainClientHeight_ + watchPanel->Height());
}

void TGalleryForm::UsePackage(const std::vector<std::uint8_t>& package, const std::string& name) {
    SkinData1->LoadPackage(package);
    // With a skin name the label reads like "<skin name> (second skin)"; with an empty one just
    // the caller's name.
    skinName_ = SkinData1->SkinName.empty() ? name : SkinData1->SkinName + " (" + name + ")";
    // Skinning is turned on after the load, also when it had been switched off.
    SkinData1->SetActive(true);
    ShowSkinState();
}

void TGalleryForm::storedSkinButtonClick(TObject*) { UsePackage(storedPackage_, "stored skin"); }

void TGalleryForm::secondSkinButtonClick(TObject*) { UsePackage(secondPackage_, "second skin"); }

void TGalleryForm::skinFileButtonClick(TObject*) {
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Handle();
    // Pairs of display text and pattern, each ending in a null; the string's closing null ends the
    // list.
    dialog.lpstrFilter = L"Skin files (*.skn)\0*.skn\0All files\0*.*\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // Cancelling returns false from GetOpenFileNameW and shows nothing; only a chosen file that
    // LoadSkinFile rejects warns.
    if (GetOpenFileNameW(&dialog) && !LoadSkinFile(file))
        MessageBoxW(Handle(), L"The skin file cannot be read; the current skin stays.", L"Skin gallery", MB_ICONWARNING);
}

bool TGalleryForm::LoadSkinFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Checks only that the path exists and is not a folder before handing it to the skin data.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    SkinData1->SetSkinFile(AnsiFromWide(path));
    skinName_ = SkinData1->SkinFile();
    SkinData1->SetActive(true);
    ShowSkinState();
    return true;
}

void TGalleryForm::skinSwitchButtonClick(TObject*) {
    // ShowSkinState then reads the state back from the component, so the caption follows what it
    // actually holds.
    if (SkinData1) SkinData1->SetActive(!SkinData1->Active());
    ShowSkinState();
}

void TGalleryForm::rawDialogButtonClick(TObject*) {
    // A dialog the user closed leaves a stale handle; IsWindow catches it so a new one opens,
    // while an open one is not duplicated.
    if (!RawDialog || !IsWindow(RawDialog)) RawDialog = ShowRawButtonDialog(Handle());
}

void TGalleryForm::mdiButtonClick(TObject*) {
    if (!MdiWindow || !IsWindow(MdiWindow)) MdiWindow = ShowMdiWindow(Handle());
}

void TGalleryForm::ShowSkinState() {
    const bool on = SkinData1 && SkinData1->Active();
    skinSwitchButton->SetCaption(on ? "Skin off" : "Skin on");
    std::string text = on ? "Skinned: " : "Unskinned";
    // An active skin that has nothing to draw is labelled as drawn by the system.
    if (on) text += SkinData1->IsEmpty ? skinName_ + " (nothing to draw: the system draws)" : skinName_;
    skinLabel->SetCaption(text);
}

const TClassInfo& TGalleryPage::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TGalleryPage, TForm>("TGalleryPage")
        .Method("menuItemClick", &TGalleryPage::menuItemClick)
        .Register();
    return info;
}

void TGalleryPage::menuItemClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    auto* status = dynamic_cast<TControl*>(FindComponent("menuStatus"));
    if (!item || !status) return;
    std::wstring caption;
    for (std::size_t i = 0; i < item->Caption().size(); ++i)
        if (item->Caption()[i] != L'&' || (i + 1 < item->Caption().size() && item->Caption()[++i] == L'&'))
            caption += item->Caption()[i];
    status->SetWideText(L"Chosen: " + caption);
}

TGalleryPage::TGalleryPage(TComponent* owner, const std::wstring& resourceName) : TForm(owner) {
    ReadFromResource(resourceName);
}

const TClassInfo& TPngBitBtn::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TPngBitBtn, TBitBtn>("TPngBitBtn")
        .Object<TBitmap>("PngImage", &TPngBitBtn::PngImage, nullptr)
        .Register();
    return info;
}

TPngBitBtn::TPngBitBtn(TComponent* owner) : TBitBtn(owner), png_(std::make_unique<TBitmap>()) {
    // Any change to the picture invalidates the button so it repaints with the new image.
    png_->OnChange = [this](TObject*) { Invalidate(); };
}

// Destroys the window in this destructor's body, before the member png_ is freed.
TPngBitBtn::~TPngBitBtn() { DestroyHandle(); }

namespace {
// The tone file of this run (one per process: a gallery still closing may hold its own open), deleted
// when the program ends, after the players have closed it.
std::wstring ToneFile() {
    // Built once, on the first call, by a lambda initialising a static; every later player gets
    // the same path.
    static const std::wstring path = [] {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        std::wstring file = std::wstring(folder) + L"GrivelleGalleryTone" + std::to_wstring(GetCurrentProcessId()) + L".wav";
        const std::vector<std::uint8_t> bytes = ToneWave(1000, 660);
        {
            TFileStream out(AnsiFromWide(file), fmCreate);
            out.Write(bytes.data(), std::int64_t(bytes.size()));
        }
        Application->AddExitProc([file] { DeleteFileW(file.c_str()); });
        return file;
    }();
    return path;
}
} // namespace

void PrepareMediaPlayers(TCustomForm* page) {
    auto* status = dynamic_cast<TLabel*>(page->FindComponent("PlayerStatus"));
    auto show = [status](const std::string& text) {
        if (status) status->SetCaption(text);
    };
    for (const char* name : {"MainPlayer", "PlayStopPlayer"}) {
        auto* player = dynamic_cast<TMediaPlayer*>(page->FindComponent(name));
        if (!player) continue;
        // name points at a string literal and status at the page's label, so both captures stay
        // valid after the loop.
        player->OnClick = [show, name](TObject*, TMPBtnType button, bool&) {
            show(std::string(name) + ": " + MPBtnTypeInfo.Names[button]);
        };
        player->OnNotify = [show, name, player](TObject*) {
            // Any notify value other than MCI_NOTIFY_SUCCESSFUL, such as an aborted or failed
            // play, is reported as the device being unable to play.
            show(std::string(name) + (player->NotifyValue() == MCI_NOTIFY_SUCCESSFUL
                                          ? ": played to the end"
                                          : ": the device could not play it (no sound output here?)"));
        };
        // A failure to open is caught for each player, so it does not stop the other player from
        // being prepared; the last message shown wins.
        try {
            player->SetFileName(AnsiFromWide(ToneFile()));
            player->Open();
            show("A one-second tone, ready to play");
        } catch (const std::exception& error) {
            show(std::string("The tone cannot be opened: ") + error.what());
        }
    }
}

namespace {
BOOL CALLBACK AddPageName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) {
    // Integer resource ids are skipped before the compare, since then name is not a string; only
    // names starting with "PAGE_" are collected.
    if (!IS_INTRESOURCE(name) && wcsncmp(name, L"PAGE_", 5) == 0)
        reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(name);
    // Returning TRUE keeps the enumeration going over every RCDATA resource.
    return TRUE;
}
} // namespace

std::vector<std::wstring> GalleryPageNames() {
    std::vector<std::wstring> names;
    EnumResourceNamesW(MainInstance(), MAKEINTRESOURCEW(10) /* RT_RCDATA */, AddPageName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}
