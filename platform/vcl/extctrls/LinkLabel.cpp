// SPDX-License-Identifier: MIT
// TLinkLabel: text with <a> links, laid out in pieces that know their link.
#include "vcl/LinkLabel.h"

#include "vcl/Menus.h"

#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

namespace vcl {

// Shows a caption in which <a ...>...</a> spans act as links the user can click, or step through
// with the keyboard. Parse turns the caption into links and text pieces, where a piece holds the
// index of its link or -1. Layout then gives the pieces their rectangles, which painting, hit
// tests and the hand cursor share. A change that affects measuring clears FLaidOut, and the next
// Layout call measures again. Mouse and keyboard both end in ClickLink, which picks what
// OnLinkClick receives. FFocusedLink is the link the keyboard acts on, FPressedLink the one under
// a mouse press still in progress.
VCL_PUBLISH(TCustomLinkLabel, TCustomControl) {}

VCL_PUBLISH(TLinkLabel, TCustomLinkLabel) {
    // Color and ShowHint are stored only while their Parent... counterpart is off, as otherwise
    // the value comes from the parent.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taLeftJustify)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, true)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& L) { return !L.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, true)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& L) { return !L.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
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
        .Event("OnLinkClick", &T::OnLinkClick)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

// Only S is lowered, so Prefix must be given in lower case. At must not be past the end of S: the
// subtraction is unsigned and would wrap.
bool StartsWithNoCase(std::string_view S, std::size_t At, std::string_view Prefix) {
    if (S.size() - At < Prefix.size()) return false;
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (std::tolower(static_cast<unsigned char>(S[At + I])) != Prefix[I]) return false;
    return true;
}

// The value of Name="..." (or '...') inside an <a ...> tag's text.
std::string Attribute(std::string_view Tag, std::string_view Name) {
    // Takes the first match that stands as a name of its own and is followed by '='; a miss moves
    // on by one character. For the tag text " href='a b' id=x", href gives "a b" and id gives "x".
    for (std::size_t At = 0; At < Tag.size(); ++At) {
        if (!StartsWithNoCase(Tag, At, Name)) continue;
        // The name must start the tag or follow white space, so "data-href" does not count as
        // "href".
        if (At > 0 && !std::isspace(static_cast<unsigned char>(Tag[At - 1]))) continue;
        std::size_t P = At + Name.size();
        while (P < Tag.size() && Tag[P] == ' ')
            ++P;
        if (P >= Tag.size() || Tag[P] != '=') continue;
        ++P;
        while (P < Tag.size() && Tag[P] == ' ')
            ++P;
        if (P >= Tag.size()) return {};
        const char Quote = Tag[P];
        // A quoted value runs to the same kind of quote, so it may hold blanks and the other
        // quote. With no closing quote it takes the rest of the tag.
        if (Quote == '"' || Quote == '\'') {
            const std::size_t End = Tag.find(Quote, P + 1);
            return std::string(
                Tag.substr(P + 1, End == std::string_view::npos ? std::string_view::npos : End - P - 1));
        }
        // An unquoted value ends at the first blank or with the tag.
        const std::size_t End = Tag.find(' ', P);
        return std::string(Tag.substr(P, End == std::string_view::npos ? std::string_view::npos : End - P));
    }
    return {};
}

} // namespace

TCustomLinkLabel::TCustomLinkLabel(TComponent* AOwner) : TCustomControl(AOwner) {
    // csOpaque fits Paint, which fills the whole client area itself.
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque};
    SetParentColor(true);
    SetBounds(GetLeft(), GetTop(), 53, 17);
    SetTabStop(true);
}

TCustomLinkLabel::~TCustomLinkLabel() = default;

// For "See <a href='u'>docs</a>" this makes the pieces "See " with link -1 and "docs" with link 0,
// and one link with Href "u" and Text "docs". Markup that does not fit, such as a second <a>
// inside an open link or a stray </a>, stays as plain text.
void TCustomLinkLabel::Parse() {
    FLinks.clear();
    FPieces.clear();
    const std::string Text = GetCaption();
    int Open = -1; // the link being read
    std::string Run;
    // Ends the current run as a piece of the link open at that moment, so it has to be called
    // before Open changes. An empty run adds no piece.
    auto Flush = [&] {
        if (!Run.empty()) FPieces.push_back(TPiece{Run, Open, {}});
        Run.clear();
    };
    for (std::size_t I = 0; I < Text.size();) {
        const char C = Text[I];
        if (C == '<' && Open < 0 && (StartsWithNoCase(Text, I, "<a ") || StartsWithNoCase(Text, I, "<a>"))) {
            const std::size_t End = Text.find('>', I);
            // A tag without its '>' is not a tag: the '<' falls through and is shown as text.
            if (End != std::string::npos) {
                Flush();
                // The tag text starts right after "<a"; for a bare "<a>" it is empty and both
                // attributes come back empty.
                const std::string_view Tag(Text.data() + I + 2, End - I - 2);
                FLinks.push_back(TLink{Attribute(Tag, "href"), Attribute(Tag, "id"), {}});
                Open = static_cast<int>(FLinks.size()) - 1;
                I = End + 1;
                continue;
            }
        }
        if (C == '<' && Open >= 0 && StartsWithNoCase(Text, I, "</a>")) {
            Flush();
            Open = -1;
            I += 4;
            continue;
        }
        // A break is a piece of its own without a link. An open link goes on after it, so one link
        // can own several pieces, and the break adds nothing to the link's Text.
        if (C == '\r' || C == '\n') {
            Flush();
            FPieces.push_back(TPiece{"\n", -1, {}});
            // CR followed by LF is one break; either one alone is a break too.
            I += C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n' ? 2 : 1;
            continue;
        }
        Run += C;
        if (Open >= 0) FLinks[static_cast<std::size_t>(Open)].Text += C;
        ++I;
    }
    // Text after the last tag or break is still in Run. A link left unclosed keeps its text up to
    // the end.
    Flush();
    FLaidOut = false;
    // Keeps the focused index valid for the new links: with 3 links, 5 becomes 2 and -1 becomes 0.
    // The empty case is split off because clamp needs its low bound not above the high one.
    FFocusedLink = FLinks.empty() ? -1 : std::clamp(FFocusedLink, 0, static_cast<int>(FLinks.size()) - 1);
}

// Works in two passes: the first places pieces from the left of their own line and sums the
// widths, the second shifts whole lines for alignment and row. Lines break only where the caption
// does; nothing is wrapped.
void TCustomLinkLabel::Layout() {
    if (FLaidOut) return;
    // A one-pixel bitmap supplies a canvas to measure with, so the control's own canvas is not
    // needed here.
    TBitmap Measure;
    Measure.SetSize(1, 1);
    TCanvas* C = Measure.GetCanvas();
    C->SetFont(GetFont());
    const int LineHeight = std::max(C->TextHeight("Wg"), 1);
    // Lines first, to know each one's width for the alignment.
    std::vector<std::pair<std::size_t, std::size_t>> Lines{{0, 0}};
    std::vector<int> Widths{0};
    for (std::size_t I = 0; I < FPieces.size(); ++I) {
        TPiece& P = FPieces[I];
        if (P.Text == "\n") {
            // Lines holds half-open index ranges, so the break piece belongs to neither line and
            // keeps its empty Bounds.
            Lines.back().second = I;
            Lines.push_back({I + 1, I + 1});
            Widths.push_back(0);
            continue;
        }
        const int W = C->TextWidth(P.Text);
        P.Bounds = TRect{Widths.back(), 0, Widths.back() + W, LineHeight};
        Widths.back() += W;
    }
    // The last line has no break to close it. A caption ending in a break therefore has an empty
    // last line, which counts in the height.
    Lines.back().second = FPieces.size();
    FTextWidth = *std::max_element(Widths.begin(), Widths.end());
    FTextHeight = LineHeight * static_cast<int>(Lines.size());
    const int Room = GetClientWidth();
    for (std::size_t L = 0; L < Lines.size(); ++L) {
        // With room 100 and a line of 40, centring shifts by 30 and right alignment by 60. A line
        // wider than the room gets a negative shift and starts left of the client area.
        int Shift = 0;
        if (FAlignment == taCenter) Shift = (Room - Widths[L]) / 2;
        if (FAlignment == taRightJustify) Shift = Room - Widths[L];
        for (std::size_t I = Lines[L].first; I < Lines[L].second; ++I)
            win::OffsetRect(&FPieces[I].Bounds, Shift, LineHeight * static_cast<int>(L));
    }
    FLaidOut = true;
}

// Does nothing while loading; Loaded calls it again once the properties are in.
void TCustomLinkLabel::AdjustSize() {
    if (!FAutoSize || GetComponentState().Contains(csLoading)) return;
    FLaidOut = false;
    Layout();
    SetBounds(GetLeft(), GetTop(), std::max(FTextWidth, 1), std::max(FTextHeight, 1));
    // The layout just made was aligned to the old client width, so it is dropped after the resize.
    FLaidOut = false;
}

void TCustomLinkLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    FLaidOut = false;
    Invalidate();
}

void TCustomLinkLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustSize();
}

void TCustomLinkLabel::Loaded() {
    TCustomControl::Loaded();
    AdjustSize();
}

void TCustomLinkLabel::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    // Parse must run before AdjustSize, which measures the pieces it makes.
    Parse();
    AdjustSize();
    Invalidate();
}

void TCustomLinkLabel::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    // Cleared here as well, because AdjustSize returns early without AutoSize and would leave the
    // old font's measures.
    FLaidOut = false;
    AdjustSize();
    Invalidate();
}

int TCustomLinkLabel::GetLinkCount() {
    return static_cast<int>(FLinks.size());
}

// Gives the first piece only when a link runs over several lines, and an empty rectangle when no
// piece has the index.
TRect TCustomLinkLabel::GetLinkRect(int Index) {
    Layout();
    for (const TPiece& P : FPieces)
        if (P.Link == Index) return P.Bounds;
    return TRect{};
}

int TCustomLinkLabel::LinkAt(int X, int Y) {
    Layout();
    const TPoint Pt{X, Y};
    for (const TPiece& P : FPieces)
        if (P.Link >= 0 && win::PtInRect(&P.Bounds, Pt)) return P.Link;
    return -1;
}

void TCustomLinkLabel::Paint() {
    // The size may have changed since the last layout (alignment follows it).
    FLaidOut = false;
    Layout();
    TCanvas* C = GetCanvas();
    C->GetBrush()->SetColor(GetColor());
    C->FillRect(GetClientRect());
    C->GetBrush()->SetStyle(bsClear);
    // The font is set again for each piece, so a link's underline and blue do not carry over to
    // the text after it. Grey comes last and so replaces the blue of a disabled link.
    for (const TPiece& P : FPieces) {
        if (P.Text == "\n") continue;
        C->SetFont(GetFont());
        if (P.Link >= 0) {
            C->GetFont()->SetStyle(C->GetFont()->GetStyle() + fsUnderline);
            C->GetFont()->SetColor(clBlue);
        }
        if (!GetEnabled()) C->GetFont()->SetColor(clGrayText);
        C->TextOut(P.Bounds.left, P.Bounds.top, P.Text);
    }
    if (HandleAllocated() && Focused() && FFocusedLink >= 0) {
        // A link broken over lines gets one focus rectangle per piece.
        for (const TPiece& P : FPieces)
            if (P.Link == FFocusedLink) C->DrawFocusRect(P.Bounds);
    }
}

void TCustomLinkLabel::DoOnLinkClick(const std::string& Link, TSysLinkType LinkType) {
    if (OnLinkClick) OnLinkClick(this, Link, LinkType);
}

// Href goes out as sltURL. Without one, the id or, failing that, the link's text goes out as
// sltID: <a id="x">Go</a> reports "x", <a>Go</a> reports "Go". An index out of range is ignored,
// which covers -1 for no link.
void TCustomLinkLabel::ClickLink(int Index) {
    if (Index < 0 || Index >= static_cast<int>(FLinks.size())) return;
    const TLink& L = FLinks[static_cast<std::size_t>(Index)];
    if (!L.Href.empty())
        DoOnLinkClick(L.Href, sltURL);
    else
        DoOnLinkClick(L.Id.empty() ? L.Text : L.Id, sltID);
}

void TCustomLinkLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FPressedLink = LinkAt(X, Y);
    if (FPressedLink >= 0) {
        // Both indexes are set before SetFocus, as WMSetFocus would otherwise move the focus to
        // the first or last link.
        FFocusedLink = FPressedLink;
        if (GetTabStop() && CanFocus()) SetFocus();
        Invalidate();
    }
}

void TCustomLinkLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // Cleared before the click is reported, so the press is over by the time the handler runs.
    const int Pressed = FPressedLink;
    FPressedLink = -1;
    // A link is clicked only where the press began.
    if (Pressed >= 0 && LinkAt(X, Y) == Pressed) ClickLink(Pressed);
}

// The base sees the key first. A key used here is set to 0 to mark it handled; others, and every
// key when there are no links, keep their value.
void TCustomLinkLabel::KeyDown(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    const int Count = static_cast<int>(FLinks.size());
    if (Count == 0) return;
    switch (Key) {
    case win::VK_RETURN:
    case win::VK_SPACE: ClickLink(FFocusedLink); break;
    case win::VK_TAB:
        // Asked for by WMGetDlgCode only while there is a link to move to.
        FFocusedLink = std::clamp(FFocusedLink + (Shift.Contains(ssShift) ? -1 : 1), 0, Count - 1);
        Invalidate();
        break;
    default: return;
    }
    Key = 0;
}

// Claims Tab only while there is a further link in that direction; at the ends it is left to move
// the focus to another control. With two links and the first focused, Tab is claimed and Shift+Tab
// is not.
void TCustomLinkLabel::WMGetDlgCode(TMessage& Message) {
    TCustomControl::WMGetDlgCode(Message);
    const bool Back = (win::GetKeyState(win::VK_SHIFT) & 0x8000) != 0;
    const int Count = static_cast<int>(FLinks.size());
    if (Back ? FFocusedLink > 0 : FFocusedLink + 1 < Count) Message.Result |= win::DLGC_WANTTAB;
}

void TCustomLinkLabel::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    // Tabbing in backwards lands on the last link, forwards on the first.
    if (FPressedLink < 0 && !FLinks.empty())
        FFocusedLink = (win::GetKeyState(win::VK_SHIFT) & 0x8000) ? static_cast<int>(FLinks.size()) - 1 : 0;
    // The focus rectangle is drawn by Paint, so gaining or losing the focus needs a repaint.
    Invalidate();
}

void TCustomLinkLabel::WMKillFocus(TMessage& Message) {
    TCustomControl::WMKillFocus(Message);
    Invalidate();
}

void TCustomLinkLabel::WMSetCursor(TMessage& Message) {
    win::POINT P;
    win::GetCursorPos(&P);
    const TPoint Client = ScreenToClient(P);
    // WParam is the window under the cursor. Result 1 tells Windows the cursor is set, so the
    // default one does not replace it.
    if (reinterpret_cast<win::HWND>(Message.WParam) == GetHandle() && LinkAt(Client.x, Client.y) >= 0) {
        win::SetCursor(win::LoadCursor(nullptr, win::IDC_HAND));
        Message.Result = 1;
        return;
    }
    TCustomControl::WMSetCursor(Message);
}

} // namespace vcl
