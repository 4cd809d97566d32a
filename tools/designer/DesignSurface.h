// SPDX-License-Identifier: MIT
// The design surface: takes the pointer and the keys of the designed form
// (as its designer hook) and turns them into the designer's operations, and
// shows the selection with eight grab handles.
//
//   One selected control has eight black grab handles; each of several has
//   grey marks at its corners.
//   click: select; Shift+click: add or remove; drag on empty ground: select
//   by rectangle; drag a control: move; drag a handle: resize; both snap to
//   the grid unless Alt is held. With a palette class chosen, a click or a
//   dragged rectangle creates a component there.
//   A double click binds the main event of what it hits to a handler named
//   after it (Button1Click).
//   Arrows move by a pixel, Shift+arrows resize; Delete; Ctrl+C, Ctrl+X,
//   Ctrl+V through the clipboard; Ctrl+Z, Ctrl+Y; Escape leaves placing, or
//   selects the parent of the selection.
//   A right click (selecting what it hits, unless that is selected already)
//   or the menu key opens the context menu.
#pragma once

#include "designer/ComponentIcons.h"
#include "designer/Designer.h"
#include "designer/SurfaceMenu.h"

#include <array>
#include <functional>
#include <memory>

namespace designer {

class TGrabHandle;
class TSelectionMark;

enum class TGrab { None, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class TDesignSurface final : public vcl::TDesignerHook {
public:
    explicit TDesignSurface(TDesigner& Designer);
    ~TDesignSurface() override;

    bool IsDesignMsg(vcl::TControl* Sender, vcl::TMessage& Message) override;
    // Takes over the designer's form (after it was replaced) or lets it go
    // (before it is).
    void Attach();
    void Detach();

    // Puts the handles around the selection again.
    void UpdateHandles();
    // The designed component under a point of the form's client area: the
    // deepest control the form owns, the form itself on empty ground.
    vcl::TComponent* ComponentAt(vcl::TPoint P) const;

    // What the keys and the context menu do with the selection.
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    // Leaves placing, else selects the parent of the selection.
    void SelectParent();
    TSurfaceMenu& GetMenu() { return FMenu; }

    // A key the surface does not take (a menu's shortcut); true when taken.
    std::function<bool(win::WORD Key, vcl::TShiftState Shift)> OnKey;
    // After a double click bound an event: its name, for the property panel to show.
    std::function<void(const std::string& Event)> OnDefaultEvent;

    // A handle drag, from TGrabHandle: screen points.
    void HandleDown(TGrab Grab, vcl::TPoint Screen);
    void HandleMove(vcl::TPoint Screen, bool NoSnap);
    void HandleUp();

private:
    friend class TSelectionMark; // passes the pointer on as the form's
    enum class TDrag { None, Move, Band, Place };
    void ShowMarks(const std::vector<vcl::TControl*>& Controls);
    void MouseDown(vcl::TPoint P, vcl::TShiftState Shift);
    void MouseMove(vcl::TPoint P, vcl::TShiftState Shift);
    void MouseUp(vcl::TPoint P, vcl::TShiftState Shift);
    void ContextMenu(vcl::TPoint P);
    bool KeyDown(win::WORD Key, vcl::TShiftState Shift);
    void DrawBand();
    vcl::TWinControl* ContainerAt(vcl::TPoint P) const;
    // The innermost container under P that is none of Moving nor inside them.
    vcl::TWinControl* DropTargetAt(vcl::TPoint P, const std::vector<vcl::TControl*>& Moving) const;

    TDesigner& FDesigner;
    TSurfaceMenu FMenu;
    std::array<std::unique_ptr<TGrabHandle>, 8> FHandles;
    // Four for each control of a selection of several; kept for the next one.
    std::vector<std::unique_ptr<TSelectionMark>> FMarks;
    int FMarksControlCount = -1; // the form's controls when the marks were last raised
    TComponentIcons FIcons;
    TDrag FDrag = TDrag::None;
    vcl::TPoint FStart{};  // form client point where the drag began
    vcl::TPoint FLast{};   // form client point of the last move
    vcl::TPoint FOrigin{}; // the first selected control's place when the drag began
    bool FBandShown = false;
    // A handle drag: which edges, where it began (screen), the bounds then.
    TGrab FGrab = TGrab::None;
    vcl::TControl* FGrabbed = nullptr;
    vcl::TPoint FGrabStart{};
    vcl::TRect FGrabBounds{};
};

} // namespace designer
