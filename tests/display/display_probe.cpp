// SPDX-License-Identifier: MIT
// The display test's own small form, made of plain windows: a number edit with
// an up and down button pair that steps it (beeping at its limits), and a text
// edit with a drop button that opens a pop-up list in screen coordinates, which
// holds the capture while open and puts the chosen entry into the edit. It runs
// on whichever backend is chosen and takes part in display-test sessions.
//
// Client layout (the form's frame and caption come on top when the window
// system draws them): number edit 10,10 100x21; up 112,10 16x10; down
// 112,21 16x10; text edit 10,50 150x21; drop button 160,50 18x21; the list
// below the text edit, three 16-pixel entries; a button at 190,10 40x21 runs
// a modal dialog with an edit of its own until the dialog is closed.
#include "testing/DisplaySession.h"
#include "win/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace win;

constexpr int IdNumber = 101, IdUp = 102, IdDown = 103, IdText = 104, IdDrop = 105, IdDialog = 106;
constexpr int MaxValue = 5;
constexpr int EntryHeight = 16;
const char* const Entries[] = {"first", "second", "third"};
constexpr int EntryCount = 3;

HWND Form = nullptr, NumberEdit = nullptr, TextEdit = nullptr, List = nullptr;
int HotEntry = -1;

// ---- Push buttons: pressed while held, a command to the parent on release inside ----

struct TButtonState {
    bool Pressed = false;
    bool Inside = false;
};

std::map<HWND, TButtonState> Buttons;

LRESULT ButtonProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TButtonState* state = &Buttons[Wnd];
    switch (Msg) {
    case WM_NCDESTROY: Buttons.erase(Wnd); return 0;
    case WM_LBUTTONDOWN:
        // The number edit takes the focus, as a spin pair gives it to its edit.
        if (GetWindowLongPtr(Wnd, GWLP_ID) != IdDrop) SetFocus(NumberEdit);
        state->Pressed = state->Inside = true;
        SetCapture(Wnd);
        InvalidateRect(Wnd, nullptr, FALSE);
        return 0;
    case WM_MOUSEMOVE:
        if (state->Pressed) {
            RECT r;
            GetClientRect(Wnd, &r);
            POINT p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
            bool inside = p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
            if (inside != state->Inside) {
                state->Inside = inside;
                InvalidateRect(Wnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->Pressed) {
            bool fire = state->Inside;
            state->Pressed = false;
            ReleaseCapture();
            InvalidateRect(Wnd, nullptr, FALSE);
            if (fire)
                SendMessage(GetParent(Wnd), WM_COMMAND, static_cast<WPARAM>(GetWindowLongPtr(Wnd, GWLP_ID)),
                            0);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        RECT r;
        GetClientRect(Wnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        bool down = state->Pressed && state->Inside;
        RECT edge = r;
        DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // A small triangle pointing the way the button steps.
        int id = static_cast<int>(GetWindowLongPtr(Wnd, GWLP_ID));
        if (id == IdDialog) {
            EndPaint(Wnd, &ps);
            return 0;
        }
        int cx = (r.right - 1) / 2 + (down ? 1 : 0), cy = r.bottom / 2 + (down ? 1 : 0);
        for (int k = 0; k < 3; ++k) {
            int y = id == IdUp ? cy - 1 + k : cy + 1 - k;
            RECT line{cx - k, y, cx + k + 1, y + 1};
            FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
        }
        EndPaint(Wnd, &ps);
        return 0;
    }
    default: return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

// ---- The drop-down list ----------------------------------------------------------------

void CloseList() {
    if (!List || !IsWindowVisible(List)) return;
    ShowWindow(List, SW_HIDE);
    if (GetCapture() == List) ReleaseCapture();
}

void OpenList() {
    RECT edit;
    GetWindowRect(TextEdit, &edit);
    HotEntry = -1;
    SetWindowPos(List, HWND_TOPMOST, edit.left, edit.bottom, 168, EntryCount * EntryHeight + 2,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture(List);
}

int EntryAt(LPARAM LParam) {
    POINT p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
    RECT r;
    GetClientRect(List, &r);
    if (p.x < 0 || p.y < 0 || p.x >= r.right || p.y >= r.bottom) return -1;
    return p.y / EntryHeight < EntryCount ? p.y / EntryHeight : -1;
}

LRESULT ListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_MOUSEMOVE:
        if (int entry = EntryAt(LParam); entry != HotEntry && entry >= 0) {
            HotEntry = entry;
            InvalidateRect(Wnd, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (EntryAt(LParam) < 0) CloseList(); // a press outside closes it, as a drop-down does
        return 0;
    case WM_LBUTTONUP:
        if (int entry = EntryAt(LParam); entry >= 0) {
            SetWindowText(TextEdit, Entries[entry]);
            CloseList();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(LParam) != Wnd && IsWindowVisible(Wnd)) ShowWindow(Wnd, SW_HIDE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd, &ps);
        RECT r;
        GetClientRect(Wnd, &r);
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        for (int i = 0; i < EntryCount; ++i) {
            RECT item{0, i * EntryHeight, r.right, (i + 1) * EntryHeight};
            bool hot = i == HotEntry;
            FillRect(dc, &item, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT text{item.left + 3, item.top, item.right, item.bottom};
            DrawText(dc, Entries[i], -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        EndPaint(Wnd, &ps);
        return 0;
    }
    default: return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

// ---- The modal dialog ------------------------------------------------------------------------

HWND Child(const char* Class, const char* Text, DWORD Style, int Id, int X, int Y, int W, int H, HWND Parent);

// Runs the dialog as a modal form does: the form takes no input meanwhile, and
// a loop of its own runs until the dialog is gone.
void RunDialog() {
    HWND dialog = CreateWindowEx(0, "probedialog", "Probe dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 140,
                                 110, 180, 90, Form, nullptr, nullptr, nullptr);
    HWND edit = Child("EDIT", "", WS_BORDER, IdText, 10, 10, 150, 21, dialog);
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    EnableWindow(Form, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(edit);
    MSG m;
    int r = 1;
    while (IsWindow(dialog) && (r = GetMessage(&m, nullptr, 0, 0)) > 0) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    if (r == 0) PostQuitMessage(static_cast<int>(m.wParam)); // the outer loop ends too
    EnableWindow(Form, TRUE);
    SetActiveWindow(Form);
    if (IsWindow(dialog)) DestroyWindow(dialog);
}

// ---- The form ------------------------------------------------------------------------------

void Step(int By) {
    int value = std::atoi(GetWindowTextString(NumberEdit).c_str()) + By;
    if (value < 0 || value > MaxValue) {
        MessageBeep(MB_OK);
        value = value < 0 ? 0 : MaxValue;
    }
    SetWindowText(NumberEdit, std::to_string(value).c_str());
}

LRESULT FormProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_COMMAND:
        switch (LOWORD(WParam)) {
        case IdUp: Step(1); break;
        case IdDown: Step(-1); break;
        case IdDrop:
            if (IsWindowVisible(List))
                CloseList();
            else
                OpenList();
            break;
        case IdDialog: RunDialog(); break;
        default: break;
        }
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

void Register(const char* Name, WNDPROC Proc, UINT Style, int Background) {
    WNDCLASS c;
    c.style = Style;
    c.lpfnWndProc = Proc;
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(Background + 1));
    c.lpszClassName = Name;
    RegisterClass(&c);
}

HWND Child(const char* Class, const char* Text, DWORD Style, int Id, int X, int Y, int W, int H,
           HWND Parent) {
    return CreateWindowEx(0, Class, Text, WS_CHILD | WS_VISIBLE | Style, X, Y, W, H, Parent,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(Id)), nullptr, nullptr);
}

} // namespace

int main() {
    Register("probeform", FormProc, 0, COLOR_BTNFACE);
    Register("probebutton", ButtonProc, 0, COLOR_BTNFACE);
    Register("probelist", ListProc, 0, COLOR_WINDOW);
    Register("probedialog", DefWindowProc, 0, COLOR_BTNFACE);

    Form = CreateWindowEx(0, "probeform", "Display probe",
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 100, 80, 260, 160,
                          nullptr, nullptr, nullptr, nullptr);
    if (!Form) {
        std::fprintf(stderr, "display_probe: cannot make the form\n");
        return 1;
    }
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    NumberEdit = Child("EDIT", "0", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, IdNumber, 10, 10, 100, 21, Form);
    Child("probebutton", "", 0, IdUp, 112, 10, 16, 10, Form);
    Child("probebutton", "", 0, IdDown, 112, 21, 16, 10, Form);
    TextEdit = Child("EDIT", "first", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, IdText, 10, 50, 150, 21, Form);
    Child("probebutton", "", 0, IdDrop, 160, 50, 18, 21, Form);
    Child("probebutton", "", 0, IdDialog, 190, 10, 40, 21, Form);
    SendMessage(NumberEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SendMessage(TextEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    List = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "probelist", "", WS_POPUP | WS_BORDER, 0, 0, 168,
                          EntryCount * EntryHeight + 2, Form, nullptr, nullptr, nullptr);

    std::string error;
    if (!StartDisplaySession(&error)) {
        std::fprintf(stderr, "display_probe: %s\n", error.c_str());
        return 2;
    }
    ShowWindow(Form, SW_SHOW);
    SetFocus(NumberEdit);

    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}
