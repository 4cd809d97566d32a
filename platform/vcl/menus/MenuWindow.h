// SPDX-License-Identifier: MIT
// The pop-up windows of an open popup menu and the tracking that runs them;
// used by TPopupMenu, not part of the class library's interface.
//
// Each open level is a borderless, topmost pop-up window at screen
// coordinates, like the combo box's list. The first level's window holds the
// mouse capture for the whole menu, so every pointer message and (through
// the capture) every key reaches the tracker, which finds the level under the
// pointer itself.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <memory>
#include <optional>
#include <vector>

namespace vcl::detail {

class TMenuTracker;

// One open level: the visible sub-items of one item, one row each.
class TMenuLevelWindow : public TCustomControl {
public:
    TMenuLevelWindow(TMenuTracker& Tracker, TMenuItem* Parent);
    ~TMenuLevelWindow() override;

    TMenuItem* GetParentItem() const { return FParentItem; }
    const std::vector<TMenuItem*>& GetItems() const { return FItems; }
    // Screen rectangle of row Index (the window must be placed).
    TRect ItemScreenRect(int Index);
    // The row under a screen point (-1 for none), and whether the point is
    // inside the window at all.
    int ItemAt(TPoint Screen, bool& Inside);
    int GetSelected() const { return FSelected; }
    void SetSelected(int Index);
    // Measures the rows; the window size that shows them all.
    TPoint Measure();
    void ShowAt(const TRect& Bounds);
    void HideLevel();

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    void PaintItem(int Index);
    bool HasSubMenu(int Index) const;

    TMenuTracker& FTracker;
    TMenuItem* FParentItem;
    std::vector<TMenuItem*> FItems;
    std::vector<TRect> FRects; // client coordinates
    int FSelected = -1;
    int FTextLeft = 0;
    int FShortCutLeft = 0;
    std::unique_ptr<TFont> FFont;
};

class TMenuTracker {
public:
    explicit TMenuTracker(TPopupMenu& Menu);
    ~TMenuTracker();
    TMenuTracker(const TMenuTracker&) = delete;
    TMenuTracker& operator=(const TMenuTracker&) = delete;

    // The tracker of the menu open now, or nullptr.
    static TMenuTracker* Active();
    TPopupMenu& Menu() { return FMenu; }

    void Open(TPoint At);
    void Close();
    bool IsOpen() const { return FOpen; }
    std::vector<TMenuItem*> OpenLevels() const;
    TMenuItem* SelectedItem(int Level) const;
    std::optional<TRect> ItemScreenRect(const TMenuItem* Item) const;

    // Input that reaches the level holding the capture.
    void MouseInput(UINT Msg, TPoint Screen);
    void KeyInput(win::WORD Key);
    // Another window took the capture, or the system cancels modes.
    void CaptureLost(win::HWND NewCapture);

private:
    int LevelCount() const;
    TMenuLevelWindow* Level(int Index) const;
    static bool Selectable(const TMenuItem* Item);
    static bool HasVisibleItems(const TMenuItem* Item);
    int NextSelectable(int LevelIndex, int From, int Step) const;
    // Closes the levels from Index on (Index >= 1).
    void CloseLevelsFrom(int Index);
    void OpenSubMenu(int LevelIndex, int ItemIndex, bool SelectFirst);
    // Enter or a click: open the sub-menu, or pick the item.
    void Activate(int LevelIndex, int ItemIndex);
    void Pick(TMenuItem* Item);
    // Takes the levels off the screen; the capture stays where it is.
    void HideLevels();
    void ReturnCapture();
    int LevelAt(TPoint Screen, int& ItemIndex) const;

    TPopupMenu& FMenu;
    std::unique_ptr<TMenuLevelWindow> FRoot; // kept while the menu lives: it holds the capture
    std::vector<std::unique_ptr<TMenuLevelWindow>> FSubLevels;
    win::HWND FPreviousCapture = nullptr;
    bool FOpen = false;
    // An outside press closed the menu; its release is swallowed too.
    bool FSwallowRelease = false;
    bool FReleasingCapture = false;
};

} // namespace vcl::detail
