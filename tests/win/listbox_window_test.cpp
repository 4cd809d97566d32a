// SPDX-License-Identifier: MIT
// The LISTBOX window class: rows under the pointer, owner drawing with the
// right state, the scroll bar's parts, selection with the mouse held and by
// keys, through the headless backend.
#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace win;

namespace {

// One WM_DRAWITEM request as the owner received it. OwnerProc copies the fields out because the
// DRAWITEMSTRUCT is valid just while the message is being handled, and the tests look at it
// afterwards.
struct TDraw {
    UINT Item;
    UINT State;
    RECT Rect;
    HWND From;
};

// OwnerProc is a plain function without access to the fixture object, so what it records and what
// it answers with live in these variables. SetUp puts them back to their defaults, which keeps one
// test's records out of the next.
std::vector<TDraw> Draws;
std::vector<WORD> Notes; // LBN_* codes
std::vector<UINT> Measured;
int MeasureBase = 14;
int MeasureStep = 0;        // variable rows: base + index * step
HBRUSH ListBrush = nullptr; // the owner's answer to WM_CTLCOLORLISTBOX

// Plays the program that owns the list: it records notifications, paint requests and measure
// requests, and answers them from the variables above. The default case matters, since creation,
// activation and focus of the owner depend on DefWindowProc.
LRESULT OwnerProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_COMMAND: Notes.push_back(HIWORD(WParam)); return 0;
    case WM_CTLCOLORLISTBOX: return reinterpret_cast<LRESULT>(ListBrush);
    case WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        EXPECT_EQ(d->CtlType, ODT_LISTBOX);
        EXPECT_EQ(d->itemAction, ODA_DRAWENTIRE);
        // The entry is stored in the order the requests arrive, so Draws[2] is item 2 when the
        // paint starts at row 0, while front() and back() give the first and last row painted.
        Draws.push_back({d->itemID, d->itemState, d->rcItem, d->hwndItem});
        FillRect(d->hDC, &d->rcItem, GetSysColorBrush(COLOR_WINDOW));
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
        Measured.push_back(m->itemID);
        // With base 10 and step 2, items 0 to 3 come out 10, 12, 14 and 16 high. With the default
        // step of 0 each index gets the same height.
        m->itemHeight = static_cast<UINT>(MeasureBase + static_cast<int>(m->itemID) * MeasureStep);
        return TRUE;
    }
    default: return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

class ListBoxWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowSystem();
        WNDCLASS cls;
        if (!GetClassInfo(nullptr, "ListTestOwner", &cls)) {
            cls = WNDCLASS{};
            cls.lpfnWndProc = OwnerProc;
            cls.lpszClassName = "ListTestOwner";
            ASSERT_NE(RegisterClass(&cls), 0);
        }
        Draws.clear();
        Notes.clear();
        Measured.clear();
        MeasureBase = 14;
        MeasureStep = 0;
        ListBrush = nullptr;
        Owner = CreateWindowEx(0, "ListTestOwner", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
        ASSERT_TRUE(Owner);
        SetActiveWindow(Owner);
        SetFocus(Owner);
    }
    void TearDown() override { ResetWindowSystem(); }

    // Makes a visible child list 200 wide at (10, 10) in the owner and fills it with "item 0",
    // "item 1" and so on. An owner-drawn list asks for its row heights during this call, so
    // MeasureBase and MeasureStep must be set beforehand.
    HWND MakeList(DWORD Style, int Items, int Height) {
        HWND l = CreateWindowEx(0, LISTBOX_CLASS, "", WS_CHILD | WS_VISIBLE | Style, 10, 10, 200, Height,
                                Owner, reinterpret_cast<HMENU>(std::uintptr_t{3}), nullptr, nullptr);
        EXPECT_TRUE(l);
        for (int i = 0; i < Items; ++i) {
            // The string has to stay alive until SendMessage returns, which is why it is a named
            // variable and not a temporary inside a posted call.
            const std::string s = "item " + std::to_string(i);
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        }
        // Works off the pending paints, so that a test starts from a settled list and sees in
        // Draws what it caused itself after clearing.
        PumpMessages();
        return l;
    }
    static int RowHeight(HWND List) { return static_cast<int>(SendMessage(List, LB_GETITEMHEIGHT, 0, 0)); }
    static int Top(HWND List) { return static_cast<int>(SendMessage(List, LB_GETTOPINDEX, 0, 0)); }
    static int Cur(HWND List) { return static_cast<int>(SendMessage(List, LB_GETCURSEL, 0, 0)); }
    // Screen point in the middle of a row.
    static POINT RowPoint(HWND List, int Index) {
        // LB_GETITEMRECT answers in client coordinates while the headless pointer works in screen
        // coordinates, hence the conversion. Index must name an item, and its row must be in view
        // for the pointer to land on it.
        RECT r;
        SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(List, &p);
        return p;
    }
    // A screen point of the scroll bar, Y in window coordinates of the list.
    static POINT BarPoint(HWND List, int Y) {
        // The bar lies outside the client area, so the point is taken from the window rectangle.
        // Eight pixels in from the right edge is the middle of a bar 16 wide.
        RECT wr;
        GetWindowRect(List, &wr);
        return {wr.right - 8, wr.top + Y};
    }
    // The item under a client point as the class library reads it: -1 outside
    // the client area, the count below the last row.
    static int ItemAtPos(HWND List, POINT P) {
        RECT client;
        GetClientRect(List, &client);
        // PtInRect leaves out the right and bottom edges, so in a client area 200 wide x = 200 is
        // already outside and gives -1.
        if (!PtInRect(&client, P)) return -1;
        const int count = static_cast<int>(SendMessage(List, LB_GETCOUNT, 0, 0));
        // The search begins at the top index because rows scrolled off above cannot contain a
        // client point. If no row matches, the point is in the blank space below and the loop
        // falls through to the count.
        for (int i = Top(List); i < count; ++i) {
            RECT r;
            SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            if (PtInRect(&r, P)) return i;
        }
        return count;
    }

    HWND Owner = nullptr;
};

// Compares two ways of asking for the row under a point. ItemAtPos tells "no row" apart by -1 or
// the count, while LB_ITEMFROMPOINT names the nearest row in the low word and sets the high word
// to 1 when the point is outside.
TEST_F(ListBoxWindow, ItemUnderAPoint) {
    HWND list = MakeList(WS_VSCROLL, 3, 100);
    // The row height depends on the default font, so the points in the table are derived from it
    // and not written as fixed pixels.
    const int h = RowHeight(list);
    struct TRow {
        const char* Name;
        POINT P;
        int AtPos;
        int FromPoint;
        int Outside;
    };
    const TRow rows[] = {
        {"first row", {5, 1}, 0, 0, 0},
        {"last row", {5, 3 * h - 1}, 2, 2, 0},
        {"below the last row", {5, 3 * h + 2}, 3, 2, 1},
        {"left of the client area", {-1, 1}, -1, 0, 1},
        {"right of the client area", {200, 1}, -1, 0, 1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ItemAtPos(list, row.P), row.AtPos) << row.Name;
        const LRESULT hit = SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(row.P.x, row.P.y));
        EXPECT_EQ(LOWORD(hit), row.FromPoint) << row.Name;
        EXPECT_EQ(HIWORD(hit), row.Outside) << row.Name;
    }
    // Scrolled: rows count from the top index.
    HWND longList = MakeList(WS_VSCROLL, 30, 8 * h);
    // Thirty rows with eight in view allow a top index up to 22, so 5 is taken as it is and not
    // clamped.
    SendMessage(longList, LB_SETTOPINDEX, 5, 0);
    EXPECT_EQ(ItemAtPos(longList, {5, 1}), 5);
    // The window is 200 wide but the bar takes the last 16, so x = 195 is inside the window and
    // past the client edge at 184.
    EXPECT_EQ(ItemAtPos(longList, {195, 1}), -1) << "on the scroll bar";
}

TEST_F(ListBoxWindow, StandardRowsTakeTheirHeightFromTheFont) {
    // A negative height asks for the size of the characters without the internal leading, which is
    // why a font of 11 can need a row of 13.
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Liberation Sans");
    HWND list = MakeList(0, 0, 100);
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(RowHeight(list), 13);
    // Row 0 answers in an empty list too, so its height can be read.
    RECT r;
    EXPECT_NE(SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    EXPECT_EQ(r.bottom - r.top, 13);
    // Row 0 is the one exception in an empty list; index 1 is refused as usual.
    EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    // The list still refers to the font, so it is destroyed before the font is deleted.
    DestroyWindow(list);
    DeleteObject(font);
}

TEST_F(ListBoxWindow, StandardRowsAndTheScrollBarInPixels) {
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // Set before the list exists, because MakeList already pumps messages and the first paint asks
    // the owner for its brush.
    ListBrush = yellow;
    HWND list = MakeList(WS_VSCROLL, 20, 100);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // The pixels below are read from what has been painted, so the repaint after the selection
    // change must run first.
    PumpMessages();
    const int h = RowHeight(list);
    RECT client;
    GetClientRect(list, &client);
    ASSERT_EQ(client.right, 184);
    // x = 180 is just inside the client edge at 184 and clear of the short item text, so it shows
    // the row's background. Halfway down the first row is h / 2, and one row further is h + h / 2.
    EXPECT_EQ(GetWindowPixel(list, 180, h / 2), RGB(255, 255, 0)) << "a row in the owner's colour";
    EXPECT_EQ(GetWindowPixel(list, 180, h + h / 2), GetSysColor(COLOR_HIGHLIGHT)) << "the selected row";
    // The up arrow: a raised button with a black triangle, apex up.
    EXPECT_EQ(GetWindowPixel(list, 184, 0), GetSysColor(COLOR_3DLIGHT));
    // The arrow button covers x 184 to 199 and y 0 to 15; this is its bottom right corner, where
    // the dark edge of the raised frame runs.
    EXPECT_EQ(GetWindowPixel(list, 199, 15), GetSysColor(COLOR_3DDKSHADOW));
    // The triangle's tip is one pixel wide at column 7 of the button, so column 6 on the same line
    // is still button face. Three lines lower it has grown by three on each side, to columns 4 and
    // 10.
    EXPECT_EQ(GetWindowPixel(list, 184 + 7, 6), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(GetWindowPixel(list, 184 + 6, 6), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetWindowPixel(list, 184 + 4, 9), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(GetWindowPixel(list, 184 + 10, 9), GetSysColor(COLOR_BTNTEXT));
    // Few rows again: the bar goes and the rows take the whole width.
    for (int i = 19; i >= 3; --i)
        SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    PumpMessages();
    // Deleting from 19 down to 3 leaves rows 0 to 2, and working from the end keeps the remaining
    // indexes and the selection on row 1 valid.
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(GetWindowPixel(list, 195, h + h / 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(GetWindowPixel(list, 195, 99), RGB(255, 255, 0)) << "below the rows";
    // As long as the list exists a paint could be answered with this brush, so the window goes
    // first.
    DestroyWindow(list);
    DeleteObject(yellow);
}

// Covers a list taken out of its parent, as a drop-down does: it has no parent any more, yet its
// draw requests must still reach the window it was created in.
TEST_F(ListBoxWindow, OwnerDrawRequestsCarryTheStateAndReachTheOriginalOwner) {
    HWND list = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 5, 100);
    EXPECT_EQ(RowHeight(list), 14) << "the height the owner measured";
    SendMessage(list, LB_SETCURSEL, 2, 0);
    // Out of its parent, as a floating pop-up, and painted as focused while
    // the keyboard focus stays with the owner.
    SetParent(list, nullptr);
    // The procedure is called directly with WM_SETFOCUS, so the list takes itself for focused and
    // paints that way, while SetFocus is never involved and GetFocus still names the owner.
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(list, GWLP_WNDPROC));
    CallWindowProc(proc, list, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(GetFocus(), Owner);
    Draws.clear();
    InvalidateRect(list, nullptr, TRUE);
    // UpdateWindow paints before it returns, so Draws is complete on the next line without pumping
    // messages.
    UpdateWindow(list);
    // Five rows of 14 take 70 of the 100 pixels, so each of them is in view and requested once.
    ASSERT_EQ(Draws.size(), 5u);
    for (const auto& d : Draws) {
        // Item 2 must carry both the selected and the focus state. Its rectangle runs from 28 to
        // 42, over the full width of 200 because there is no bar.
        const UINT expected = d.Item == 2 ? (ODS_SELECTED | ODS_FOCUS) : 0;
        EXPECT_EQ(d.State, expected) << d.Item;
        EXPECT_EQ(d.Rect,
                  (RECT{0, 14 * static_cast<LONG>(d.Item), 200, 14 * static_cast<LONG>(d.Item) + 14}));
        EXPECT_EQ(d.From, list);
    }
    CallWindowProc(proc, list, WM_KILLFOCUS, 0, 0);
    Draws.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    ASSERT_EQ(Draws.size(), 5u);
    // Losing the focus takes away ODS_FOCUS and nothing else; the row stays selected.
    EXPECT_EQ(Draws[2].State, UINT{ODS_SELECTED});
}

TEST_F(ListBoxWindow, VariableRowsAreMeasuredOneByOne) {
    // Both values are set before MakeList, as the rows are measured while they are being added.
    MeasureBase = 10;
    MeasureStep = 2;
    HWND list = MakeList(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 4, 100);
    // One request for each item, in the order of adding, and none repeated later by painting.
    EXPECT_EQ(Measured, (std::vector<UINT>{0, 1, 2, 3}));
    int y = 0;
    for (int i = 0; i < 4; ++i) {
        RECT r;
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.top, y) << i;
        EXPECT_EQ(r.bottom - r.top, 10 + 2 * i) << i;
        EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0), 10 + 2 * i);
        // The next row must start where this one ends: the tops are 0, 10, 22 and 36 for heights
        // of 10, 12, 14 and 16.
        y = r.bottom;
    }
}

TEST_F(ListBoxWindow, ScrollBarShowsWhenTheRowsDoNotFitAndItsPartsWork) {
    // This list serves to find out the row height. The lists after it are then made exactly eight
    // rows high, which puts the test on the boundary between fitting and scrolling.
    HWND few = MakeList(WS_VSCROLL, 8, 8 * 14);
    const int h = RowHeight(few);
    DestroyWindow(few);
    HWND exact = MakeList(WS_VSCROLL, 8, 8 * h);
    RECT client;
    GetClientRect(exact, &client);
    EXPECT_EQ(client.right, 200) << "eight rows fit eight rows: no bar";

    // LBS_NOTIFY is on so that an empty Notes later proves that scrolling sends nothing. With 20
    // rows and 8 in view the top index runs from 0 to 12.
    HWND list = MakeList(WS_VSCROLL | LBS_NOTIFY, 20, 8 * h);
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    const POINT onBar = BarPoint(list, 40);
    EXPECT_EQ(SendMessage(list, WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y)), HTVSCROLL);

    struct TRow {
        const char* Name;
        int Y; // in the list's window coordinates
        int Top;
    };
    const int H = 8 * h;
    // The rows build on one another, each starting from the top index the one before left: one
    // line down to 1, a page of eight to 9, a line up to 8, a page up to 0. Y = 17 is just below
    // the up arrow and H - 20 just above the down arrow, so both hit the track.
    const TRow rows[] = {
        {"down arrow", H - 3, 1},
        {"page below the thumb", H - 20, 9},
        {"up arrow", 3, 8},
        {"page above the thumb", 17, 0},
    };
    for (const auto& row : rows) {
        const POINT p = BarPoint(list, row.Y);
        headless::AdvanceTime(1000); // no double clicks
        headless::Click(p.x, p.y);
        EXPECT_EQ(Top(list), row.Top) << row.Name;
    }
    EXPECT_TRUE(Notes.empty()) << "scrolling is no selection";

    // Holding an arrow repeats: at once, after 400 ms, then every 50 ms.
    const POINT down = BarPoint(list, H - 3);
    // The bar is at the top again after the table, so the count of repeats can be read straight
    // from the top index.
    headless::MovePointer(down.x, down.y);
    headless::ButtonDown();
    EXPECT_EQ(GetCapture(), list);
    // Half a second gives four steps: one at the press, then at 400, 450 and 500 ms.
    headless::AdvanceTime(500);
    EXPECT_EQ(Top(list), 4);
    headless::ButtonUp();
    EXPECT_EQ(GetCapture(), nullptr);
    // Time goes on after the release to show that the repeat timer has stopped.
    headless::AdvanceTime(500);
    EXPECT_EQ(Top(list), 4);

    // Dragging the thumb to the bottom shows the last page.
    const POINT thumb = BarPoint(list, 16 + 20);
    headless::AdvanceTime(1000);
    headless::MovePointer(thumb.x, thumb.y);
    headless::ButtonDown();
    // The pointer goes far past the end of the bar. The capture keeps the drag alive out there and
    // the position is clamped to 12, then to 0 on the way back.
    headless::MovePointer(thumb.x, thumb.y + 500);
    EXPECT_EQ(Top(list), 12);
    headless::MovePointer(thumb.x, thumb.y - 500);
    EXPECT_EQ(Top(list), 0);
    headless::ButtonUp();

    // The wheel follows the focus, so the list needs it first. One notch then moves three rows.
    SetFocus(list);
    headless::Wheel(-WHEEL_DELTA);
    EXPECT_EQ(Top(list), 3);
    headless::Wheel(WHEEL_DELTA);
    EXPECT_EQ(Top(list), 0);
}

TEST_F(ListBoxWindow, SelectionFollowsThePointerWhileTheButtonIsHeld) {
    HWND list = MakeList(WS_VSCROLL | LBS_NOTIFY, 20, 8 * 16);
    const int h = RowHeight(list);
    // The height was a guess made before the row height was known. Resizing to eight whole rows
    // makes the scroll positions below exact.
    SetWindowPos(list, nullptr, 0, 0, 200, 8 * h, SWP_NOMOVE | SWP_NOZORDER);
    const POINT one = RowPoint(list, 1);
    headless::MovePointer(one.x, one.y);
    // The press alone does three things: it selects the row, takes the capture and takes the
    // focus. The release is not needed for the selection.
    headless::ButtonDown();
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), list) << "a list in a form takes the focus";
    EXPECT_EQ(Cur(list), 1);
    const POINT three = RowPoint(list, 3);
    headless::MovePointer(three.x, three.y);
    EXPECT_EQ(Cur(list), 3);
    // Below the list it scrolls a row at a time while the button stays down.
    headless::MovePointer(three.x, three.y + 8 * h);
    // Rows 0 to 7 were in view, so leaving at the bottom selects row 8 and scrolls by one at once.
    // Each further 50 ms adds another row, even though the pointer stands still.
    EXPECT_EQ(Cur(list), 8);
    EXPECT_EQ(Top(list), 1);
    headless::AdvanceTime(50);
    EXPECT_EQ(Cur(list), 9);
    EXPECT_EQ(Top(list), 2);
    headless::ButtonUp();
    EXPECT_EQ(GetCapture(), nullptr);
    headless::AdvanceTime(500);
    EXPECT_EQ(Cur(list), 9);
    // In order: row 1 selected, focus gained, then rows 3, 8 and 9. The press reports its
    // selection before the focus arrives.
    EXPECT_EQ(Notes,
              (std::vector<WORD>{LBN_SELCHANGE, LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    // The program's selection is no notification.
    Notes.clear();
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // An index that names no item is answered with LB_ERR and also clears the selection, so row 0
    // does not stay current.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 99, 0), LB_ERR);
    EXPECT_EQ(Cur(list), -1);
    EXPECT_TRUE(Notes.empty());
}

TEST_F(ListBoxWindow, FloatingListLeavesTheFocusAlone) {
    HWND list = MakeList(LBS_NOTIFY, 5, 100);
    SetParent(list, nullptr);
    // Taken after SetParent, since the list's position now counts from the desktop and an earlier
    // screen point would no longer be on the row.
    const POINT two = RowPoint(list, 2);
    headless::Click(two.x, two.y);
    EXPECT_EQ(Cur(list), 2);
    // The same click gives a child list the focus; here the owner must keep it, as an edit field
    // does while its drop-down is open.
    EXPECT_EQ(GetFocus(), Owner);
    EXPECT_EQ(Notes, (std::vector<WORD>{LBN_SELCHANGE})) << "still told to the original owner";
}

TEST_F(ListBoxWindow, KeysMoveTheSelection) {
    HWND list = MakeList(WS_VSCROLL | LBS_NOTIFY, 20, 8 * 16);
    const int h = RowHeight(list);
    SetWindowPos(list, nullptr, 0, 0, 200, 8 * h, SWP_NOMOVE | SWP_NOZORDER);
    SetFocus(list);
    struct TRow {
        WORD Key;
        int Cur;
        int Top;
    };
    // Nothing is selected at first, so the first Down selects row 0. Page Down goes to the last
    // row in view, 7, and then on to 14 with 7 as the new top; Page Up mirrors this. Up from 19 to
    // 18 stays inside rows 12 to 19, so the top does not move.
    const TRow rows[] = {
        {VK_DOWN, 0, 0}, {VK_DOWN, 1, 0},  {VK_END, 19, 12}, {VK_UP, 18, 12},  {VK_HOME, 0, 0},
        {VK_NEXT, 7, 0}, {VK_NEXT, 14, 7}, {VK_PRIOR, 7, 7}, {VK_PRIOR, 0, 0},
    };
    for (const auto& row : rows) {
        headless::Key(row.Key);
        EXPECT_EQ(Cur(list), row.Cur) << row.Key;
        EXPECT_EQ(Top(list), row.Top) << row.Key;
    }
}

TEST_F(ListBoxWindow, PaintsOnlyTheRowsInView) {
    // Created empty and eight rows of 14 high, so that the rows can be added with drawing switched
    // off.
    HWND list = MakeList(WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 8 * 14);
    // Without this the ten thousand additions could each cause a repaint. It has to be switched on
    // again before the paint that is measured.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 10000; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    SendMessage(list, LB_SETTOPINDEX, 5000, 0);
    // Cleared after the scroll and right before UpdateWindow, so the count covers this one paint:
    // rows 5000 to 5007 and none of the others.
    Draws.clear();
    UpdateWindow(list);
    ASSERT_EQ(Draws.size(), 8u);
    EXPECT_EQ(Draws.front().Item, 5000u);
    EXPECT_EQ(Draws.back().Item, 5007u);
}

} // namespace
