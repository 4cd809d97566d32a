// SPDX-License-Identifier: MIT
// The desktop's primary selection for the EDIT class: a selection made in an
// edit with the focus is offered as it, as in every X program. Pasting it at
// the pointer is in EditControl.cpp, beside the other pastes.
#include "win/User.h"
#include "win/Utf8.h"
#include "win/controls/edit/EditWindow.h"

namespace win {

void OfferPrimary(TEditWindow& E) {
    // A password edit gives nothing away; an edit without the focus selects
    // only because a program told it to, which claims nothing.
    if (!E.Focused || E.PasswordChar != 0 || !E.Model.HasSelection()) {
        // Selected again later, the same text is offered again: another
        // program may have taken the selection meanwhile.
        E.OfferedPrimary.clear();
        return;
    }
    std::string text = EncodeUtf8(E.Model.SelectedText());
    // A drag moves the selection on every step; the desktop hears only of changes.
    if (text == E.OfferedPrimary) return;
    SetPrimarySelectionText(text);
    E.OfferedPrimary = std::move(text);
}

} // namespace win
