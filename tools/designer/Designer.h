// SPDX-License-Identifier: MIT
// What the designer does to the form it designs, whatever asked for it (the
// surface, the property panel, the tree, a script): the form, the selection, the
// component chosen on the palette, and undo and redo of every change.
//
// Each change is kept as the difference between the form's description before
// and after it (the text that one replaced in the other); undo reads the
// earlier description into a new form, so that every change, of whatever
// kind, comes back exactly as it was written, and a step costs memory in
// proportion to what it changed.
#pragma once

#include "designer/DesignedForm.h"
#include "designer/FormTextCache.h"
#include "designer/StoredValues.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace designer {

// The grid's step unless the user chooses another.
constexpr int GridSize = 8;

enum class TSnap { Grid, None };
enum class TPlacing { Once, Several };

// The nearest multiple of Step.
int SnapToGrid(int Value, int Step = GridSize);

class TDesigner {
public:
    TDesigner();
    ~TDesigner();
    TDesigner(const TDesigner&) = delete;
    TDesigner& operator=(const TDesigner&) = delete;

    TDesignedForm* GetForm() const { return FForm.get(); }
    // A new empty form (Form1: TForm1), or one read from a description.
    // Throws vcl::EReadError and keeps the form it had.
    void NewForm();
    void OpenText(const std::string& Text, const std::string& FileName);
    std::string FormText() const;
    // FromWindow unless a desktop draws the windows' frames; applies from the
    // next form read.
    void SetFormGeometry(TFormGeometry Geometry) { FGeometry = Geometry; }
    // The description as the designer keeps it between changes, without
    // writing the whole form; the same text as FormText.
    std::string KeptText() const;
    // Whether the form differs from what was last opened or saved.
    bool IsModified() const { return FForm && KeptText() != FSavedText; }
    void MarkSaved();

    const std::vector<vcl::TComponent*>& GetSelection() const { return FSelection; }
    bool IsSelected(const vcl::TComponent* C) const;
    // The selection: the form itself when nothing else is selected.
    void Select(vcl::TComponent* C);
    void ToggleSelected(vcl::TComponent* C);
    void SelectAll(const std::vector<vcl::TComponent*>& List);
    // The selected controls (the form excluded).
    std::vector<vcl::TControl*> SelectedControls() const;

    // The grid placements, moves and sizes snap to (TSnap::Grid), unless
    // snapping is off; the form shows it as dots while ShowGrid is on.
    int GetGridStep() const { return FGridStep; }
    void SetGridStep(int Value); // 2..64
    bool GetSnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool Value);
    bool GetShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool Value);
    // Value on the grid, or as it is while snapping is off.
    int OnGrid(int Value) const { return FSnapToGrid ? SnapToGrid(Value, FGridStep) : Value; }

    // The class the next click on the form creates; nullptr: the pointer
    // selects. Once: the pointer selects again after one placement.
    const vcl::TClassInfo* GetPlacing() const { return FPlacing; }
    void SetPlacing(const vcl::TClassInfo* Class, TPlacing Mode = TPlacing::Once);
    // Creates a component of the placing class in Parent at R (an empty R:
    // the class's own size at R's corner), names it, selects it.
    vcl::TComponent* Place(vcl::TWinControl* Parent, vcl::TRect R, TSnap Snap);
    // The same without the pointer: into the selected container (else beside
    // the selected control, else on the form), at the first grid point from
    // its top-left corner, down and right, where no control has its corner.
    vcl::TComponent* PlaceByKeyboard();

    // Moves the selected controls by (DX, DY), or with a grid, so that the
    // first of them lands on it.
    void MoveBy(int DX, int DY, TSnap Snap);
    void ResizeBy(int DW, int DH);
    // Sets the bounds of one control (a handle drag).
    void SetBounds(vcl::TControl* C, vcl::TRect R, TSnap Snap);
    // Moves the selected controls into Parent (a container, or the form),
    // where they stay on the screen; refused (false) for a parent inside one
    // of them.
    bool Reparent(vcl::TWinControl* Parent);
    void DeleteSelection();
    // Moves the selected controls to the end (front) or the start (back) of
    // their parent's list: the order they are drawn, written and created in.
    enum class TOrder { Front, Back };
    void Reorder(TOrder Where);
    // The selected controls lined up with the first of them (those of its
    // parent), made as wide or as high as it, or spaced evenly between the
    // two outermost with equal gaps.
    enum class TAlignTo { Lefts, Centres, Rights, Tops, Middles, Bottoms };
    void AlignSelection(TAlignTo Edge);
    enum class TSizeTo { Width, Height };
    void SizeSelection(TSizeTo What);
    enum class TAxis { Across, Down };
    void SpaceSelection(TAxis Axis);
    // Gives Parent's controls of those names their tab order, first to last.
    // Throws vcl::EInvalidOperation for a name that is none of its controls.
    void SetTabOrder(vcl::TWinControl* Parent, const std::vector<std::string>& Names);
    // The next (By 1) or previous (-1) control beside the selected one, in
    // the order they were made; the first or last when the form is selected.
    void SelectNext(int By);
    // Menus: a new item after the selected one (or at the end of the selected
    // menu), a sub-item at the end of the selected item, or a separator line
    // after it; the new item is selected. Nothing happens unless a menu or a
    // menu item is selected.
    enum class TMenuAdd { Item, SubItem, Line };
    vcl::TComponent* AddMenuItem(TMenuAdd What);
    // Moves the selected menu item up (-1) or down (1) among its siblings.
    void MoveMenuItem(int By);
    // The form's top-level controls, or those beside the selected control.
    void SelectAllControls();
    std::string CopySelection() const;
    void Paste(const std::string& Text);
    // A property of every selected component, from form notation. Throws
    // vcl::EPropertyError (and nothing changes) for a value it refuses.
    void SetProperty(const std::string& Path, const std::string& Text);
    // Loads the bitmap at Path (UpGlyph) of every selected component from a
    // BMP or PNG file, or empties it for an empty FileName. Throws as the bitmap does
    // (vcl::EInvalidGraphic) and nothing changes.
    void LoadBitmap(const std::string& Path, const std::string& FileName);
    // Binds an event of the selection to a handler name (empty: unbinds).
    void BindEvent(const std::string& Event, const std::string& Handler);
    // Selects C and binds its main event (OnChange, else OnClick) to a handler
    // named after it, Button1Click, unless it is bound already. Returns the
    // event's name, empty when C has neither.
    std::string BindDefaultEvent(vcl::TComponent* C);

    bool CanUndo() const { return !FUndo.empty(); }
    // What the undo and redo steps hold, in bytes.
    std::size_t UndoBytes() const;
    // The most the undo steps keep together; past it the oldest steps go.
    static constexpr std::size_t MaxUndoBytes = 64u << 20;
    bool CanRedo() const { return !FRedo.empty(); }
    void Undo();
    void Redo();

    // Runs after each change of the form, the selection or the palette choice.
    std::function<void()> OnChange;
    // A gesture (a drag) is one undo step however many moves it makes.
    void BeginGesture();
    void EndGesture();

    // Run before the form goes and after a new one came (undo, open).
    std::function<void()> OnFormReplacing;
    std::function<void()> OnFormReplaced;

private:
    // A change: Action runs between two descriptions; an action that throws
    // changes nothing. No undo step when the text stays the same. Touched
    // names the components it may change (their pieces of the text are
    // written again), or is empty when it may change anything.
    void Change(const std::function<void()>& Action, const std::vector<vcl::TComponent*>& Touched = {});
    // The difference from one description to another: at Offset, Removed
    // gave way to Inserted.
    struct TStep {
        std::size_t Offset = 0;
        std::string Removed;
        std::string Inserted;
    };
    static TStep Difference(const std::string& Before, const std::string& After);
    void AddUndoStep(const std::string& Before);
    void Retake(std::vector<TStep>& From, std::vector<TStep>& To, bool Forward);
    void Restore(const std::string& Text);
    // The form read again as of that class, the selection kept.
    void RenameFormClass(const std::string& ClassName);
    // The selected controls that share the first one's parent.
    std::vector<vcl::TControl*> Siblings() const;
    void OffsetFromSources(vcl::TWinControl* Parent, const std::vector<vcl::TComponent*>& Made);
    // Text: the description Form was read from.
    void ReplaceForm(std::unique_ptr<TDesignedForm> Form, const std::string& Text);
    void Changed();

    std::unique_ptr<TDesignedForm> FForm;
    std::vector<vcl::TComponent*> FSelection;
    const vcl::TClassInfo* FPlacing = nullptr;
    TPlacing FPlacingMode = TPlacing::Once;
    int FGridStep = GridSize;
    bool FSnapToGrid = true;
    bool FShowGrid = true;
    void ShowGridOnForm();
    std::vector<TStep> FUndo;
    std::vector<TStep> FRedo;
    TFormTextCache FText;
    std::string FSavedText;
    TStoredValues FStored;
    TFormGeometry FGeometry = TFormGeometry::FromWindow;
    bool FInGesture = false;
    std::string FGestureBefore;
    std::vector<vcl::TComponent*> FGestureTouched;
    bool FGestureAnything = false;
};

} // namespace designer
