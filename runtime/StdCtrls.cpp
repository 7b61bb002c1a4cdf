/*
 * Implements labels, single-line edits, combo boxes and push buttons on top of the framework's
 * control classes. Each class registers its published properties and events once in
 * StaticClassInfo and sets its default size in the constructor. Windowed controls choose a system
 * window class in CreateParams and push stored state into the new window in CreateWnd. Setters
 * update the live window when a handle exists and otherwise only the field, which the next
 * creation reads. Dispatch overrides turn reflected notifications (CN_COMMAND) and framework
 * messages into events and clicks; the label paints itself and sizes itself to its text.
 */
#include "runtime/StdCtrls.h"

#include "runtime/Forms.h"

#include <cwctype>

// Names are listed in enum order, so each index equals the TAlignment value; ComboBoxStyleInfo
// follows TComboBoxStyle the same way.
const TEnumInfo AlignmentInfo{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
const TEnumInfo ComboBoxStyleInfo{"TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}};

// --- TCustomLabel ------------------------------------------------------------------------------------------

const TClassInfo& TCustomLabel::StaticClassInfo() {
    // A function-local static is built on the first call only; later calls return the same
    // registration.
    static const TClassInfo& info = TClassBuilder<TCustomLabel, TGraphicControl>("TCustomLabel")
        .Enum("Alignment", AlignmentInfo, &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
        .Bool("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize)
        .Bool("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
        .Bool("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
        .Bool("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap)
        .Register();
    return info;
}

const TClassInfo& TLabel::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TLabel, TCustomLabel>("TLabel").Register();
    return info;
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    width_ = 65;
    height_ = 17;
    parentColor_ = true;
}

void TCustomLabel::SetTransparent(bool v) { if (v != transparent_) { transparent_ = v; Invalidate(); } }
// Turning AutoSize on resizes at once; turning it off keeps the current bounds.
void TCustomLabel::SetAutoSize(bool v) { if (v != autoSize_) { autoSize_ = v; AdjustBounds(); } }
void TCustomLabel::SetWordWrap(bool v) { if (v != wordWrap_) { wordWrap_ = v; AdjustBounds(); Invalidate(); } }
void TCustomLabel::SetAlignment(TAlignment a) { if (a != alignment_) { alignment_ = a; Invalidate(); } }
// Hiding or showing the '&' prefix changes the text's measured width, so the bounds are recomputed
// as well as repainted.
void TCustomLabel::SetShowAccelChar(bool v) { if (v != showAccelChar_) { showAccelChar_ = v; AdjustBounds(); Invalidate(); } }

UINT TCustomLabel::TextFlags() const {
    // With ShowAccelChar off, DT_NOPREFIX draws '&' literally; left alignment needs no flag, since
    // DT_LEFT is zero.
    UINT f = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | (showAccelChar_ ? 0 : DT_NOPREFIX);
    if (alignment_ == taRightJustify) f |= DT_RIGHT;
    else if (alignment_ == taCenter) f |= DT_CENTER;
    return f;
}

void TCustomLabel::AdjustBounds() {
    // Skipped while loading; Loaded calls it afterwards, so AutoSize, WordWrap, font and text are
    // measured together whatever order the description sets them in.
    if (!autoSize_ || (ComponentState() & csLoading)) return;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    std::wstring text = WideText();
    // An empty caption is measured as one space, so the label keeps one line's height instead of
    // collapsing to zero.
    if (text.empty()) text = L" ";
    // With word wrap, the current width is the wrap width and DT_CALCRECT returns the wrapped
    // height; with width 0, DrawTextW widens the rectangle to the single-line extent.
    RECT r{0, 0, wordWrap_ ? width_ : 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, TextFlags() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int l = left_;
    // A right-justified label keeps its right edge fixed: e.g. left 10, width 65 and a new width
    // of 40 give left 35.
    if (alignment_ == taRightJustify) l = left_ + width_ - r.right;
    SetBounds(l, top_, r.right, r.bottom);
}

void TCustomLabel::DpiChanged(int, int) { AdjustBounds(); } // the scaled font's text decides the size

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& m) {
    // Text and font changes remeasure and repaint here and are not passed to the base class.
    if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) {
        AdjustBounds();
        Invalidate();
        return;
    }
    if (m.Msg == CM_DIALOGCHAR) return; // labels have no focus to give
    TGraphicControl::Dispatch(m);
}

void TCustomLabel::Paint() {
    HDC dc = Canvas()->Handle();
    RECT r = ClientRect();
    // An opaque label fills its client area with Color; a transparent one leaves what lies
    // beneath.
    if (!transparent_) {
        HBRUSH b = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    std::wstring text = WideText();
    // When disabled, the text is drawn first in the highlight colour offset by one pixel, then in
    // the shadow colour at the original place by the shared draw call below, giving an embossed
    // look.
    if (!Enabled()) {
        OffsetRect(&r, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), int(text.size()), &r, TextFlags());
        OffsetRect(&r, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, ColorToRGB(Font()->Color()));
    }
    DrawTextW(dc, text.c_str(), int(text.size()), &r, TextFlags());
    SelectObject(dc, old);
}

// --- TCustomEdit -------------------------------------------------------------------------------------------

const TClassInfo& TCustomEdit::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TCustomEdit, TWinControl>("TCustomEdit")
        .String("Text", &TCustomEdit::Text, &TCustomEdit::SetText)
        .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Event("OnChange", &TCustomEdit::OnChange)
        .Register();
    return info;
}

const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TEdit, TCustomEdit>("TEdit").Register();
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    width_ = 121;
    height_ = 21;
    color_ = clWindow;
    tabStop_ = true;
}

void TCustomEdit::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SysClassName = L"EDIT";
    // ReadOnly is fixed into the style at creation; SetReadOnly changes an existing window by
    // message.
    p.Style |= ES_AUTOHSCROLL | ES_LEFT | (readOnly_ ? ES_READONLY : 0);
    p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // A stored 0 passes 0 to EM_LIMITTEXT, which sets the control's default maximum rather than an
    // empty limit.
    SendMessageW(handle_, EM_LIMITTEXT, WPARAM(maxLength_), 0);
}

void TCustomEdit::SetMaxLength(int v) {
    // Negative lengths are stored as 0.
    maxLength_ = v < 0 ? 0 : v;
    if (handle_) SendMessageW(handle_, EM_LIMITTEXT, WPARAM(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool v) {
    readOnly_ = v;
    if (handle_) SendMessageW(handle_, EM_SETREADONLY, v, 0);
}

void TCustomEdit::SelectAll() {
    // Range 0..-1 selects the whole text; this does nothing without a window.
    if (handle_) SendMessageW(handle_, EM_SETSEL, 0, -1);
}

void TCustomEdit::Dispatch(TMessage& m) {
    if (m.Msg == CN_COMMAND) {
        // EN_CHANGE is ignored while loading, so setting Text from a description fires no
        // OnChange; CM_TEXTCHANGED goes out before OnChange, and other command codes are
        // swallowed.
        if (HIWORD(m.WParam) == EN_CHANGE && !(ComponentState() & csLoading)) {
            Perform(CM_TEXTCHANGED);
            if (OnChange) OnChange(this);
        }
        return;
    }
    TWinControl::Dispatch(m);
}

// --- TCustomComboBox ---------------------------------------------------------------------------------------

const TClassInfo& TCustomComboBox::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TCustomComboBox, TWinControl>("TCustomComboBox")
        .Enum("Style", ComboBoxStyleInfo, &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
        .Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
        .Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
        .Object<TStrings>("Items", &TCustomComboBox::Items, nullptr)
        .Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
        .String("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
        .Event("OnChange", &TCustomComboBox::OnChange)
        .Event("OnDropDown", &TCustomComboBox::OnDropDown)
        .Event("OnCloseUp", &TCustomComboBox::OnCloseUp)
        .Register();
    return info;
}

const TClassInfo& TComboBox::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TComboBox, TCustomComboBox>("TComboBox").Register();
    return info;
}

// The control owns the list, and every change to it rebuilds the window's list through syncItems.
TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TStringList>()) {
    width_ = 145;
    height_ = 21;
    color_ = clWindow;
    tabStop_ = true;
    items_->OnChange = [this](TObject*) { syncItems(); };
}

void TCustomComboBox::syncItems() {
    if (!handle_) return;
    // CB_RESETCONTENT also clears the edit part, so the text is saved and restored; a drop-down
    // list has no free text to restore.
    std::wstring text = WideText();
    SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
    // Items are re-added in order, so window indices match the string list.
    for (const auto& s : items_->Items()) SendMessageW(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromAnsi(s).c_str()));
    if (style_ != csDropDownList) SetWindowTextW(handle_, text.c_str());
}

void TCustomComboBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SysClassName = L"COMBOBOX";
    // Indexed by style_ in TComboBoxStyle order; the owner-draw styles are drop-down lists as
    // well.
    static const DWORD styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                   CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
    p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS | styles[style_];
    // A drop-down window's height includes its list, e.g. 21 + 13*8 + 2 = 127 with the defaults.
    if (style_ != csSimple) p.Height = height_ + itemHeight_ * dropDownCount_ + 2;
}

void TCustomComboBox::CreateWnd() {
    // The text is copied before the window exists and is re-applied only when no saved index
    // selects an item.
    std::wstring text = text_;
    TWinControl::CreateWnd();
    SendMessageW(handle_, CB_SETITEMHEIGHT, 0, itemHeight_);
    syncItems();
    // A saved index is applied only if it still lies within the current items.
    if (savedIndex_ >= 0 && savedIndex_ < items_->Count()) SendMessageW(handle_, CB_SETCURSEL, WPARAM(savedIndex_), 0);
    else if (style_ != csDropDownList) SetWindowTextW(handle_, text.c_str());
    updateBoundsFromWindow();
}

void TCustomComboBox::DestroyWnd() {
    // Reading the selection from the window before it goes lets the next CreateWnd, e.g. after
    // SetStyle, restore it.
    savedIndex_ = ItemIndex();
    TWinControl::DestroyWnd();
}

void TCustomComboBox::SetBounds(int l, int t, int w, int h) {
    // Without a window, or for the simple style, the base class handles bounds unchanged.
    if (!handle_ || style_ == csSimple) return TWinControl::SetBounds(l, t, w, h);
    // The window of a drop-down combo box includes its list: keep the list's height below the edit.
    SetWindowPos(handle_, nullptr, l, t, w, h + itemHeight_ * dropDownCount_ + 2, SWP_NOZORDER | SWP_NOACTIVATE);
    updateBoundsFromWindow();
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
    if (s == style_) return;
    style_ = s;
    // The style is fixed at window creation, so a change recreates the window; items and selection
    // are carried across by syncItems and savedIndex_.
    RecreateWnd();
}

void TCustomComboBox::DpiChanged(int oldDpi, int newDpi) {
    SetItemHeight(designItemHeight_.ScaledFrom(itemHeight_, oldDpi, newDpi));
}

void TCustomComboBox::SetItemHeight(int h) {
    itemHeight_ = h;
    if (handle_) SendMessageW(handle_, CB_SETITEMHEIGHT, 0, h);
}

int TCustomComboBox::ItemIndex() const {
    // CB_GETCURSEL returns -1 when nothing is selected, matching savedIndex_'s meaning.
    if (!handle_) return savedIndex_;
    return int(SendMessageW(handle_, CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int i) {
    // During loading the index is stored unchecked, and CreateWnd later applies it only if it is
    // in range.
    if (ComponentState() & csLoading) { // the items may come later in the description
        savedIndex_ = i;
        return;
    }
    // Out-of-range values mean no selection, e.g. 5 with 3 items becomes -1.
    if (i < -1 || i >= items_->Count()) i = -1;
    savedIndex_ = i;
    // Without a window, text_ takes the chosen item's text, so the created window shows it.
    if (handle_) SendMessageW(handle_, CB_SETCURSEL, WPARAM(i), 0);
    else if (i >= 0) text_ = WideFromAnsi(items_->Strings(i));
}

bool TCustomComboBox::DroppedDown() const { return handle_ && SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0); }

HWND TCustomComboBox::EditHandle() const {
    // Returns nullptr without a window or for a drop-down list, which has no edit part.
    if (!handle_ || style_ == csDropDownList) return nullptr;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // GetComboBoxInfo requires cbSize to be set first.
    return GetComboBoxInfo(handle_, &info) ? info.hwndItem : nullptr;
}

void TCustomComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_COMMAND:
        switch (HIWORD(m.WParam)) {
        // Typing raises only OnChange, while choosing from the list runs Click and then OnChange.
        case CBN_EDITCHANGE:
            if (OnChange) OnChange(this);
            break;
        case CBN_SELCHANGE:
            Click();
            if (OnChange) OnChange(this);
            break;
        case CBN_DROPDOWN:
            if (OnDropDown) OnDropDown(this);
            break;
        case CBN_CLOSEUP:
            if (OnCloseUp) OnCloseUp(this);
            break;
        // The walk stops at the top ancestor with no parent and tells it that this control has
        // focus; a combo box with no parent sends nothing.
        case CBN_SETFOCUS:
            // The focus sits in the edit inside: tell the form that this control has it.
            for (TControl* top = this; top; top = top->Parent())
                if (!top->Parent() && top != this) top->Perform(CM_FOCUSCHANGED, 1, reinterpret_cast<LPARAM>(this));
            break;
        default: break;
        }
        return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        // For these messages WParam carries the DC to colour; the returned brush paints the
        // background, and the base class is not called.
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, ColorToRGB(font_->Color()));
        SetBkColor(dc, ColorToRGB(color_));
        m.Result = reinterpret_cast<LRESULT>(ColorBrush());
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(m);
}

// --- TButton -----------------------------------------------------------------------------------------------

const TClassInfo& TButtonControl::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TButtonControl, TWinControl>("TButtonControl").Register();
    return info;
}

const TClassInfo& TButton::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TButton, TButtonControl>("TButton")
        .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel)
        .Bool("Default", &TButton::Default, &TButton::SetDefault)
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Register();
    return info;
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    width_ = 75;
    height_ = 25;
    tabStop_ = true;
}

void TButton::CreateParams(TCreateParams& p) {
    TButtonControl::CreateParams(p);
    p.SysClassName = L"BUTTON";
    // The default style is set at creation; SetDefault changes a live window with BM_SETSTYLE and
    // a redraw.
    p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool v) {
    default_ = v;
    if (handle_) SendMessageW(handle_, BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
    // A set ModalResult is handed to the parent form before the base Click runs; a button with no
    // parent form just clicks.
    if (TCustomForm* form = GetParentForm(this); form && modalResult_ != mrNone) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_COMMAND:
        // Only BN_CLICKED acts; other button notifications are swallowed.
        if (HIWORD(m.WParam) == BN_CLICKED) Click();
        return;
    case CM_DIALOGKEY: {
        // Return presses the focused button, or the default one while no button has the focus.
        bool anyButtonFocused = dynamic_cast<TButton*>(FindControl(GetFocus())) != nullptr;
        bool active = Focused() || (default_ && !anyButtonFocused);
        // Escape clicks any Cancel button regardless of focus; both keys require CanFocus, and
        // Result 1 marks the key as handled.
        if (((m.WParam == VK_RETURN && active) || (m.WParam == VK_ESCAPE && cancel_)) && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    }
    case CM_DIALOGCHAR:
        // The typed character is upper-cased before it is compared with the caption's accelerator.
        if (wchar_t a = AcceleratorOf(WideText()); a && a == wchar_t(std::towupper(wchar_t(m.WParam))) && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    default: break;
    }
    TButtonControl::Dispatch(m);
}
