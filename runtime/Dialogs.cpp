/*
 * Builds and shows message dialogs: a TMessageForm laid out in code at the DPI of the form it
 * appears over, with an optional system icon, a word-wrapped label and one button per requested
 * flag. CreateMessageDialog measures the text and the button captions with the form's font, sizes
 * the client area from them, creates the children, and marks the form as already at that DPI.
 * MessageDlgW shows the form modally and deletes it afterwards. ShowException reports errors
 * through the same dialog, falling back to a system message box.
 */
#include "runtime/Dialogs.h"

#include "runtime/DpiApi.h"
#include "runtime/ExtCtrls.h"
#include "runtime/StdCtrls.h"

#include <algorithm>
#include <memory>

const TClassInfo& TMessageForm::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TMessageForm, TForm>("TMessageForm").Register();
    return info;
}

namespace {
// Indexed by the dialog type; a null entry means the application title becomes the caption and no
// icon is drawn.
const wchar_t* const captions[] = {L"Warning", L"Error", L"Information", L"Confirm", nullptr};
const LPCWSTR icons[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION, nullptr};
// Indexed by button bit number, in the same order as buttonResults and the button names further
// down.
const wchar_t* const buttonCaptions[] = {L"&Yes", L"&No", L"OK", L"Cancel", L"&Abort", L"&Retry", L"&Ignore", L"&All",
                                         L"N&o to All", L"Yes to &All", L"&Help"};
const int buttonResults[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, 0};

// The dialog's icon, drawn straight onto whatever the form's background is (the system's face or a skin's),
// with the icon's own transparency.
class TMessageIcon : public TImage {
public:
    TMessageIcon(TComponent* owner, HICON icon) : TImage(owner), icon_(icon) {}

protected:
    // The icon is drawn at the control's full size; DI_NORMAL uses its mask, so the form's
    // background shows around it.
    void Paint() override { DrawIconEx(Canvas()->Handle(), 0, 0, icon_, Width(), Height(), 0, nullptr, DI_NORMAL); }

private:
    HICON icon_; // shared by the system: never destroyed
};

// The dialog follows the DPI of the form it is shown over: the active one, or else the main form.
int ownerDpi() {
    if (TCustomForm* owner = Application->ActiveForm()) return owner->Dpi();
    // With no active form, the main form counts only once its window exists; otherwise the system
    // DPI is used.
    if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated()) return main->Dpi();
    return SystemDpi();
}

HICON messageIcon(LPCWSTR id, int side) {
    // At the plain system icon size LoadIconW is used; any other size goes through LoadImageW with
    // LR_SHARED, whose handle the system owns.
    if (side == GetSystemMetrics(SM_CXICON)) return LoadIconW(nullptr, id);
    return static_cast<HICON>(LoadImageW(nullptr, id, IMAGE_ICON, side, side, LR_SHARED));
}
} // namespace

TMessageForm* CreateMessageDialog(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // Only the low 11 bits (one per caption above) are buttons; if none of them is set, the dialog
    // gets a single OK.
    if (!(buttons & 0x7FF)) buttons = 1u << mbOK;
    auto* form = new TMessageForm(Application);
    // Laid out at the owner's DPI from the start: the system's message font, and lengths given at 96 DPI.
    const int dpi = ownerDpi();
    const auto scaled = [dpi](int value96) { return ScaleToDpi(value96, dpi); };
    // Any exception during layout deletes the half-built form and rethrows, so the caller gets
    // either a complete form or none.
    try {
        form->SetBorderStyle(bsDialog);
        form->SetPosition(poScreenCenter);
        NONCLIENTMETRICSW ncm{};
        ncm.cbSize = sizeof ncm;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
            // The message font is given at the system DPI; with the system at 96 and the owner at
            // 144, a height of -12 becomes -18.
            if (dpi != SystemDpi()) ncm.lfMessageFont.lfHeight = MulDiv(ncm.lfMessageFont.lfHeight, dpi, SystemDpi());
            form->Font()->SetLogFont(ncm.lfMessageFont);
        }
        std::wstring caption = captions[type] ? captions[type] : WideFromAnsi(Application->Title());
        form->SetWideText(caption);

        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, form->Font()->Handle());
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        // Text wraps at half the screen width; DT_CALCRECT only measures, setting right and bottom
        // to the wrapped block's size.
        RECT textRect{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
        DrawTextW(dc, text.c_str(), int(text.size()), &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        int buttonTextWidth = 0;
        for (int b = 0; b <= mbHelp; ++b)
            if (buttons & (1u << b)) {
                RECT r{0, 0, 0, 0};
                DrawTextW(dc, buttonCaptions[b], -1, &r, DT_CALCRECT | DT_SINGLELINE);
                buttonTextWidth = std::max<int>(buttonTextWidth, r.right);
            }
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);

        const int margin = scaled(8), spacing = scaled(10), iconSize = MetricForDpi(SM_CXICON, dpi);
        bool hasIcon = icons[type] != nullptr;
        // All buttons share one width: 75 at 96 DPI, or the widest caption plus 16 if that is
        // larger.
        int buttonWidth = std::max(scaled(75), buttonTextWidth + scaled(16)), buttonHeight = scaled(25), buttonSpacing = scaled(8);
        int buttonCount = 0;
        for (int b = 0; b <= mbHelp; ++b) buttonCount += (buttons >> b) & 1;
        int textLeft = margin + (hasIcon ? iconSize + spacing : 0);
        int textHeight = std::max<int>(textRect.bottom, hasIcon ? iconSize : 0);
        int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * buttonSpacing;
        // At 96 DPI, three 75-wide buttons with 8 between take 241, plus two margins 257; the text
        // line wins if it is wider.
        int clientWidth = std::max<int>(textLeft + textRect.right + margin, buttonsWidth + 2 * margin);
        // The text block is at least as tall as the icon, so the buttons always sit below both.
        int clientHeight = margin + textHeight + spacing + buttonHeight + margin;
        form->SetClientWidth(clientWidth);
        form->SetClientHeight(clientHeight);

        if (hasIcon) {
            auto* image = new TMessageIcon(form, messageIcon(icons[type], iconSize));
            image->SetName("Image");
            image->SetParent(form);
            image->SetBounds(margin, margin, iconSize, iconSize);
        }
        auto* message = new TLabel(form);
        message->SetName("Message");
        message->SetParent(form);
        message->SetShowAccelChar(false);
        message->SetWordWrap(true);
        message->SetAutoSize(false);
        message->SetBounds(textLeft, margin, textRect.right, textRect.bottom);
        message->SetWideText(text);

        // The row is centred: a 257-wide client with 241 of buttons starts at x = 8.
        int x = (clientWidth - buttonsWidth) / 2;
        bool defaultSet = false;
        for (int b = 0; b <= mbHelp; ++b) {
            if (!(buttons & (1u << b))) continue;
            auto* button = new TButton(form);
            static const char* const names[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help"};
            button->SetName(names[b]);
            button->SetParent(form);
            button->SetWideText(buttonCaptions[b]);
            button->SetModalResult(buttonResults[b]);
            button->SetBounds(x, clientHeight - margin - buttonHeight, buttonWidth, buttonHeight);
            // The first button in bit order becomes the default and takes the initial focus.
            if (!defaultSet) {
                button->SetDefault(true);
                form->SetActiveControl(button);
                defaultSet = true;
            }
            // A lone OK button also acts as the cancel button, as does any Cancel button.
            if (b == mbCancel || (buttonCount == 1 && (b == mbOK)))
                button->SetCancel(true);
            x += buttonWidth + buttonSpacing;
        }
        // The children were placed with lengths already scaled to dpi, so the form takes that DPI
        // as its own instead of scaling them again.
        form->AssumeDpi(dpi);
        form->SetCreationDpi(dpi);
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

int MessageDlgW(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    // The unique_ptr deletes the form once ShowModal returns or throws.
    std::unique_ptr<TMessageForm> form(CreateMessageDialog(text, type, buttons));
    return form->ShowModal();
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    return MessageDlgW(WideFromAnsi(text), type, buttons, helpContext);
}

void ShowMessage(const std::string& text) { MessageDlgW(WideFromAnsi(text), mtCustom, 1u << mbOK); }

void ShowException(const std::exception& e) {
    // One at a time: an error raised again while its dialog is up (say, in painting) is not shown again.
    static bool showing = false;
    if (showing) return;
    showing = true;
    try {
        MessageDlg(e.what(), mtError, 1u << mbOK);
    } catch (...) {
        // If the framework dialog itself throws, a plain system message box still shows the error.
        MessageBoxW(nullptr, WideFromAnsi(e.what()).c_str(), L"Error", MB_ICONERROR | MB_OK);
    }
    showing = false;
}
