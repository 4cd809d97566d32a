// The object inspector: the published properties the selected components
// have in common, alphabetically, sub-objects as dotted rows (Font.Name);
// the events on a list of their own. A row's value is edited in one field
// (Return applies it; a value the property refuses is reported and the old
// one stays). A list beside it offers the names that fit the row: the values
// of an enumeration or Boolean, the members of a set (a click puts one in or
// takes it out), named colours, cursors, font families, the form's components
// for a reference. A bitmap row takes a BMP or PNG file name (empty: no bitmap). A
// string list shows its lines there: Return adds the field's text as a line,
// replaces the chosen line with it, or takes the chosen line out when empty;
// Lines... edits them all in an editor of their own.
// A find field goes to the row whose name starts with what is typed.
#pragma once

#include "designer/Designer.h"

#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"

#include <string>
#include <vector>

namespace designer {

class TInspector {
public:
    // Builds its controls on Parent (owned by Owner) inside Bounds.
    TInspector(TDesigner& Designer, vcl::TComponent* Owner, vcl::TWinControl* Parent, vcl::TRect Bounds);

    // Reads the selection again.
    void Refresh();
    // Goes to the row of that name (a property or an event).
    void GoToRow(const std::string& Path);
    const std::string& GetMessage() const { return FMessage; }

private:
    struct TRow {
        std::string Path;
        const vcl::TPropInfo* Prop;
        bool IsDefault;
    };
    void CollectRows();
    void RowChosen();
    void EventChosen();
    void Apply();
    void EditLines();
    void Report(const std::string& Text);

    TDesigner& FDesigner;
    vcl::TEdit* FFind;
    vcl::TListBox* FProps;
    vcl::TListBox* FEvents;
    vcl::TListBox* FChoices;
    vcl::TEdit* FValue;
    vcl::TButton* FEditLines;
    vcl::TLabel* FMessageLabel;
    std::vector<TRow> FRows;
    std::vector<TRow> FEventRows;
    std::string FMessage;
    bool FEditingEvent = false;
    bool FRefreshing = false;
};

} // namespace designer
