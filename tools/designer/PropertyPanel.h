// SPDX-License-Identifier: MIT
// The property panel: the published properties the selected components
// have in common, alphabetically, sub-objects (Font) and sets as rows that
// expand (+) to show their sub-properties or member Booleans indented below;
// the events on a list of their own. A row's value is edited in one field
// (Return applies it; a value the property refuses is reported and the old
// one stays). A list beside it offers the names that fit the row: the values
// of an enumeration or Boolean, the members of a set (a click puts one in or
// takes it out; a member's own row is a Boolean), named colours, cursors, font families, the form's
// components for a reference. A bitmap row takes a BMP or PNG file name (empty: no bitmap). A string list
// shows its lines there: Return adds the field's text as a line, replaces the chosen line with it, or takes
// the chosen line out when empty; Lines... edits them all in an editor of their own. A find field goes to the
// row whose name starts with what is typed.
#pragma once

#include "designer/Designer.h"

#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace designer {

class TPropertyPanel {
public:
    // Builds its controls on Parent (owned by Owner) inside Bounds.
    TPropertyPanel(TDesigner& Designer, vcl::TComponent* Owner, vcl::TWinControl* Parent, vcl::TRect Bounds);

    // Reads the selection again.
    void Refresh();
    // Goes to the row of that name (a property or an event).
    void GoToRow(const std::string& Path);
    const std::string& GetMessage() const { return FMessage; }

private:
    // A property, a group of sub-properties (no Prop: Path is their prefix,
    // Font), or one member of a set (Path is the set's).
    struct TRow {
        std::string Path;
        const vcl::TPropInfo* Prop;
        bool IsDefault;
        int Depth = 0;
        std::string Member;
        std::string Key() const { return Member.empty() ? Path : Path + "." + Member; }
        bool IsGroup() const { return !Prop; }
        bool IsMember() const { return !Member.empty(); }
        bool Expandable() const;
    };
    void CollectRows();
    // Fills the property list with the rows that are not folded away, and
    // chooses the one of that key.
    void ShowRows(const std::string& ChosenKey);
    const TRow* ChosenRow() const;
    void Toggle(const TRow& R);
    void RowChosen();
    void EventChosen();
    void Apply();
    void EditLines();
    void FontPicked();
    void Report(const std::string& Text);

    TDesigner& FDesigner;
    vcl::TEdit* FFind;
    vcl::TListBox* FProps;
    vcl::TListBox* FEvents;
    vcl::TListBox* FChoices;
    vcl::TEdit* FValue;
    vcl::TButton* FEditLines;
    // The package's font picker, when it is loaded; else nullptr.
    vcl::TWinControl* FFontPicker = nullptr;
    std::unique_ptr<vcl::TMethodInfo> FFontPickedHandler;
    vcl::TLabel* FMessageLabel;
    // Every row, and those shown (below an expanded row or at the top).
    std::vector<TRow> FAllRows;
    std::vector<TRow> FRows;
    std::set<std::string> FExpanded;
    std::vector<TRow> FEventRows;
    std::string FMessage;
    bool FEditingEvent = false;
    bool FColorChoices = false; // the choices are colours, shown with swatches
    // "Event=Handler" once the user was warned that it replaces the component's own handler.
    std::string FReplaceConfirmed;
    bool FRefreshing = false;
};

} // namespace designer
