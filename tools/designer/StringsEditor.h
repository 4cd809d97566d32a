// The editor of a string list property, a modal form of its own. The
// platform's edit holds one line, so the lines are a list: the field below
// it edits the chosen line as it is typed; Add and Insert make a new empty
// line after the last or before the chosen one, Delete, Up and Down act on
// the chosen line. OK keeps the lines, Cancel or Escape leaves them as they were.
#pragma once

#include "vcl/Forms.h"
#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"

#include <string>
#include <vector>

namespace designer {

class TStringsEditor : public vcl::TForm {
public:
    TStringsEditor(const std::string& Title, const std::vector<std::string>& Lines);

    // Shows the editor modally; true with Lines changed to what was kept.
    static bool Edit(const std::string& Title, std::vector<std::string>& Lines);
    std::vector<std::string> GetLines() const;

private:
    // Chooses line Index (clamped; -1: none) and shows it in the field.
    void Choose(int Index);
    void Move(int By);
    void UpdateButtons();

    vcl::TListBox* FList;
    vcl::TEdit* FLine;
    vcl::TButton* FDelete;
    vcl::TButton* FUp;
    vcl::TButton* FDown;
    bool FShowing = false;
};

} // namespace designer
