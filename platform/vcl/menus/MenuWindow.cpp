// SPDX-License-Identifier: MIT
// The open popup menu: its level windows, and the tracking of the pointer and
// the keys until an item is picked or the menu closes.
#include "vcl/menus/MenuWindow.h"

#include "vcl/Forms.h"
#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

namespace vcl::detail {

namespace {
// The tracker whose menu is open, or null. Open sets it before taking the capture, so a menu that
// loses the capture to a new one finds another tracker here and must not clear it.
TMenuTracker* ActiveTracker = nullptr;
// Sub-menus overlap their parent level by this much, as the classic look has it.
constexpr int SubMenuOverlap = 3;
} // namespace

// ---- TMenuLevelWindow -------------------------------------------------------------------

TMenuLevelWindow::TMenuLevelWindow(TMenuTracker& Tracker, TMenuItem* Parent)
    : TCustomControl(nullptr), FTracker(Tracker), FParentItem(Parent), FFont(std::make_unique<TFont>()) {
    // A level starts hidden, because its size is known only after Measure. ShowAt makes it
    // visible.
    SetVisible(false);
}

TMenuLevelWindow::~TMenuLevelWindow() = default;

// Makes a top-level window without a parent, so a menu can reach beyond the form. It stays
// topmost, has no taskbar button, and asks the system to save the pixels it covers.
void TMenuLevelWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = win::WS_POPUP | win::WS_CLIPSIBLINGS;
    Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW;
    Params.WndParent = nullptr;
    Params.WindowClass.style = win::CS_SAVEBITS;
    Params.WinClassName = "TPopupMenuWindow";
}

// Diverts mouse, key and capture messages to the tracker, which decides for all levels together.
// Other messages take the normal path.
void TMenuLevelWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
    case win::WM_MBUTTONUP:
        // The base's capture and click handling must not run: the tracker
        // owns the capture while the menu is open.
        FTracker.MouseInput(Message.Msg, ClientToScreen(TPoint{Message.XPos(), Message.YPos()}));
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        // Return or an accelerator may run a click handler that frees the tracker and this window
        // with it. After the call only the caller's Message may be touched.
        FTracker.KeyInput(static_cast<win::WORD>(Message.WParam));
        Message.Result = 1;
        return;
    // LParam holds the window that gains the capture. The tracker needs it to tell a real loss
    // from the capture coming back to its own root.
    case win::WM_CAPTURECHANGED: FTracker.CaptureLost(reinterpret_cast<win::HWND>(Message.LParam)); return;
    case win::WM_CANCELMODE: FTracker.CaptureLost(nullptr); return;
    // A click on the menu must not activate its window, so the form beneath stays active.
    case win::WM_MOUSEACTIVATE: Message.Result = win::MA_NOACTIVATE; return;
    default:
        if (Message.Msg >= CN_BASE + win::WM_KEYFIRST && Message.Msg <= CN_BASE + win::WM_KEYLAST) {
            // Every key belongs to the menu while it is open.
            Message.Result = 1;
            return;
        }
        break;
    }
    TCustomControl::WndProc(Message);
}

// An index outside the measured rows throws, because at() checks the range.
TRect TMenuLevelWindow::ItemScreenRect(int Index) {
    const TRect R = FRects.at(static_cast<std::size_t>(Index));
    const TPoint TopLeft = ClientToScreen(TPoint{R.left, R.top});
    return TRect{TopLeft.x, TopLeft.y, TopLeft.x + (R.right - R.left), TopLeft.y + (R.bottom - R.top)};
}

// Inside tells two cases of -1 apart: the pointer on the frame of this level, or outside the
// window altogether. The tracker closes the menu only for a press in the second case.
int TMenuLevelWindow::ItemAt(TPoint Screen, bool& Inside) {
    Inside = false;
    if (!HandleAllocated() || !win::IsWindowVisible(GetHandle())) return -1;
    win::RECT W;
    win::GetWindowRect(GetHandle(), &W);
    Inside = win::PtInRect(&W, Screen) != 0;
    if (!Inside) return -1;
    const TPoint P = ScreenToClient(Screen);
    for (std::size_t I = 0; I < FRects.size(); ++I)
        if (win::PtInRect(&FRects[I], P)) return static_cast<int>(I);
    return -1;
}

void TMenuLevelWindow::SetSelected(int Index) {
    if (FSelected == Index) return;
    const int Old = FSelected;
    FSelected = Index;
    if (!HandleAllocated()) return;
    // Only the row losing the highlight and the one gaining it are repainted. -1 stands for no row
    // and is skipped by the range check. The background is not erased, since PaintItem fills the
    // whole row itself.
    for (int I : {Old, Index})
        if (I >= 0 && I < static_cast<int>(FRects.size())) {
            win::RECT R = FRects[static_cast<std::size_t>(I)];
            win::InvalidateRect(GetHandle(), &R, win::FALSE);
        }
}

// Hidden children do not count, so an item whose children are all hidden gets no arrow and acts as
// a plain command.
bool TMenuLevelWindow::HasSubMenu(int Index) const {
    const TMenuItem* Item = FItems.at(static_cast<std::size_t>(Index));
    for (int I = 0; I < Item->GetCount(); ++I)
        if (Item->GetItem(I)->GetVisible()) return true;
    return false;
}

void TMenuLevelWindow::ShowAt(const TRect& Bounds) {
    HandleNeeded();
    win::SetWindowPos(GetHandle(), win::HWND_TOPMOST, Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                      Bounds.bottom - Bounds.top, win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
    // The window was placed through the system call and not through the control's own properties,
    // so the control has to read its bounds back.
    UpdateBounds();
    // The root window is used again for later openings, and its rows may differ even where its
    // size and position do not.
    win::InvalidateRect(GetHandle(), nullptr, win::FALSE);
}

// The window handle is kept, so the root can be shown again without being recreated.
void TMenuLevelWindow::HideLevel() {
    FSelected = -1;
    if (HandleAllocated())
        win::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0,
                          win::SWP_HIDEWINDOW | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                              win::SWP_NOACTIVATE);
}

// ---- TMenuTracker -------------------------------------------------------------------------

TMenuTracker::TMenuTracker(TPopupMenu& Menu) : FMenu(Menu) {}

// Closing here returns the capture and clears ActiveTracker while the root window still exists.
TMenuTracker::~TMenuTracker() {
    Close();
}

TMenuTracker* TMenuTracker::Active() {
    return ActiveTracker;
}

// A closed menu has no levels, although FRoot lives on for the next opening.
int TMenuTracker::LevelCount() const {
    return FOpen ? 1 + static_cast<int>(FSubLevels.size()) : 0;
}

// Level 0 is the root, and level N is FSubLevels[N - 1].
TMenuLevelWindow* TMenuTracker::Level(int Index) const {
    return Index == 0 ? FRoot.get() : FSubLevels.at(static_cast<std::size_t>(Index - 1)).get();
}

bool TMenuTracker::Selectable(const TMenuItem* Item) {
    return Item->GetEnabled() && !Item->IsLine();
}

bool TMenuTracker::HasVisibleItems(const TMenuItem* Item) {
    for (int I = 0; I < Item->GetCount(); ++I)
        if (Item->GetItem(I)->GetVisible()) return true;
    return false;
}

// Closes whatever is still open, measures, finds a place on the screen, shows the root and takes
// the capture last. If no item is visible, nothing opens.
void TMenuTracker::Open(TPoint At) {
    Close();
    if (!HasVisibleItems(FMenu.GetItems())) return;
    // The window stays (a pick may open the menu again from inside its own
    // handler); its rows are measured anew, as items may have changed.
    if (!FRoot) FRoot = std::make_unique<TMenuLevelWindow>(*this, FMenu.GetItems());
    const TPoint Size = FRoot->Measure();
    int X = At.x;
    if (FMenu.GetAlignment() == paRight)
        X -= Size.x;
    else if (FMenu.GetAlignment() == paCenter)
        X -= Size.x / 2;
    int Y = At.y;
    const int ScreenW = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int ScreenH = win::GetSystemMetrics(win::SM_CYSCREEN);
    // A menu that would leave the screen opens to the other side of the point.
    if (X + Size.x > ScreenW) X = std::min(X, At.x) - (FMenu.GetAlignment() == paLeft ? Size.x : 0);
    // On a screen 768 high, a menu of 100 opened at 700 would end at 800, so it moves up to 600
    // and its lower edge meets the point.
    if (Y + Size.y > ScreenH) Y -= Size.y;
    // Pushes a menu that still sticks out back onto the screen. The inner max keeps the upper
    // bound from dropping below 0, which std::clamp does not allow. A menu larger than the screen
    // therefore starts at 0.
    X = std::clamp(X, 0, std::max(0, ScreenW - Size.x));
    Y = std::clamp(Y, 0, std::max(0, ScreenH - Size.y));
    FRoot->ShowAt(TRect{X, Y, X + Size.x, Y + Size.y});
    FOpen = true;
    ActiveTracker = this;
    // Has to be read before SetCapture replaces it; ReturnCapture gives the capture back to this
    // window.
    FPreviousCapture = win::GetCapture();
    win::SetCapture(FRoot->GetHandle());
}

void TMenuTracker::Close() {
    // HideLevels clears FOpen, so the old state is kept to decide about the capture. After a press
    // outside, the levels are already hidden but the capture is still held, which FSwallowRelease
    // shows.
    const bool WasOpen = FOpen;
    HideLevels();
    if (WasOpen || FSwallowRelease) ReturnCapture();
    FSwallowRelease = false;
}

// Hides the windows but leaves the capture alone. MouseInput needs that to wait for the release,
// and CaptureLost because the capture already belongs to someone else.
void TMenuTracker::HideLevels() {
    if (!FOpen) return;
    // Cleared before any window is hidden, so a nested call returns at once.
    FOpen = false;
    CloseLevelsFrom(1);
    FRoot->HideLevel();
    if (ActiveTracker == this) ActiveTracker = nullptr;
}

void TMenuTracker::ReturnCapture() {
    // The capture is passed on only if the root still holds it. Otherwise it would be taken away
    // from its new owner.
    if (FRoot && FRoot->HandleAllocated() && win::GetCapture() == FRoot->GetHandle()) {
        // Changing the capture sends WM_CAPTURECHANGED to the root during the call itself. The
        // flag makes CaptureLost ignore a change the tracker started.
        FReleasingCapture = true;
        // The capture goes back to whoever held it before the menu opened.
        if (FPreviousCapture && win::IsWindow(FPreviousCapture))
            win::SetCapture(FPreviousCapture);
        else
            win::ReleaseCapture();
        FReleasingCapture = false;
    }
    FPreviousCapture = nullptr;
}

std::vector<TMenuItem*> TMenuTracker::OpenLevels() const {
    std::vector<TMenuItem*> Levels;
    for (int I = 0; I < LevelCount(); ++I)
        Levels.push_back(Level(I)->GetParentItem());
    return Levels;
}

// Gives null for a closed menu, a level that is not open, or a level without a highlight.
TMenuItem* TMenuTracker::SelectedItem(int LevelIndex) const {
    if (LevelIndex < 0 || LevelIndex >= LevelCount()) return nullptr;
    const TMenuLevelWindow* L = Level(LevelIndex);
    const int S = L->GetSelected();
    return S >= 0 ? L->GetItems()[static_cast<std::size_t>(S)] : nullptr;
}

// Searches the open levels only. Hidden items never get into a level's list, so they give no
// rectangle either.
std::optional<TRect> TMenuTracker::ItemScreenRect(const TMenuItem* Item) const {
    for (int I = 0; I < LevelCount(); ++I) {
        const auto& Items = Level(I)->GetItems();
        auto It = std::find(Items.begin(), Items.end(), Item);
        if (It != Items.end()) return Level(I)->ItemScreenRect(static_cast<int>(It - Items.begin()));
    }
    return std::nullopt;
}

int TMenuTracker::NextSelectable(int LevelIndex, int From, int Step) const {
    const auto& Items = Level(LevelIndex)->GetItems();
    const int N = static_cast<int>(Items.size());
    if (N == 0) return -1;
    int I = From;
    for (int Tries = 0; Tries < N; ++Tries) {
        // From = -1 starts at the first row, or at the last when going up. Otherwise the search
        // wraps around: with four rows, 3 going down gives (3 + 1 + 4) % 4 = 0, and 0 going up
        // gives 3. The last of the N tries comes back to From, so a single selectable row keeps
        // the highlight.
        I = I < 0 ? (Step > 0 ? 0 : N - 1) : (I + Step + N) % N;
        if (Selectable(Items[static_cast<std::size_t>(I)])) return I;
    }
    return -1;
}

void TMenuTracker::CloseLevelsFrom(int Index) {
    // Index counts levels, where 1 is the first sub-menu. With levels 1 and 2 open, an Index of 2
    // removes only level 2. The root is never closed here.
    while (static_cast<int>(FSubLevels.size()) >= Index && !FSubLevels.empty()) {
        FSubLevels.back()->HideLevel();
        FSubLevels.pop_back();
    }
}

// Moving the pointer opens a sub-menu without a highlight; keys and clicks ask for its first
// selectable row as well.
void TMenuTracker::OpenSubMenu(int LevelIndex, int ItemIndex, bool SelectFirst) {
    TMenuLevelWindow* Parent = Level(LevelIndex);
    TMenuItem* Item = Parent->GetItems()[static_cast<std::size_t>(ItemIndex)];
    if (!Selectable(Item) || !HasVisibleItems(Item)) return;
    // The sub-menu is already open. Leaving it as it is keeps pointer moves along the row from
    // rebuilding it and closing the levels below it.
    if (LevelIndex + 1 < LevelCount() && Level(LevelIndex + 1)->GetParentItem() == Item) {
        if (SelectFirst && Level(LevelIndex + 1)->GetSelected() < 0)
            Level(LevelIndex + 1)->SetSelected(NextSelectable(LevelIndex + 1, -1, 1));
        return;
    }
    CloseLevelsFrom(LevelIndex + 1);
    auto Sub = std::make_unique<TMenuLevelWindow>(*this, Item);
    const TPoint Size = Sub->Measure();
    const TRect Row = Parent->ItemScreenRect(ItemIndex);
    win::RECT ParentRect;
    win::GetWindowRect(Parent->GetHandle(), &ParentRect);
    const int ScreenW = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int ScreenH = win::GetSystemMetrics(win::SM_CYSCREEN);
    // With the parent from 200 to 300 on a screen 400 wide, a sub-menu of 150 would start at 297
    // and stick out. It goes to the left side instead, at 200 - 150 + 3 = 53.
    int X = ParentRect.right - SubMenuOverlap;
    if (X + Size.x > ScreenW) X = ParentRect.left - Size.x + SubMenuOverlap;
    // The sub-menu starts above the row by the thickness of its own frame, so its first row lines
    // up with the parent's row unless the screen edge pushes it away.
    int Y = std::clamp(Row.top - SubMenuOverlap, 0, std::max(0, ScreenH - Size.y));
    X = std::max(0, X);
    Sub->ShowAt(TRect{X, Y, X + Size.x, Y + Size.y});
    FSubLevels.push_back(std::move(Sub));
    // Only after the push does LevelCount include the new level, which NextSelectable has to look
    // up.
    if (SelectFirst) FSubLevels.back()->SetSelected(NextSelectable(LevelCount() - 1, -1, 1));
}

// Clicks, Return and accelerators meet here. An item with visible children opens them and any
// other is picked; disabled items and separators are ignored.
void TMenuTracker::Activate(int LevelIndex, int ItemIndex) {
    TMenuItem* Item = Level(LevelIndex)->GetItems()[static_cast<std::size_t>(ItemIndex)];
    if (!Selectable(Item)) return;
    Level(LevelIndex)->SetSelected(ItemIndex);
    if (HasVisibleItems(Item))
        OpenSubMenu(LevelIndex, ItemIndex, true);
    else
        Pick(Item);
}

void TMenuTracker::Pick(TMenuItem* Item) {
    // The menu is gone and the capture returned before the handler runs, so the handler can open a
    // window or this menu again.
    Close();
    // Last: the handler may free the menu, and this tracker with it.
    Item->Click();
}

// Returns the level under the pointer, or -1. ItemIndex may be -1 for a valid level as well, when
// the pointer is on its frame.
int TMenuTracker::LevelAt(TPoint Screen, int& ItemIndex) const {
    ItemIndex = -1;
    // The deepest level lies on top where levels overlap.
    for (int I = LevelCount() - 1; I >= 0; --I) {
        bool Inside = false;
        ItemIndex = Level(I)->ItemAt(Screen, Inside);
        if (Inside) return I;
    }
    ItemIndex = -1;
    return -1;
}

void TMenuTracker::MouseInput(UINT Msg, TPoint Screen) {
    const bool Release = Msg == win::WM_LBUTTONUP || Msg == win::WM_RBUTTONUP || Msg == win::WM_MBUTTONUP;
    // Tested before FOpen, because the menu is already hidden while the release is awaited. The
    // release ends the wait and hands the capture back; everything before it is dropped.
    if (FSwallowRelease) {
        if (Release) Close();
        return;
    }
    if (!FOpen) return;
    int Index = -1;
    const int L = LevelAt(Screen, Index);
    const TMenuItem* Item =
        L >= 0 && Index >= 0 ? Level(L)->GetItems()[static_cast<std::size_t>(Index)] : nullptr;
    switch (Msg) {
    case win::WM_MOUSEMOVE:
        if (L < 0) {
            // Off the menu: the innermost level forgets its highlight; the
            // path to it stays.
            Level(LevelCount() - 1)->SetSelected(-1);
            return;
        }
        if (!Item || !Selectable(Item)) {
            // On a frame, a separator or a disabled item the level loses its highlight, and any
            // sub-menu opened from it closes.
            Level(L)->SetSelected(-1);
            CloseLevelsFrom(L + 1);
            return;
        }
        Level(L)->SetSelected(Index);
        if (HasVisibleItems(Item))
            OpenSubMenu(L, Index, false);
        else
            CloseLevelsFrom(L + 1);
        return;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
        // A press inside does nothing yet. The release activates the item, so the user can press
        // on one row, drag and let go on another.
        if (L >= 0) return;
        // A press outside closes the menu and goes no further: the capture
        // stays until its release, which is swallowed as well.
        HideLevels();
        FSwallowRelease = true;
        return;
    default:
        // The middle button activates nothing. Activate may free this tracker through a click
        // handler, so no member may be used after it.
        if (Release && Item && Msg != win::WM_MBUTTONUP) Activate(L, Index);
        return;
    }
}

void TMenuTracker::KeyInput(win::WORD Key) {
    if (!FOpen) return;
    // Keys act on the innermost level only.
    const int L = LevelCount() - 1;
    TMenuLevelWindow* Inner = Level(L);
    const int Current = Inner->GetSelected();
    switch (Key) {
    case win::VK_DOWN: Inner->SetSelected(NextSelectable(L, Current, 1)); return;
    case win::VK_UP: Inner->SetSelected(NextSelectable(L, Current, -1)); return;
    case win::VK_HOME: Inner->SetSelected(NextSelectable(L, -1, 1)); return;
    case win::VK_END: Inner->SetSelected(NextSelectable(L, -1, -1)); return;
    case win::VK_RIGHT:
        // OpenSubMenu returns without effect for an item that has no visible children.
        if (Current >= 0) OpenSubMenu(L, Current, true);
        return;
    case win::VK_LEFT:
        if (L > 0) CloseLevelsFrom(L);
        return;
    case win::VK_RETURN:
        if (Current >= 0) Activate(L, Current);
        return;
    case win::VK_ESCAPE:
        // Escape closes one level at a time, and at the root the whole menu.
        if (L > 0)
            CloseLevelsFrom(L);
        else
            Close();
        return;
    default: break;
    }
    // The virtual-key codes of letters and digits equal their ASCII characters, so Key can be
    // compared with the hot key directly.
    if (!((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) return;
    // An accelerator letter: the only item that has it is activated; among
    // several, the highlight moves to the next of them.
    std::vector<int> Matches;
    const auto& Items = Inner->GetItems();
    for (std::size_t I = 0; I < Items.size(); ++I)
        if (Selectable(Items[I]) && GetHotkey(Items[I]->GetCaption()) == static_cast<char32_t>(Key))
            Matches.push_back(static_cast<int>(I));
    if (Matches.size() == 1) {
        Activate(L, Matches.front());
    } else if (!Matches.empty()) {
        // Matches is in ascending order, as upper_bound requires. With matches 1, 4 and 6, a
        // highlight on 4 moves to 6, and one on 6 wraps around to 1. With no highlight, Current is
        // -1 and the first match is taken.
        auto Next = std::upper_bound(Matches.begin(), Matches.end(), Current);
        Inner->SetSelected(Next == Matches.end() ? Matches.front() : *Next);
    }
}

// Reacts to the capture going elsewhere. Changes made by ReturnCapture are ignored, and so is the
// capture going to the root itself.
void TMenuTracker::CaptureLost(win::HWND NewCapture) {
    if (FReleasingCapture) return;
    if (FRoot && FRoot->HandleAllocated() && NewCapture == FRoot->GetHandle()) return;
    // Whoever took the capture keeps it: the menu just goes.
    FSwallowRelease = false;
    // Forgotten, so that no later ReturnCapture hands the capture to a window from this opening.
    // HideLevels is called instead of Close, because Close would go on to deal with the capture.
    FPreviousCapture = nullptr;
    HideLevels();
}

} // namespace vcl::detail
