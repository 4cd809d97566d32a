// SPDX-License-Identifier: MIT
#include "components/ComboBox97.h"

#include "components/internal/HInstance.h"
#include "win/Guards.h"
#include "win/Utf8.h"
#include "win/Windows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace vantrel {

using namespace vcl;

namespace {
constexpr std::int64_t MaxListHeight = 32767;
}

VCL_PUBLISH(TCBListView, TListBox) {}

VCL_PUBLISH(TComboBox97, TCustomLinkEdit97) {
    Published
        // The list's visibility takes the combo box's place in the stored order.
        .Bool("Visible", &T::GetListVisible, &T::SetListVisible, false)
        .String("BtnCaption", &T::GetBtnCaption, &T::SetBtnCaption, NoDefault)
        .Object("BtnGlyph", &T::GetBtnGlyph, &T::SetBtnGlyph)
        .Enum("BtnLayout", &T::GetBtnLayout, &T::SetBtnLayout, NoDefault)
        .Int("BtnMargin", &T::GetBtnMargin, &T::SetBtnMargin, -1)
        .Object("BtnMask", &T::GetBtnMask, &T::SetBtnMask)
        .Int("BtnNumGlyphs", &T::GetBtnNumGlyphs, &T::SetBtnNumGlyphs, 1)
        .Int("BtnSpacing", &T::GetBtnSpacing, &T::SetBtnSpacing, 4)
        .Int("BtnWidth", &T::GetBtnWidth, &T::SetBtnwidth, 15)
        .Int("DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount, 8)
        // Ahead of Items: a stored index names no item yet when it is read.
        .Int("ItemIndex", &T::GetItemIndex, &T::SetItemIndex, NoDefault)
        .Object("Items", &T::GetItems, &T::SetItems)
        .Int("ItemHeight", &T::GetItemHeight, &T::SetItemHeight, 13)
        .Bool("Sorted", &T::GetSorted, &T::SetSorted, false)
        .Enum("Style", &T::GetStyle, &T::SetStyle, csDropDown)
        .Event("OnButtonClick", &T::OnButtonClick)
        .Event("OnButtonDblClick", &T::OnButtonDblClick)
        .Event("OnButtonMouseDown", &T::OnButtonMouseDown)
        .Event("OnButtonMouseEnter", &T::OnButtonMouseEnter)
        .Event("OnButtonMouseExit", &T::OnButtonMouseExit)
        .Event("OnButtonMouseMove", &T::OnButtonMouseMove)
        .Event("OnButtonMouseUp", &T::OnButtonMouseUp)
        .Event("OnDropDown", &T::OnDropDown)
        .Event("OnDrawItem", &T::OnDrawItem)
        .Event("OnMeasureItem", &T::OnMeasureItem)
        .Bool("TypeAhead", &T::GetTypeAhead, &T::SetTypeAhead, false)
        .Enum("WheelPolicy", &T::GetWheelPolicy, &T::SetWheelPolicy, wpNone)
        .Method("BtnClick", &T::BtnClick)
        .Field("List", &T::List);
}

// ---- TCBListView ----------------------------------------------------------------------

void TCBListView::CreateParams(TCreateParams& Params) {
    TListBox::CreateParams(Params);
    Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW | win::WS_EX_STATICEDGE;
    Params.WindowClass.style = win::CS_SAVEBITS;
}

void TCBListView::CreateWnd() {
    TListBox::CreateWnd();
    // The desktop as parent lets the list reach beyond the form.
    win::SetParent(GetHandle(), nullptr);
    win::CallWindowProc(FDefWndProc, GetHandle(), win::WM_SETFOCUS, 0, 0);
}

void TCBListView::CMMouseEnter(TMessage& Message) {
    // Passed on to the combo box, which shows itself hovered.
    TListBox::CMMouseEnter(Message);
    FMouseOver = true;
    win::ReleaseCapture();
}

void TCBListView::CMMouseLeave(TMessage& Message) {
    TListBox::CMMouseLeave(Message);
    FMouseOver = false;
    // Only an open list takes the capture: a closed one under the pointer
    // that left it would swallow the next click elsewhere.
    if (GetVisible() && GetEnabled()) SetCaptureControl(this);
}

void TCBListView::WMMouseMove(TMessage& Message) {
    TListBox::WMMouseMove(Message);
    if (!FMouseOver || !GetEnabled()) return;
    const int I = ItemAtPos(TPoint{Message.XPos(), Message.YPos()}, false);
    if (I != -1) SetItemIndex(I);
}

void TCBListView::CloseList() {
    win::ReleaseCapture();
    SetEnabled(false);
    SetVisible(false);
}

void TCBListView::WMLButtonDown(TMessage& Message) {
    TListBox::WMLButtonDown(Message);
    auto* Combo = dynamic_cast<TComboBox97*>(GetOwner());
    if (!FMouseOver) {
        CloseList();
    } else {
        // The owner takes the capture from the list box, which ends the list
        // box's own tracking of the press.
        if (Combo)
            if (auto* OwnerControl = dynamic_cast<TWinControl*>(Combo->GetOwner()))
                OwnerControl->Perform(win::WM_LBUTTONDOWN, 0, 0);
        const int I = ItemAtPos(TPoint{Message.XPos(), Message.YPos()}, false);
        if (I != -1) {
            SetItemIndex(I);
            if (Combo) {
                Combo->BtnUp();
                Combo->SelectionTextUpdate();
                Combo->SelectAll();
            }
            SetEnabled(false);
            SetVisible(false);
            if (Combo) Combo->Picked(I);
        }
    }
    if (Combo) Combo->BtnUp();
}

int TCBListView::LeadHeight() {
    // The rows, then a line between two gaps.
    return FLeadItems.empty() ? 0 : static_cast<int>(FLeadItems.size()) * GetItemHeight() + 3;
}

void TCBListView::SetLeadItems(std::vector<std::string> Value) {
    if (Value == FLeadItems) return;
    FLeadItems = std::move(Value);
    FLeadHot = -1;
    if (HandleAllocated())
        win::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0,
                          win::SWP_FRAMECHANGED | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                              win::SWP_NOACTIVATE);
}

void TCBListView::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_NCCALCSIZE: {
        auto* R = reinterpret_cast<win::RECT*>(Message.LParam);
        const win::RECT Outer = R ? *R : win::RECT{};
        TListBox::WndProc(Message);
        if (!R || !HandleAllocated()) return;
        win::RECT W;
        win::GetWindowRect(GetHandle(), &W);
        // Client and window rectangles in the same coordinates here: the
        // band is kept relative to the window's corner for painting. It
        // spans the scroll bar's column too, the bar starting below it.
        const int Band = std::min<int>(LeadHeight(), R->bottom - R->top);
        const int Left = R->left - W.left, Top = R->top - W.top;
        const int Right = Outer.right - (R->left - Outer.left) - W.left;
        FLeadRect = TRect{Left, Top, std::max(Right, Left), Top + Band};
        R->top += Band;
        return;
    }
    case win::WM_NCMOUSEMOVE: SetLeadHot(LeadAt(TPoint{Message.XPos(), Message.YPos()})); break;
    case win::WM_NCLBUTTONDOWN:
        if (const int I = LeadAt(TPoint{Message.XPos(), Message.YPos()}); I != -1) {
            CloseList();
            if (OnLeadPick) OnLeadPick(I);
            return;
        }
        break;
    case win::WM_MOUSEMOVE: SetLeadHot(-1); break;
    default: break;
    }
    TListBox::WndProc(Message);
}

int TCBListView::LeadAt(TPoint Screen) {
    if (FLeadItems.empty() || !HandleAllocated()) return -1;
    win::RECT W;
    win::GetWindowRect(GetHandle(), &W);
    const int X = Screen.x - W.left, Y = Screen.y - W.top;
    const int H = GetItemHeight();
    if (H <= 0 || X < FLeadRect.left || X >= FLeadRect.right || Y < FLeadRect.top) return -1;
    const int I = (Y - FLeadRect.top) / H;
    return I < static_cast<int>(FLeadItems.size()) ? I : -1;
}

void TCBListView::SetLeadHot(int Index) {
    if (Index == FLeadHot) return;
    FLeadHot = Index;
    PaintLead();
}

void TCBListView::WMNCPaint(TMessage& Message) {
    TListBox::WMNCPaint(Message);
    PaintLead();
}

void TCBListView::PaintLead() {
    if (FLeadItems.empty() || !HandleAllocated() || FLeadRect.bottom <= FLeadRect.top) return;
    const win::HWND Wnd = GetHandle();
    const auto DC = win::WindowDC::Window(Wnd);
    if (!DC) return;
    {
        TCanvas Canvas;
        Canvas.SetHandle(DC);
        Canvas.GetFont()->Assign(GetFont());
        const int H = GetItemHeight();
        for (int I = 0; I < static_cast<int>(FLeadItems.size()); ++I) {
            const TRect Row{FLeadRect.left, FLeadRect.top + I * H, FLeadRect.right,
                            FLeadRect.top + (I + 1) * H};
            const bool Hot = I == FLeadHot;
            Canvas.GetBrush()->SetColor(Hot ? clHighlight : clWindow);
            Canvas.GetFont()->SetColor(Hot ? clHighlightText : clWindowText);
            if (OnDrawLeadItem) {
                OnDrawLeadItem(&Canvas, FLeadItems[static_cast<std::size_t>(I)], Row,
                               Hot ? TOwnerDrawState{odSelected} : TOwnerDrawState{});
            } else {
                Canvas.FillRect(Row);
                Canvas.TextOut(Row.left + 2, Row.top, FLeadItems[static_cast<std::size_t>(I)]);
            }
        }
        const int Y = FLeadRect.top + static_cast<int>(FLeadItems.size()) * H;
        Canvas.GetBrush()->SetColor(clWindow);
        Canvas.FillRect(TRect{FLeadRect.left, Y, FLeadRect.right, FLeadRect.bottom});
        Canvas.GetBrush()->SetColor(clBtnShadow);
        Canvas.FillRect(TRect{FLeadRect.left, Y + 1, FLeadRect.right, Y + 2});
        Canvas.SetHandle(nullptr);
    }
}

void TCBListView::CMVisibleChanged(TMessage& Message) {
    TListBox::CMVisibleChanged(Message);
    // A list that closes under the pointer may never hear the pointer leave
    // (a press on an item hands the capture to the form): it opens again
    // without the pointer over it.
    if (!GetVisible()) {
        FMouseOver = false;
        FLeadHot = -1;
    }
}

// ---- TComboBox97 -------------------------------------------------------------------------

TComboBox97::TComboBox97(TComponent* AOwner) : TCustomLinkEdit97(AOwner) {
    GetBtnGlyph()->SetHandle(win::LoadBitmap(HInstance(), "DOWNBITMAP"));
    SetBtnAllowDown(true);
    FDropDownCount = 8;
    OnButtonClick = [this](TObject* Sender) { BtnClick(Sender); };
    auto* L = new TCBListView(this);
    List = L;
    // On a designer too the closed list stays out of sight.
    L->SetControlStyle(L->GetControlStyle() + csNoDesignVisible);
    L->SetParent(this);
    L->SetLeft(0);
    L->SetTop(0);
    L->SetWidth(0);
    L->SetEnabled(false);
    L->SetVisible(false);
    // Open, the list is enabled and visible: Tab must still pass it by.
    L->SetTabStop(false);
}

TComboBox97::~TComboBox97() = default;

void TComboBox97::CreateParams(TCreateParams& Params) {
    // ES_MULTILINE and WS_CLIPCHILDREN come with the enhanced edit's.
    TPlusEdit97::CreateParams(Params);
    Params.Style |= win::ES_MULTILINE | win::WS_CLIPCHILDREN;
}

void TComboBox97::BtnClick(TObject*) {
    // Before the list is placed: items added here count for its height.
    if (OnDropDown) OnDropDown(this);
    TWinControl* P = GetParent();
    if (!P) throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    const TPoint At = P->ClientToScreen(TPoint{GetLeft(), GetTop() + GetHeight()});
    List->SetLeft(At.x);
    List->SetTop(At.y);
    List->SetWidth(GetWidth());
    const int Count = List->GetItems()->GetCount();
    int Rows = Count < FDropDownCount ? Count : FDropDownCount;
    // A negative count would give a negative height: no rows instead.
    if (Rows < 0) Rows = 0;
    // Wide arithmetic: a huge font or item height must not overflow.
    const std::int64_t Height = List->GetStyle() == lbStandard
                                    ? Rows * (std::abs(std::int64_t{GetFont()->GetHeight()}) + 2) + 2
                                    : Rows * std::int64_t{List->GetItemHeight()} + 3;
    auto* L = static_cast<TCBListView*>(List);
    // Sizes travel in 16 bits in the size notification.
    List->SetHeight(static_cast<int>(std::min<std::int64_t>(Height + L->LeadHeight(), MaxListHeight)));
    List->SetEnabled(true);
    List->SetVisible(true);
    SetCaptureControl(List);
}

void TComboBox97::Picked(int) {}

void TComboBox97::SelectionTextUpdate() {
    const int I = List->GetItemIndex();
    if (I < 0 || I >= List->GetItems()->GetCount()) return;
    // Writing the same text raises no OnChange.
    SetText(List->GetItems()->Get(I));
}

void TComboBox97::KeyDown(win::WORD& Key, TShiftState Shift) {
    const int Count = List->GetItems()->GetCount();
    switch (Key) {
    case win::VK_RETURN:
    case win::VK_ESCAPE: {
        const bool WasOpen = List->GetVisible();
        CloseDropDown();
        if (Key == win::VK_RETURN && WasOpen && List->GetItemIndex() >= 0) Picked(List->GetItemIndex());
        break;
    }
    case win::VK_PRIOR:
        List->SetItemIndex(0);
        SelectionTextUpdate();
        break;
    case win::VK_NEXT:
        List->SetItemIndex(Count - 1);
        SelectionTextUpdate();
        break;
    case win::VK_UP: MoveSelection(-1); break;
    case win::VK_DOWN:
        if (Shift == TShiftState{ssAlt}) {
            BtnDown();
            BtnClick(this);
            break;
        }
        MoveSelection(1);
        break;
    default: break;
    }
    // After the combo box's own part, so that OnKeyDown is raised as for
    // every other edit; the key stays as it was and reaches the edit too.
    TCustomLinkEdit97::KeyDown(Key, Shift);
}

void TComboBox97::MoveSelection(int Delta) {
    const int Count = List->GetItems()->GetCount();
    const int Index = List->GetItemIndex();
    if (Index == -1)
        List->SetItemIndex(0);
    else if (Index + Delta >= 0 && Index + Delta < Count)
        List->SetItemIndex(Index + Delta);
    SelectionTextUpdate();
}

void TComboBox97::KeyPress(char32_t& Key) {
    const bool Searching = FTypeAhead && (List->GetVisible() || FStyle == csDropDownList);
    // Control characters (Backspace, Enter, the clipboard keys) keep their
    // usual way; the others search instead of typing or being refused.
    if (!Searching || Key < 32 || Key == 127) {
        TCustomLinkEdit97::KeyPress(Key);
        return;
    }
    TypeAheadKey(Key);
    Key = 0;
}

void TComboBox97::TypeAheadKey(char32_t Key) {
    const win::DWORD Now = win::GetTickCount();
    if (Now - FSearchTime > 1000) FSearch.clear();
    FSearchTime = Now;
    FSearch += win::EncodeUtf8(std::u32string(1, Key));
    auto Lower = [](unsigned char C) { return C >= 'A' && C <= 'Z' ? C + ('a' - 'A') : C; };
    auto StartsWith = [&](const std::string& Text) {
        return Text.size() >= FSearch.size() &&
               std::equal(FSearch.begin(), FSearch.end(), Text.begin(), [&](char A, char B) {
                   return Lower(static_cast<unsigned char>(A)) == Lower(static_cast<unsigned char>(B));
               });
    };
    TStrings* Items = List->GetItems();
    const int Count = Items->GetCount();
    // A first character looks past the current item, so that pressing it
    // again walks through the items that start with it; more characters
    // refine the search from the current item on.
    const int From = List->GetItemIndex() + (FSearch.size() == 1 ? 1 : 0);
    for (int N = 0; N < Count; ++N) {
        const int I = ((From + N) % Count + Count) % Count;
        if (StartsWith(Items->Get(I))) {
            List->SetItemIndex(I);
            SelectionTextUpdate();
            return;
        }
    }
    win::MessageBeep(win::MB_OK);
}

void TComboBox97::WMMouseWheel(TMessage& Message) {
    // An open list scrolls itself when the pointer is over it.
    if (!WheelWanted(Message) || List->GetVisible()) {
        TCustomLinkEdit97::WMMouseWheel(Message);
        return;
    }
    Message.Result = 1;
    const int Notches = TakeWheelNotches(Message);
    for (int I = 0; I < std::abs(Notches); ++I)
        MoveSelection(Notches > 0 ? -1 : 1);
}

void TComboBox97::WMContextMenu(TMessage& Message) {
    // The menu takes the capture and hands it back when it closes: the list
    // would come back under the pointer, and two pop-ups would contend for it.
    if (List->GetVisible()) CloseDropDown();
    TCustomLinkEdit97::WMContextMenu(Message);
}

void TComboBox97::CloseDropDown() {
    win::ReleaseCapture();
    List->SetEnabled(false);
    List->SetVisible(false);
    BtnUp();
}

void TComboBox97::SetStyle(TComboBoxStyle Value) {
    struct TMapping {
        bool Button;
        bool ChangeColorOnFocus;
        bool EditorEnabled;
        TKeyboardFilter Filter;
        TListBoxStyle ListStyle;
        bool DrawItem;
        bool MeasureItem;
    };
    static constexpr TMapping Mappings[] = {
        {true, false, true, kfNone, lbStandard, false, false},        // csDropDown
        {false, false, true, kfNone, lbStandard, false, false},       // csSimple
        {true, true, false, kfAll, lbStandard, false, false},         // csDropDownList
        {true, false, true, kfNone, lbOwnerDrawFixed, true, false},   // csOwnerDrawFixed
        {true, false, true, kfNone, lbOwnerDrawVariable, true, true}, // csOwnerDrawVariable
    };
    FStyle = Value;
    const TMapping& M = Mappings[Value];
    SetBtnVisible(M.Button);
    SetChangeColorOnFocus(M.ChangeColorOnFocus);
    SetEditorEnabled(M.EditorEnabled);
    SetKeyboardFilter(M.Filter);
    if (M.DrawItem)
        List->OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
            ListOnDrawItem(Control, Index, Rect, State);
        };
    else
        List->OnDrawItem = nullptr;
    if (M.MeasureItem)
        List->OnMeasureItem = [this](TWinControl* Control, int Index, int& Height) {
            ListOnMeasureItem(Control, Index, Height);
        };
    else
        List->OnMeasureItem = nullptr;
    List->SetStyle(M.ListStyle);
}

void TComboBox97::SetItemIndex(int Value) {
    if (Value == List->GetItemIndex()) return;
    List->SetItemIndex(Value);
    SelectionTextUpdate();
}

void TComboBox97::SetListVisible(bool Value) {
    // Neither placed nor enabled: such a list does not track the pointer.
    List->SetVisible(Value);
}

void TComboBox97::ListOnDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem) OnDrawItem(Control, Index, Rect, State);
}

void TComboBox97::ListOnMeasureItem(TWinControl* Control, int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(Control, Index, Height);
}

} // namespace vantrel
