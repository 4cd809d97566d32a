// SPDX-License-Identifier: MIT
// TCustomMemo and TMemo on the multi-line mode of the EDIT window class, and
// TMemoStrings, their Lines.
#include "vcl/Memo.h"

#include "vcl/Menus.h"
#include "win/Guards.h"
#include "win/User.h"
#include "win/Utf8.h"

#include <algorithm>
#include <cstring>

namespace vcl {

// Puts the multi-line edit window behind a memo control and offers its text as an editable list of
// strings. The list caches the lines and their decoded lengths, loads them on first need and marks
// them stale when the memo reports a change the list did not make. An edit goes into the cache
// first, then to the window as one replaced range. Without a window, or inside an update block, it
// leaves the list dirty until Flush writes the whole text back. Alignment, scroll bars and word
// wrap are window styles, so changing them recreates the window.
VCL_PUBLISH(TMemoStrings, TStrings) {}

VCL_PUBLISH(TCustomMemo, TCustomEdit) {}

VCL_PUBLISH(TMemo, TCustomMemo) {
    // Stored qualifies the property named just above it: Color is written only while ParentColor
    // is off, ShowHint only while ParentShowHint is off.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taLeftJustify)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsSingle)
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Stored([](T& M) { return !M.GetParentColor(); })
        .Bool("Ctl3D", &T::GetCtl3D, &T::SetCtl3D, true)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("HideSelection", &T::GetHideSelection, &T::SetHideSelection, true)
        .Object("Lines", &T::GetLines, &T::SetLines)
        .Int("MaxLength", &T::GetMaxLength, &T::SetMaxLength, 0)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ReadOnly", &T::GetReadOnly, &T::SetReadOnly, false)
        .Enum("ScrollBars", &T::GetScrollBars, &T::SetScrollBars, ssNone)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& M) { return !M.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Bool("WantReturns", &T::GetWantReturns, &T::SetWantReturns, true)
        .Bool("WantTabs", &T::GetWantTabs, &T::SetWantTabs, false)
        .Bool("WordWrap", &T::GetWordWrap, &T::SetWordWrap, true)
        .Event("OnChange", &T::OnChange, &T::OnChange)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

win::LRESULT Send(win::HWND Wnd, win::UINT Msg, win::WPARAM WParam = 0, win::LPARAM LParam = 0) {
    return win::SendMessage(Wnd, Msg, WParam, LParam);
}

// A negative number widens with its sign, so -1 stays the all-ones value that some edit messages
// treat specially.
win::WPARAM AsWParam(long I) {
    return static_cast<win::WPARAM>(I);
}

void Select(win::HWND Wnd, long Start, long End) {
    Send(Wnd, win::EM_SETSEL, AsWParam(Start), End);
}

void ReplaceSel(win::HWND Wnd, const std::string& S) {
    // The zero WParam makes the replacement one that cannot be undone. SendMessage returns only
    // once the window has handled the message, so S outlives the use of its pointer.
    Send(Wnd, win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(S.c_str()));
}

// CR, LF and the pair CR LF each end one line, and a closing break adds no empty line after it.
// "a\r\n\rb" gives "a", "" and "b"; "a\n" gives just "a"; an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& Text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Text.size()) {
        const std::size_t end = Text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(Text.substr(start));
            break;
        }
        lines.push_back(Text.substr(start, end - start));
        start = end + ((Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

} // namespace

// ---- TMemoStrings ---------------------------------------------------------------------

TMemoStrings::~TMemoStrings() = default;

void TMemoStrings::Load() const {
    // A dirty list is newer than the memo's text, so reading that text now would lose the pending
    // edits.
    if (FKeptValid || FDirty) return;
    const std::string Text = FMemo->GetText();
    FLines = SplitLines(Text);
    FLengths.clear();
    FLengths.reserve(FLines.size());
    // Window positions count decoded units, not bytes: "é" takes two bytes in UTF-8 but adds one
    // here.
    for (const std::string& L : FLines)
        FLengths.push_back(static_cast<long>(win::DecodeUtf8(L).size()));
    // An empty text counts as ended by a break. The first Insert then writes its line plus a
    // break, and the flag is already right for the result.
    FEndsWithBreak = Text.empty() || Text.back() == '\n' || Text.back() == '\r';
    FKeptValid = true;
}

// Gives the position where line Index starts, counting each break as one; Index may equal the line
// count and then gives the end of the text. For "ab" and "cde" without a closing break, Offset(1)
// is 3 and Offset(2) is 3 + 4 - 1 = 6. Callers take offsets before they change the list, while
// FLengths still describes the old text.
long TMemoStrings::Offset(int Index) const {
    long At = 0;
    for (int I = 0; I < Index; ++I)
        At += FLengths[static_cast<std::size_t>(I)] + 1;
    // Past a last line without a break there is no break to count.
    if (Index == static_cast<int>(FLines.size()) && !FEndsWithBreak && Index > 0) --At;
    return At;
}

// Replacing a single range works only while the window's text matches the list, hence no pending
// edits and no open update block.
bool TMemoStrings::EditsWindow() const {
    return FMemo->HandleAllocated() && !FDirty && GetUpdateCount() == 0;
}

void TMemoStrings::EditWindow(long From, long To, const std::string& S) {
    const win::HWND H = FMemo->GetHandle();
    // EM_REPLACESEL makes the window report a change, which would come back through TextChanged
    // and discard lines the caller has just updated. The guard resets the flag on every way out,
    // exceptions included.
    FSelfEdit = true;
    win::ScopeExit Done([&] { FSelfEdit = false; });
    Select(H, From, To);
    ReplaceSel(H, S);
}

void TMemoStrings::Flush() {
    // Inside an update block the list stays dirty; SetUpdateState calls again when the block ends.
    if (!FDirty || GetUpdateCount() > 0) return;
    std::string Text;
    std::size_t Size = 0;
    for (const std::string& L : FLines)
        Size += L.size() + 1;
    Text.reserve(Size);
    // Each line gets a break, the last one too, so "a" and "b" become "a\nb\n". That is why
    // FEndsWithBreak is set below whatever it was before.
    for (const std::string& L : FLines) {
        Text += L;
        Text += '\n';
    }
    FSelfEdit = true;
    win::ScopeExit Done([&] { FSelfEdit = false; });
    // Cleared before SetText, so a Flush reached during that call finds nothing to write.
    FDirty = false;
    FMemo->SetText(Text);
    FEndsWithBreak = true;
    FKeptValid = true;
}

void TMemoStrings::TextChanged() {
    if (!FSelfEdit) FKeptValid = false;
}

void TMemoStrings::SetUpdateState(bool Updating) {
    if (!Updating) Flush();
}

std::string TMemoStrings::Get(int Index) const {
    Load();
    CheckIndex(Index, static_cast<int>(FLines.size()));
    return FLines[static_cast<std::size_t>(Index)];
}

int TMemoStrings::GetCount() const {
    Load();
    return static_cast<int>(FLines.size());
}

void TMemoStrings::Put(int Index, const std::string& S) {
    Load();
    CheckIndex(Index, static_cast<int>(FLines.size()));
    const auto I = static_cast<std::size_t>(Index);
    const long From = Offset(Index), To = From + FLengths[I];
    FLines[I] = S;
    FLengths[I] = static_cast<long>(win::DecodeUtf8(S).size());
    if (EditsWindow()) return EditWindow(From, To, S);
    FDirty = true;
    Flush();
}

void TMemoStrings::Insert(int Index, const std::string& S) {
    Load();
    const int Count = static_cast<int>(FLines.size());
    // The extra one lets Index equal Count, which appends.
    CheckIndex(Index, Count + 1);
    const long At = Offset(Index);
    // After a last line that has no line break, the break comes first.
    const bool BreakFirst = Index == Count && !FEndsWithBreak && Count > 0;
    FLines.insert(FLines.begin() + Index, S);
    FLengths.insert(FLengths.begin() + Index, static_cast<long>(win::DecodeUtf8(S).size()));
    if (BreakFirst) FEndsWithBreak = false;
    if (EditsWindow()) return EditWindow(At, At, BreakFirst ? "\n" + S : S + "\n");
    FDirty = true;
    Flush();
}

void TMemoStrings::Delete(int Index) {
    Load();
    const int Count = static_cast<int>(FLines.size());
    CheckIndex(Index, Count);
    const long From = Offset(Index);
    const long End = Index + 1 < Count
                         ? Offset(Index + 1)
                         : From + FLengths[static_cast<std::size_t>(Index)] + (FEndsWithBreak ? 1 : 0);
    FLines.erase(FLines.begin() + Index);
    FLengths.erase(FLengths.begin() + Index);
    // What was before the deleted last line keeps its break.
    if (Index == Count - 1) FEndsWithBreak = true;
    if (EditsWindow()) return EditWindow(From, End, "");
    FDirty = true;
    Flush();
}

void TMemoStrings::Clear() {
    // Pending edits are dropped because the new text replaces them; otherwise a later Flush would
    // write the old lines back. This takes effect at once, even inside an update block.
    FDirty = false;
    FKeptValid = false;
    FMemo->SetText("");
}

void TMemoStrings::SetText(std::string_view Value) {
    FDirty = false;
    // The lines are not split here; the next Load takes them from the memo's text.
    FKeptValid = false;
    FMemo->SetText(std::string(Value));
}

// ---- TCustomMemo ----------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
    // A memo's height is free, so the fixed-height style and automatic sizing go before the bounds
    // are set.
    FControlStyle.Exclude(csFixedHeight);
    SetAutoSize(false);
    SetBounds(GetLeft(), GetTop(), 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    // The window always takes Enter; WantReturns decides in KeyPress and in
    // the dialog code whether it gets to see it.
    Params.Style |= win::ES_MULTILINE | win::ES_WANTRETURN;
    // A multi-line edit wraps at its own width unless ES_AUTOHSCROLL is set, so wrapping means
    // clearing that bit.
    if (FWordWrap) Params.Style &= ~win::ES_AUTOHSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= win::WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= win::WS_HSCROLL;
    if (FAlignment == taRightJustify)
        Params.Style |= win::ES_RIGHT;
    else if (FAlignment == taCenter)
        Params.Style |= win::ES_CENTER;
}

void TCustomMemo::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    RecreateWnd();
}

TPoint TCustomMemo::GetCaretPos() {
    win::DWORD start = 0, end = 0;
    Send(GetHandle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
         reinterpret_cast<win::LPARAM>(&end));
    const win::LRESULT line = Send(GetHandle(), win::EM_LINEFROMCHAR, end);
    const win::LRESULT index = Send(GetHandle(), win::EM_LINEINDEX, AsWParam(line));
    return TPoint{static_cast<int>(end - static_cast<win::DWORD>(index)), static_cast<int>(line)};
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
    // EM_LINEINDEX reads -1 as the line with the caret, so a negative y is raised to 0 first.
    const win::LRESULT index =
        Send(GetHandle(), win::EM_LINEINDEX, AsWParam(std::max(0, static_cast<int>(Value.y))));
    // The window answers -1 for a line past the last one, and the caret then stays where it is.
    if (index < 0) return;
    const long at = static_cast<long>(index) + std::max(0, static_cast<int>(Value.x));
    Select(GetHandle(), at, at);
}

void TCustomMemo::Change() {
    // The lines go stale before the base class runs, so code called from there reads the new text
    // through Lines.
    FLines->TextChanged();
    TCustomEdit::Change();
}

void TCustomMemo::CMTextChanged(TMessage& Message) {
    FLines->TextChanged();
    TCustomEdit::CMTextChanged(Message);
}

void TCustomMemo::KeyPress(char32_t& Key) {
    TCustomEdit::KeyPress(Key);
    // The base class sees Enter first; setting Key to 0 then keeps the character from the window.
    if (Key == U'\r' && !FWantReturns) Key = 0;
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
    TCustomEdit::WMGetDlgCode(Message);
    if (FWantTabs)
        Message.Result |= win::DLGC_WANTTAB;
    else
        Message.Result &= ~win::DLGC_WANTTAB;
    // A multi-line edit asks for all keys. Without this bit the dialog code can handle Enter
    // itself, for instance by pressing the default button.
    if (!FWantReturns) Message.Result &= ~win::DLGC_WANTALLKEYS;
}

} // namespace vcl
