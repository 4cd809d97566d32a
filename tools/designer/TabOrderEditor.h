// SPDX-License-Identifier: MIT
// The tab order editor, a modal form: the windowed controls of one parent in
// their tab order, the chosen one moved up and down (buttons, or Ctrl+Up and
// Ctrl+Down); OK keeps the order, Cancel or Escape leaves it.
#pragma once

#include "vcl/Forms.h"
#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"

#include <string>
#include <vector>

namespace designer {

// The names of Parent's windowed controls that Root owns, in tab order.
std::vector<std::string> TabOrderNames(vcl::TWinControl* Parent, vcl::TComponent* Root);

class TTabOrderEditor : public vcl::TForm {
public:
    TTabOrderEditor(const std::string& ParentName, const std::vector<std::string>& Names);

    // Shows the editor modally; true with Names in the order kept.
    static bool Edit(const std::string& ParentName, std::vector<std::string>& Names);
    std::vector<std::string> GetNames() const;

private:
    void Move(int By);
    void UpdateButtons();

    vcl::TListBox* FList;
    vcl::TButton* FUp;
    vcl::TButton* FDown;
};

} // namespace designer
