// SPDX-License-Identifier: MIT
// The designed form's description, kept up to date piece by piece: the form's
// own block and one piece per component it holds directly. A change to a few
// controls rewrites the pieces of those controls only, so that an edit on a
// form of thousands of controls neither writes the whole form to see whether
// anything changed nor to keep its undo step.
#pragma once

#include <string>
#include <vector>

namespace vcl {
class TComponent;
}

namespace designer {

class TDesignedForm;

class TFormTextCache {
public:
    // Writes the whole form anew.
    void Reset(TDesignedForm* Form);
    // After a change to Touched (components of the form): their pieces are
    // written again; a change to the form itself, or to which components it
    // holds directly or their order, writes the whole form.
    void Refresh(TDesignedForm* Form, const std::vector<vcl::TComponent*>& Touched);
    // The description, as the form's writer writes it.
    const std::string& Text() const;

private:
    struct TPiece {
        vcl::TComponent* Component;
        std::string Text;
    };
    static std::vector<vcl::TComponent*> DirectChildren(TDesignedForm* Form);

    std::string FHead; // the form's block up to its children
    std::vector<TPiece> FPieces;
    bool FWhole = false; // the form's text did not split into pieces: FHead holds it all
    mutable std::string FText;
    mutable bool FTextValid = false;
};

} // namespace designer
