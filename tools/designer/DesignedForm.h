// SPDX-License-Identifier: MIT
// The form under design. It stands for a program's form class (TForm1) that
// the designer does not have: it reports the class name its description
// gives, and the handler methods of that class are the names the description
// binds, declared as they are met. The designer compiles no code, so a bound
// handler does nothing when called.
#pragma once

#include "vcl/Forms.h"
#include "vcl/TypInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace designer {

// Designing: csDesigning on the form and its components. Running: the form
// as a program shows it (a preview).
enum class TFormUse { Designing, Running };

class TDesignedForm : public vcl::TForm {
public:
    TDesignedForm(vcl::TComponent* AOwner, const std::string& FormClassName,
                  TFormUse Use = TFormUse::Designing);
    ~TDesignedForm() override;
    const vcl::TClassInfo* ClassInfo() const override { return &FClass; }

    // The handler of that name for events like Event, declared if new.
    // Throws vcl::EPropertyError when the name is taken by a handler of other
    // parameters, is no identifier, or the event's type is one the designer
    // does not know.
    const vcl::TMethodInfo& DeclareHandler(const std::string& Name, const vcl::TPropInfo& Event);
    // Makes the window and shows it with every control, as a designed form
    // shows without being Visible (which would then be stored).
    void ShowDesigning() { UpdateControlState(); }
    // Dots every Step pixels while designing; 0: none.
    void SetGridStep(int Step);

protected:
    void Paint() override;

private:
    vcl::TClassInfo FClass;
    int FGridStep = 0;
};

// Reads a description (a form class of its own, or any registered form class
// name) into a new designed form with csDesigning on it and on every
// component it owns. Throws vcl::EReadError "FILE:LINE:COLUMN: why" and
// leaves nothing behind.
/// Whether forms are read leniently (vcl::TReadOptions::Lenient) for the whole session: what a
/// form keeps as text must read again after undo and in the preview.
void SetLenientReading(bool Value);

std::unique_ptr<TDesignedForm> ReadDesignedForm(const std::string& Text, const std::string& FileName,
                                                TFormUse Use = TFormUse::Designing);
// Reads components (a pasted description holding one or more objects) into
// Root under Parent, renaming those whose names are taken. Returns them.
std::vector<vcl::TComponent*> PasteComponents(TDesignedForm* Root, vcl::TWinControl* Parent,
                                              const std::string& Text);
// Last in the tab order among the windowed controls of its parent that
// belong to the same form.
void PutLastInTabOrder(vcl::TWinControl* W);
// What the designer saves and copies.
std::string WriteDesignedForm(TDesignedForm* Form);
std::string WriteComponents(TDesignedForm* Root, const std::vector<vcl::TComponent*>& Components);

// The class name without its leading T, then the first number that makes it
// unique among Root's components: SpinEdit971, SpinEdit972, ...
std::string UniqueName(const vcl::TComponent* Root, const std::string& ClassName);
// The same with the names that are taken said by Taken.
std::string UniqueName(const std::string& ClassName, const std::function<bool(const std::string&)>& Taken);

} // namespace designer
