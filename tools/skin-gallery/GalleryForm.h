// The skin gallery's windows: the main form (the skin data component and the switches) and one page per
// control family, each streamed from its own form description (resources "PAGE_<NAME>", made from the
// files in pages/).
#pragma once

#include "runtime/Buttons.h"
#include "runtime/ExtCtrls.h"
#include "runtime/Forms.h"
#include "runtime/StdCtrls.h"
#include "skin/data/WinSkinData.h"

#include <memory>
#include <string>
#include <vector>

class TFolderWatch;

class TGalleryForm : public TForm {
    GRV_CLASS(TGalleryForm)
public:
    explicit TGalleryForm(TComponent* owner);

    TSkinData* SkinData1 = nullptr;
    TButton* skinSwitchButton = nullptr;
    TButton* rawDialogButton = nullptr;
    TButton* storedSkinButton = nullptr;
    TButton* secondSkinButton = nullptr;
    TButton* skinFileButton = nullptr;
    TButton* mdiButton = nullptr;
    TLabel* skinLabel = nullptr;
    TPanel* watchPanel = nullptr;
    TLabel* watchLabel = nullptr;
    TListBox* watchProblems = nullptr;

    void skinSwitchButtonClick(TObject* Sender);
    void rawDialogButtonClick(TObject* Sender);
    void storedSkinButtonClick(TObject* Sender);
    void secondSkinButtonClick(TObject* Sender);
    void skinFileButtonClick(TObject* Sender);
    void mdiButtonClick(TObject* Sender);
    // Loads a skin file while the windows are open; false (the current skin stays) when it cannot be read.
    bool LoadSkinFile(const std::wstring& path);
    // Shows the skin state on the switch and the label.
    void ShowSkinState();
    // Loads the skin folder now and again each time a file in it changes, into every open window. While the
    // folder does not load clean the last good skin stays and the watch panel lists what is wrong; a folder
    // that loads with check's warnings is applied and the panel lists them. False when the folder cannot be
    // watched.
    bool WatchFolder(const std::wstring& folder);
    // Packs the watched folder and applies it, or shows its problems.
    void ReloadWatchedFolder();
    ~TGalleryForm() override;
    HWND RawDialog = nullptr;
    HWND MdiWindow = nullptr;

private:
    // Switches to a package held in memory and turns skinning on.
    void UsePackage(const std::vector<std::uint8_t>& package, const std::string& name);
    // Shows the lines in the watch panel (hidden when there are none), under a caption that says whether
    // the folder was applied.
    void ShowWatchLines(const std::vector<std::string>& lines, bool applied);
    std::unique_ptr<TFolderWatch> watch_;
    std::wstring watchedFolder_;
    int plainClientHeight_ = 0;
    std::vector<std::uint8_t> storedPackage_, secondPackage_;
    std::string skinName_ = "stored skin";
};

// One family page.
class TGalleryPage : public TForm {
    GRV_CLASS(TGalleryPage)
public:
    TGalleryPage(TComponent* owner, const std::wstring& resourceName);
    explicit TGalleryPage(TComponent* owner) : TForm(owner) {}
    // A menu item chosen: the page's "menuStatus" label names it.
    void menuItemClick(TObject* Sender);
};

// A picture button whose picture is its "PngImage" property (skinned through the "pngbitbtn" kind).
class TPngBitBtn : public TBitBtn {
    GRV_CLASS(TPngBitBtn)
public:
    explicit TPngBitBtn(TComponent* owner);
    ~TPngBitBtn() override;
    TBitmap* PngImage() const { return png_.get(); }

private:
    std::unique_ptr<TBitmap> png_;
};

// The media player page: a one-second tone written to the temporary folder, opened by its players;
// the page's PlayerStatus label follows what they do. Nothing for a page without players.
void PrepareMediaPlayers(TCustomForm* page);

// The names of the page resources in the program ("PAGE_BUTTONS", ...), in resource order.
std::vector<std::wstring> GalleryPageNames();
