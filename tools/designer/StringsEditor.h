// SPDX-License-Identifier: MIT
// The editor of a string list property, a modal form of its own: the lines
// in a memo, edited as text (Return breaks a line), with a count of them.
// OK keeps the lines, Cancel or Escape leaves them as they were.
#pragma once

#include "vcl/Forms.h"
#include "vcl/Memo.h"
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
    void CountLines();

    vcl::TMemo* FMemo;
    vcl::TLabel* FCount;
};

} // namespace designer
