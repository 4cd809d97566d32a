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

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace designer {

constexpr int GridSize = 8;

enum class TSnap { Grid, None };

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
    // The description, written whole.
    std::string FormText() const;
    // The description as the designer keeps it between changes, without
    // writing the whole form; the same text as FormText.
    const std::string& KeptText() const { return FText.Text(); }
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

    // The class the next click on the form creates; nullptr: the pointer selects.
    const vcl::TClassInfo* GetPlacing() const { return FPlacing; }
    void SetPlacing(const vcl::TClassInfo* Class);
    // Creates a component of the placing class in Parent at R (an empty R:
    // the class's own size at R's corner), names it, selects it.
    vcl::TComponent* Place(vcl::TWinControl* Parent, vcl::TRect R, TSnap Snap);

    // Moves the selected controls by (DX, DY), or with a grid, so that the
    // first of them lands on it.
    void MoveBy(int DX, int DY, TSnap Snap);
    void ResizeBy(int DW, int DH);
    // Sets the bounds of one control (a handle drag).
    void SetBounds(vcl::TControl* C, vcl::TRect R, TSnap Snap);
    void DeleteSelection();
    // Moves the selected controls to the end (front) or the start (back) of
    // their parent's list: the order they are drawn, written and created in.
    enum class TOrder { Front, Back };
    void Reorder(TOrder Where);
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

    // The most the undo and redo steps keep together; past it the oldest
    // steps go.
    static constexpr std::size_t MaxUndoBytes = 64u << 20;

private:
    // A change: Action runs between two descriptions; an action that throws
    // changes nothing. No undo step when the text stays the same. Touched
    // names the components it may change (their pieces of the text are
    // written again), or is empty when it may change anything.
    template <class F> void Change(F&& Action, const std::vector<vcl::TComponent*>& Touched = {});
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
    void ReplaceForm(std::unique_ptr<TDesignedForm> Form);
    void Changed();

    std::unique_ptr<TDesignedForm> FForm;
    std::vector<vcl::TComponent*> FSelection;
    const vcl::TClassInfo* FPlacing = nullptr;
    std::vector<TStep> FUndo;
    std::vector<TStep> FRedo;
    TFormTextCache FText;
    std::string FSavedText;
    bool FInGesture = false;
    std::string FGestureBefore;
    std::vector<vcl::TComponent*> FGestureTouched;
    bool FGestureAnything = false;
};

int SnapToGrid(int Value);

} // namespace designer
