// SPDX-License-Identifier: MIT
// Window classes, creation and destruction, window data and the window tree.
#include "win/Gdi.h"
#include "win/user/WindowInternal.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win {

// Registers window classes, builds and tears down windows, and answers questions about their data
// and their place in the tree. Classes are found by lower-cased name and windows by handle, all in
// State(). Links between windows are handles looked up when needed, so a dead one is found missing
// instead of dangling. CreateWindowEx links a window in before its first message, and
// DestroyWindow erases it only after its last, so handlers can use the handle throughout. Code
// that needs the object across a message holds it through this function.
std::shared_ptr<TWnd> HoldWnd(HWND Wnd) {
    std::shared_ptr<TWnd> w = State().Windows.FindShared(FromHwnd(Wnd));
    return w && w->Alive ? w : nullptr;
}

namespace {

// Class names match without regard to case: "Button" and "BUTTON" share one key. A null name gives
// the empty key, under which AddClass registers nothing.
std::string ClassKey(const char* Name) {
    std::string key = Name ? Name : "";
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

ATOM AddClass(TWndClass Class) {
    if (Class.Name.empty() || !Class.Proc) return 0;
    auto& classes = State().Classes;
    std::string key = ClassKey(Class.Name.c_str());
    // The first registration stands; a second one under the same name gets 0.
    if (classes.count(key)) return 0;
    classes[key] = std::make_shared<TWndClass>(std::move(Class));
    // Atoms only need to be non-zero and distinct.
    return static_cast<ATOM>(0xC000 + classes.size());
}

// Windows without a parent window, topmost ones first.
void SortTopLevelBands() {
    auto& tops = State().TopLevels;
    // Handles enter at the front of the list, so this moves a new normal window below the topmost
    // ones without disturbing the order within either group.
    std::stable_partition(tops.begin(), tops.end(), [](HWND h) {
        TWnd* w = FindWnd(h);
        return w && (w->ExStyle & WS_EX_TOPMOST);
    });
}

THwndList& SiblingList(TWnd& W) {
    if (TWnd* p = FindWnd(W.Parent)) return p->Children;
    return State().TopLevels;
}

void Unlink(TWnd& W) {
    // Children going with their parent leave its list together once they
    // are gone, rather than one search and shift each.
    if (const TWnd* p = FindWnd(W.Parent); p && p->Destroying) {
        // The list is left with the dead handle in it; DestroyWindow for the parent sweeps it.
        GeometryChanged();
        return;
    }
    auto& list = SiblingList(W);
    // A handle is in the list once; the search stops there.
    if (auto it = std::find(list.begin(), list.end(), W.Handle); it != list.end()) list.erase(it);
    GeometryChanged();
}

void AttachSurface(TWnd& W) {
    // Windows without a parent own a surface, so this runs when one is created and when SetParent
    // detaches a child.
    const SIZE size = SurfaceSizeFor(W);
    W.Surface = std::make_unique<TSurface>(size.cx, size.cy, PixelFromColor(GetSysColor(COLOR_BTNFACE)));
    W.BackendKnows = false;
    SyncBackendWindow(W);
}

} // namespace

// ---- Classes --------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* Class) {
    if (!Class || !Class->lpszClassName) return 0;
    return AddClass({Class->lpszClassName, Class->style, Class->lpfnWndProc, Class->hInstance, Class->hIcon,
                     Class->hCursor, Class->hbrBackground, Class->cbClsExtra, Class->cbWndExtra});
}

BOOL UnregisterClass(const char* ClassName, HINSTANCE) {
    // Windows of the class keep their shared copy, as the platform refuses to
    // unregister a class in use; here they simply outlive the name.
    return State().Classes.erase(ClassKey(ClassName)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, const char* ClassName, WNDCLASS* Out) {
    Backend(); // starting the window system registers the built-in classes
    auto& classes = State().Classes;
    auto it = classes.find(ClassKey(ClassName));
    if (it == classes.end() || !Out) return FALSE;
    // The name handed out points into the stored class, so it is valid only as long as that class
    // exists.
    const TWndClass& c = *it->second;
    *Out = WNDCLASS{c.Style, c.Proc,   c.ClsExtra,   c.WndExtra, c.Instance,
                    c.Icon,  c.Cursor, c.Background, nullptr,    c.Name.c_str()};
    return TRUE;
}

int GetClassName(HWND Wnd, char* Buffer, int MaxCount) {
    TWnd* w = FindWnd(Wnd);
    if (!w || !Buffer || MaxCount <= 0) return 0;
    // One byte is kept for the terminator: a name of 6 characters and a buffer of 4 copy 3, and 3
    // is returned.
    int n = std::min<int>(static_cast<int>(w->Class->Name.size()), MaxCount - 1);
    std::memcpy(Buffer, w->Class->Name.data(), n);
    Buffer[n] = 0;
    return n;
}

LONG_PTR GetClassLongPtr(HWND Wnd, int Index) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return 0;
    switch (Index) {
    case GCL_STYLE: return w->Class->Style;
    case GCLP_HCURSOR: return reinterpret_cast<LONG_PTR>(w->Class->Cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<LONG_PTR>(w->Class->Background);
    // The procedure of the class, which may differ from the window's own after SetWindowLongPtr.
    case GCLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->Class->Proc);
    default: return 0;
    }
}

// ---- Creation and destruction -------------------------------------------------------

HWND CreateWindowEx(DWORD ExStyle, const char* ClassName, const char* WindowName, DWORD Style, int X, int Y,
                    int Width, int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, void* Param) {
    Backend(); // the screen and the built-in classes exist before anything is placed
    TState& s = State();
    auto cls = s.Classes.find(ClassKey(ClassName));
    if (cls == s.Classes.end()) return nullptr;

    HWND parent = nullptr;
    HWND owner = nullptr;
    // The Parent argument has two meanings: the containing window for a child, the owner for any
    // other window.
    if (Style & WS_CHILD) {
        if (!FindWnd(Parent)) return nullptr;
        parent = Parent;
    } else if (Parent) {
        if (!FindWnd(Parent)) return nullptr;
        // Ownership links top-level windows, so a child given as owner stands for its root.
        owner = GetAncestor(Parent, GA_ROOT);
    }
    // A default X sets Y as well. Each top-level window already there shifts the new one by 24:
    // with three of them it lands at 40 + 72 = 112, and after eight the cascade starts over at 40.
    if (X == CW_USEDEFAULT) {
        int n = static_cast<int>(s.TopLevels.size() % 8);
        X = 40 + 24 * n;
        Y = 40 + 24 * n;
    }
    // A default width replaces the height too, whatever was passed.
    if (Width == CW_USEDEFAULT) {
        Width = 640;
        Height = 480;
    }
    X = ClampWindowCoord(X);
    Y = ClampWindowCoord(Y);
    Width = ClampWindowSize(Width);
    Height = ClampWindowSize(Height);

    auto w = std::make_shared<TWnd>();
    // Handles step by 4 and start high so they never look like HWND_BOTTOM,
    // HWND_TOPMOST or a small integer, and are never handed out twice.
    HWND h = ToHwnd(s.NextHandle);
    s.NextHandle += 4;
    w->Handle = h;
    w->Class = cls->second;
    w->Proc = cls->second->Proc;
    // Held back until ShowWindow at the end. The creation messages then reach a hidden window, and
    // ShowWindow sees a real change and sends its own messages.
    w->Style = Style & ~WS_VISIBLE;
    w->ExStyle = ExStyle;
    w->Parent = parent;
    w->Owner = owner;
    w->Rect = {X, Y, X + Width, Y + Height};
    // Provisional: the whole window, until RecalcNonClient asks the window procedure.
    w->Client = {0, 0, w->Width(), w->Height()};
    w->Text = WindowName ? WindowName : "";
    // For a child, the menu argument carries its numeric id.
    w->Id = (Style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(Menu) : 0;
    w->Instance = Instance;
    // Must come before the first message, as the handle is looked up in this table.
    s.Windows.Insert(FromHwnd(h), w);
    if (TWnd* p = FindWnd(parent)) {
        // The front of the list is the top of the z-order, so a new window starts above its
        // siblings.
        p->Children.insert(p->Children.begin(), h);
        GeometryChanged();
    } else {
        s.TopLevels.insert(s.TopLevels.begin(), h);
        SortTopLevelBands();
        GeometryChanged();
        AttachSurface(*w);
        RestackBackend();
    }

    CREATESTRUCT cs;
    cs.lpCreateParams = Param;
    cs.hInstance = Instance;
    cs.hMenu = Menu;
    cs.hwndParent = Parent;
    cs.cx = w->Width();
    cs.cy = w->Height();
    cs.x = X;
    cs.y = Y;
    // The style as requested, with WS_VISIBLE still in it, unlike w->Style at this point.
    cs.style = static_cast<LONG>(Style);
    cs.lpszName = WindowName;
    cs.lpszClass = ClassName;
    cs.dwExStyle = ExStyle;
    // A zero answer refuses the window, and what was linked so far is undone.
    if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(h);
        return nullptr;
    }
    // The handler may have accepted and still destroyed the window.
    if (!IsWindow(h)) return nullptr;
    // Before WM_CREATE, so its handler can lay out children in the real client area.
    RecalcNonClient(*w);
    // Only -1 refuses here. If the handler destroyed the window itself, the extra DestroyWindow
    // finds nothing and returns.
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !IsWindow(h)) {
        DestroyWindow(h);
        return nullptr;
    }
    w->Created = true;
    PaintWorkAdded();
    // Carries the client size, and WM_MOVE below the client corner, not the outer rectangle.
    // Either handler may destroy the window; w keeps the object readable for the next line.
    SendMessage(h, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(w->Client.right - w->Client.left, w->Client.bottom - w->Client.top));
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->Rect.left + w->Client.left, w->Rect.top + w->Client.top));
    if ((Style & WS_VISIBLE) && IsWindow(h)) ShowWindow(h, SW_SHOW);
    return IsWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND Wnd) {
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    // A handler that calls DestroyWindow again for the same window is turned away here.
    if (!w || w->Destroying) return FALSE;
    w->Destroying = true;
    TState& s = State();
    CaretOff();
    // Hidden before any handler runs, so the area beneath can be painted and activation moves to
    // another window.
    if (w->Style & WS_VISIBLE) {
        w->Style &= ~WS_VISIBLE;
        GeometryChanged();
        if (w->IsTopLevel())
            SyncBackendWindow(*w);
        else
            ExposeParentArea(w->Parent, w->Rect);
    }
    PassActivationOn(Wnd);
    // Owned windows go first, as on the platform: a dialog never outlives its owner.
    std::vector<HWND> owned;
    // Gathered first, because each DestroyWindow below changes TopLevels.
    for (HWND t : s.TopLevels)
        if (TWnd* o = FindWnd(t); o && o->Owner == Wnd) owned.push_back(t);
    for (HWND o : owned)
        DestroyWindow(o);

    ForgetWindowInput(Wnd);
    // Sent while the children still exist, so the handler can read them one last time.
    SendMessage(Wnd, WM_DESTROY, 0, 0);
    // A copy, since handlers may add or remove children during the loop.
    const THwndList children = w->Children;
    for (HWND c : children)
        DestroyWindow(c);
    // Unlink left the destroyed children in the list because their parent is going; they are
    // removed in one pass.
    std::erase_if(w->Children, [](HWND C) { return !FindWnd(C); });
    ForgetWindowTimers(Wnd);
    CaretWindowDestroyed(Wnd);
    // The last message, sent once the children are gone but while the handle still works.
    SendMessage(Wnd, WM_NCDESTROY, 0, 0);
    // Anything the handlers of WM_DESTROY set up about this window goes too.
    ForgetWindowInput(Wnd);

    // Needs Parent and the list as they are, so it comes before the window is erased.
    Unlink(*w);
    // Tells callers further up the stack, who still hold the object, that the window is gone.
    w->Alive = false;
    GeometryChanged();
    // Queued messages would otherwise be delivered for a dead handle.
    std::erase_if(s.Posted, [&](const MSG& m) { return m.hwnd == Wnd; });
    // Windows given this owner by the handlers survive, but must not keep a dead handle.
    for (HWND t : s.TopLevels)
        if (TWnd* o = FindWnd(t); o && o->Owner == Wnd) o->Owner = nullptr;
    DropWindowPainting(*w);
    s.Windows.Erase(FromHwnd(Wnd));
    GeometryChanged();
    CaretOn();
    return TRUE;
}

BOOL IsWindow(HWND Wnd) {
    return FindWnd(Wnd) ? TRUE : FALSE;
}

// ---- Window data ----------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND Wnd, int Index) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return 0;
    switch (Index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->Proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->Instance);
    case GWLP_ID: return w->Id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->Style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->ExStyle);
    case GWLP_USERDATA: return w->UserData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR Value) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return 0;
    // Read before the switch overwrites it, since the old value is the result.
    LONG_PTR old = GetWindowLongPtr(Wnd, Index);
    switch (Index) {
    case GWLP_WNDPROC:
        if (!Value) return 0; // a window without a procedure could never answer again
        w->Proc = reinterpret_cast<WNDPROC>(Value);
        break;
    case GWLP_HINSTANCE: w->Instance = reinterpret_cast<HINSTANCE>(Value); break;
    case GWLP_ID: w->Id = Value; break;
    case GWL_STYLE:
        w->Style = static_cast<DWORD>(Value);
        GeometryChanged();
        break;
    case GWL_EXSTYLE: {
        // XOR leaves the bit set only if it differs between old and new, so the order is touched
        // only when the window changes band.
        bool topmost = (w->ExStyle ^ static_cast<DWORD>(Value)) & WS_EX_TOPMOST;
        w->ExStyle = static_cast<DWORD>(Value);
        GeometryChanged();
        if (topmost && w->IsTopLevel()) {
            SortTopLevelBands();
            RestackBackend();
        }
        break;
    }
    case GWLP_USERDATA: w->UserData = Value; break;
    default: return 0;
    }
    // After the new value is stored, so the backend sees the changed style.
    if ((Index == GWL_STYLE || Index == GWL_EXSTYLE) && w->IsTopLevel()) SyncBackendWindow(*w);
    return old;
}

BOOL SetWindowText(HWND Wnd, const char* Text) {
    if (!FindWnd(Wnd)) return FALSE;
    // The text goes through the window procedure, which may store it in its own way or refuse it.
    // Null becomes an empty text.
    return SendMessage(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text ? Text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND Wnd, char* Buffer, int MaxCount) {
    if (!FindWnd(Wnd) || !Buffer || MaxCount <= 0) return 0;
    return static_cast<int>(
        SendMessage(Wnd, WM_GETTEXT, static_cast<WPARAM>(MaxCount), reinterpret_cast<LPARAM>(Buffer)));
}

int GetWindowTextLength(HWND Wnd) {
    if (!FindWnd(Wnd)) return 0;
    return static_cast<int>(SendMessage(Wnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowTextString(HWND Wnd) {
    int n = GetWindowTextLength(Wnd);
    if (n <= 0) return {};
    // One extra character gives the window procedure room for the terminator. A length of 5 means
    // a buffer of 6, cut back to the 5 reported.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowText(Wnd, text.data(), n + 1);
    // The count comes from a handler, so it is kept within 0..n.
    text.resize(static_cast<size_t>(std::clamp(got, 0, n)));
    return text;
}

// ---- The tree ---------------------------------------------------------------------

HWND GetDesktopWindow() {
    // A fixed handle that stands for "no parent": queries return it in place of null, and
    // SetParent turns it back into null.
    return ToHwnd(0x10);
}

TWnd* RootOf(TWnd& W) {
    TWnd* w = &W;
    // Follows parents only, never owners, and stops at the first window whose parent is not found.
    while (TWnd* p = FindWnd(w->Parent))
        w = p;
    return w;
}

bool IsDescendant(HWND Ancestor, HWND Wnd) {
    // Starts at Wnd itself, so a window counts as its own descendant. IsChild rules that case out;
    // SetParent relies on it.
    for (TWnd* w = FindWnd(Wnd); w; w = FindWnd(w->Parent))
        if (w->Handle == Ancestor) return true;
    return false;
}

HWND GetParent(HWND Wnd) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return nullptr;
    if (w->Parent) return w->Parent;
    // The owner is reported as parent only for popups.
    return (w->Style & WS_POPUP) ? w->Owner : nullptr;
}

HWND GetAncestor(HWND Wnd, UINT Flags) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return nullptr;
    switch (Flags) {
    case GA_PARENT: return w->Parent ? w->Parent : GetDesktopWindow();
    case GA_ROOT: return RootOf(*w)->Handle;
    case GA_ROOTOWNER: {
        TWnd* r = RootOf(*w);
        // Climbs parents and owners in turn, so a control in an owned dialog leads to the window
        // at the end of the owner chain.
        while (TWnd* o = FindWnd(r->Owner))
            r = RootOf(*o);
        return r->Handle;
    }
    default: return nullptr;
    }
}

HWND GetWindow(HWND Wnd, UINT Cmd) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return nullptr;
    if (Cmd == GW_OWNER) return w->Owner;
    // The topmost child. This and the owner need no sibling list.
    if (Cmd == GW_CHILD) return w->Children.empty() ? nullptr : w->Children.front();
    const auto& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), Wnd);
    if (it == list.end()) return nullptr;
    switch (Cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    // The list runs from top to bottom, so next is the window just below and previous the one just
    // above.
    case GW_HWNDNEXT: return it + 1 != list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != list.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND Wnd) {
    if (!Wnd || Wnd == GetDesktopWindow())
        return State().TopLevels.empty() ? nullptr : State().TopLevels.front();
    return GetWindow(Wnd, GW_CHILD);
}

BOOL IsChild(HWND Parent, HWND Wnd) {
    return Parent != Wnd && IsDescendant(Parent, Wnd) ? TRUE : FALSE;
}

HWND SetParent(HWND Wnd, HWND NewParent) {
    if (NewParent == GetDesktopWindow()) NewParent = nullptr;
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    // Placing a window inside itself or one of its descendants would close a loop, and RootOf
    // would never end.
    if (!w || (NewParent && (!FindWnd(NewParent) || IsDescendant(Wnd, NewParent)))) return nullptr;
    HWND oldParent = w->Parent;
    if (oldParent == NewParent) return oldParent ? oldParent : GetDesktopWindow();

    CaretOff();
    // Taken while the old parent still applies, so the window can keep its place on the screen.
    POINT screen = WindowScreenOrigin(*w);
    bool visible = w->Style & WS_VISIBLE;
    if (visible && oldParent) ExposeParentArea(oldParent, w->Rect);
    // The sibling list is found through Parent, so this must come before Parent changes.
    Unlink(*w);
    // The window was top-level: its own painting goes, and it gives up activation, which only
    // top-level windows can hold.
    if (!oldParent) {
        DropWindowPainting(*w);
        if (State().Active == Wnd) State().Active = nullptr;
    }
    LONG width = w->Width(), height = w->Height();
    w->Parent = NewParent;
    if (TWnd* p = FindWnd(NewParent)) {
        POINT origin = ClientScreenOrigin(*p);
        // Rect is relative to the parent's client area: screen x 300 over an origin of 120 gives
        // 180. The 0LL makes the sum 64-bit, so it cannot overflow before the clamp.
        const LONG x = ClampWindowCoord(0LL + screen.x - origin.x),
                   y = ClampWindowCoord(0LL + screen.y - origin.y);
        w->Rect = {x, y, x + width, y + height};
        p->Children.insert(p->Children.begin(), Wnd);
        GeometryChanged();
    } else {
        const LONG x = ClampWindowCoord(screen.x), y = ClampWindowCoord(screen.y);
        w->Rect = {x, y, x + width, y + height};
        // Without a parent, screen coordinates serve as they are, but the window now needs a
        // surface and a place in the top-level bands.
        State().TopLevels.insert(State().TopLevels.begin(), Wnd);
        GeometryChanged();
        SortTopLevelBands();
        AttachSurface(*w);
        RestackBackend();
    }
    if (visible)
        InvalidateWindowRects(*w, {RECT{0, 0, width, height}}, InvalidateErase | InvalidateFrame,
                              TChildren::All);
    CaretOn();
    // Null means failure, so a window that had no parent reports the desktop.
    return oldParent ? oldParent : GetDesktopWindow();
}

} // namespace win
