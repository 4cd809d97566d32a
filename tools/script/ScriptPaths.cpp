// SPDX-License-Identifier: MIT
#include "script/ScriptPaths.h"

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/TypInfo.h"

#include <algorithm>
#include <vector>

namespace script {

namespace {

// Finds components from dotted paths and writes paths for components. The first step is tried on
// the main form and only then as the name of a form, so something in the main form hides a form of
// the same name. ResolvePathStart stops after that choice, ResolveComponent walks on through the
// remaining steps, and ResolveControl adds a type check to its result. ComponentPath goes the
// other way, from a component up through its owners. Lookups that fail throw ERunError.
std::string_view FirstStep(std::string_view Path, std::string_view& Rest) {
    std::size_t Dot = Path.find('.');
    Rest = Dot == std::string_view::npos ? std::string_view{} : Path.substr(Dot + 1);
    return Path.substr(0, Dot);
}

// Whether Step names something of Instance: a property, field or owned component.
bool HasStep(vcl::TComponent* Instance, std::string_view Step) {
    const vcl::TClassInfo* Info = Instance->ClassInfo();
    return Info->FindProperty(Step) || Info->FindField(Step) || Instance->FindComponent(Step);
}

// The forms a path can name: those read from descriptions, and every form of
// the screen, so that a form built in code is found by its name too.
vcl::TComponent* FindForm(std::string_view Name) {
    if (vcl::TComponent* Root = vcl::FindGlobalComponent(Name)) return Root;
    for (int I = 0; I < vcl::Screen->GetFormCount(); ++I)
        if (vcl::detail::SameTextAscii(vcl::Screen->GetForm(I)->GetName(), Name))
            return vcl::Screen->GetForm(I);
    return nullptr;
}

bool IsRoot(const vcl::TComponent* C) {
    const auto& Roots = vcl::GlobalRoots();
    if (std::find(Roots.begin(), Roots.end(), C) != Roots.end()) return true;
    for (int I = 0; I < vcl::Screen->GetFormCount(); ++I)
        if (vcl::Screen->GetForm(I) == C) return true;
    return false;
}

// The name a part goes by under its owner.
std::string StepName(const vcl::TComponent* C, const vcl::TComponent* Owner) {
    if (!C->GetName().empty()) return C->GetName();
    auto* MutableOwner = const_cast<vcl::TComponent*>(Owner);
    // A part without a name is found by pointer: first a field of the owner that holds it, then a
    // component property. If neither does, the class in parentheses serves as a label.
    for (const vcl::TFieldInfo* F : Owner->ClassInfo()->Fields())
        if (F->Get(MutableOwner) == C) return F->Name();
    for (const vcl::TPropInfo* P : Owner->ClassInfo()->Properties())
        if (P->Kind() == vcl::tkComponent && P->GetComponent(MutableOwner) == C) return P->Name();
    return "(" + C->ClassName() + ")";
}

} // namespace

TPathStart ResolvePathStart(std::string_view Path, vcl::TComponent* MainForm) {
    std::string_view Rest;
    std::string_view First = FirstStep(Path, Rest);
    // The main form gets the whole path, as its first step is still to be looked up there; another
    // form's name is used up and only the rest goes on. "Edit1.Text" gives the main form with
    // "Edit1.Text", "Form2.Caption" gives Form2 with "Caption".
    if (MainForm && HasStep(MainForm, First)) return {MainForm, std::string(Path)};
    if (vcl::TComponent* Form = FindForm(First)) {
        if (Rest.empty()) throw ERunError(std::string(First) + " is a form: name one of its properties");
        return {Form, std::string(Rest)};
    }
    throw ERunError("no component, property or form named " + std::string(First));
}

vcl::TComponent* ResolveComponent(std::string_view Path, vcl::TComponent* MainForm) {
    std::string_view Rest;
    std::string_view First = FirstStep(Path, Rest);
    vcl::TPersistent* Current = nullptr;
    std::string Walked;
    if (MainForm && HasStep(MainForm, First)) {
        Current = MainForm;
        // Walked stays empty for the main form, so messages say "the form" for the first step.
        Rest = Path;
    } else if (vcl::TComponent* Form = FindForm(First)) {
        // A form's name alone is a full answer here: Rest is empty, the loop is skipped and the
        // form is returned.
        Current = Form;
        Walked = std::string(First);
    } else {
        throw ERunError("no component or form named " + std::string(First));
    }
    while (!Rest.empty()) {
        std::string_view Next;
        std::string_view Step = FirstStep(Rest, Next);
        const std::string Where = Walked.empty() ? std::string("the form") : Walked;
        vcl::TPersistent* Found = nullptr;
        bool Known = false;
        // A property wins over a field, and a field over an owned component. Only class and
        // component properties lead further, so a text or number property ends the walk with an
        // error.
        if (const vcl::TPropInfo* P = Current->ClassInfo()->FindProperty(Step)) {
            Known = P->Kind() == vcl::tkClass || P->Kind() == vcl::tkComponent;
            if (!Known)
                throw ERunError(std::string(Step) + " of " + Where + " is a property, not a component");
            Found = P->Kind() == vcl::tkClass ? P->GetObject(Current) : P->GetComponent(Current);
        } else if (auto* Owner = dynamic_cast<vcl::TComponent*>(Current)) {
            if (const vcl::TFieldInfo* F = Owner->ClassInfo()->FindField(Step)) {
                Known = true;
                Found = F->Get(Owner);
            } else if (vcl::TComponent* C = Owner->FindComponent(Step)) {
                Known = true;
                Found = C;
            }
        }
        if (!Known) throw ERunError(Where + " has no component " + std::string(Step));
        if (!Walked.empty()) Walked += '.';
        Walked += Step;
        // The step exists but holds no object, which is reported apart from an unknown name. It
        // also keeps Current from being null in the next round.
        if (!Found) throw ERunError(Walked + " is nil");
        Current = Found;
        Rest = Next;
    }
    // The walk may pass through objects that are not components, so only the last one is tested.
    auto* Result = dynamic_cast<vcl::TComponent*>(Current);
    if (!Result) throw ERunError(std::string(Path) + " is a " + Current->ClassName() + ", not a component");
    return Result;
}

vcl::TControl* ResolveControl(std::string_view Path, vcl::TComponent* MainForm) {
    vcl::TComponent* C = ResolveComponent(Path, MainForm);
    auto* Control = dynamic_cast<vcl::TControl*>(C);
    if (!Control) throw ERunError(std::string(Path) + " is a " + C->ClassName() + ", not a control");
    return Control;
}

std::string ComponentPath(const vcl::TComponent* Component, const vcl::TComponent* MainForm) {
    std::vector<std::string> Steps;
    for (const vcl::TComponent* C = Component; C;) {
        const vcl::TComponent* Owner = C->GetOwner();
        if (IsRoot(C) || !Owner) {
            // Steps run from the part upwards and are joined in reverse. The main form's name is
            // left out, so Button1 on it gives "Button1" and on Form2 "Form2.Button1"; the main
            // form itself still gets its name. A null component gives an empty path.
            if (C != MainForm || Steps.empty())
                Steps.push_back(C->GetName().empty() ? "(" + C->ClassName() + ")" : C->GetName());
            break;
        }
        Steps.push_back(StepName(C, Owner));
        C = Owner;
    }
    std::string Path;
    for (auto It = Steps.rbegin(); It != Steps.rend(); ++It)
        Path += (Path.empty() ? "" : ".") + *It;
    return Path;
}

} // namespace script
