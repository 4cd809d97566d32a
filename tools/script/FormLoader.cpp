// SPDX-License-Identifier: MIT
#include "script/FormLoader.h"

#include "vcl/FormReader.h"
#include "vcl/TypInfo.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace script {

namespace {

// One `OnX = Method` of the description.
struct TBinding {
    // Both pointers lead into the parsed tree, which must stay alive and keep its blocks and
    // properties in place while bindings are in use.
    const vcl::TFormObject* Block;
    const vcl::TFormProperty* Property;
    bool IsRoot;
};

bool IsMethodName(const vcl::TFormValue& V) {
    // "OnClick = nil" names no method, in any letter case, so it is not counted as a binding.
    return V.Kind == vcl::TValueKind::Ident && !vcl::detail::SameTextAscii(V.Str, "nil");
}

bool IsEventProperty(const vcl::TClassInfo* Class, std::string_view Path) {
    return FindEventProperty(Class, Path) != nullptr;
}

// Walks the tree parent first, in description order, which is also the order of the names in the
// error message. A block of an unregistered class contributes nothing itself, but its children are
// still visited.
void CollectBindings(const vcl::TFormObject& Block, const vcl::TClassInfo* Class, bool IsRoot,
                     std::vector<TBinding>& Out) {
    if (Class)
        for (const vcl::TFormProperty& P : Block.Properties)
            if (IsMethodName(P.Value) && IsEventProperty(Class, P.Name)) Out.push_back({&Block, &P, IsRoot});
    for (const vcl::TFormObject& Child : Block.Children)
        CollectBindings(Child, vcl::GetClass(Child.ClassName), false, Out);
}

std::string ReadWholeFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EFormLoadError(FileName + ":1: cannot open the form description: " + std::strerror(errno));
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
}

std::string At(const std::string& FileName, const vcl::TSourcePos& Pos) {
    return FileName + ":" + std::to_string(Pos.Line) + ":" + std::to_string(Pos.Column) + ": ";
}

} // namespace

// Follows the path one class at a time: for "Font.OnChange" it finds Font, requires a class
// property, looks up that property's class and goes on with "OnChange". An unregistered class on
// the way ends the loop with nullptr.
const vcl::TPropInfo* FindEventProperty(const vcl::TClassInfo* Class, std::string_view Path) {
    while (Class) {
        std::size_t Dot = Path.find('.');
        const vcl::TPropInfo* P = Class->FindProperty(Path.substr(0, Dot));
        if (!P) return nullptr;
        if (Dot == std::string_view::npos) return P->Kind() == vcl::tkMethod ? P : nullptr;
        if (P->Kind() != vcl::tkClass) return nullptr;
        Class = vcl::GetClass(P->TypeName());
        Path.remove_prefix(Dot + 1);
    }
    return nullptr;
}

TLoadedForm LoadFormFile(const std::string& FileName, bool IgnoreEvents) {
    TFormLoadOptions Options;
    Options.IgnoreEvents = IgnoreEvents;
    return LoadFormFile(FileName, Options);
}

TLoadedForm LoadFormFile(const std::string& FileName, const TFormLoadOptions& LoadOptions) {
    const bool IgnoreEvents = LoadOptions.IgnoreEvents;
    vcl::TFormObject Tree;
    const std::string Text = ReadWholeFile(FileName);
    try {
        Tree = vcl::ParseForm(Text, FileName);
    } catch (const vcl::EReadError& E) {
        throw EFormLoadError(E.what());
    }
    // An inherited form reads its ancestors' descriptions first, found by its own class name.
    std::vector<vcl::TFormDescription> Ancestors;
    try {
        Ancestors = vcl::FindAncestors(Tree, FileName);
    } catch (const vcl::EReadError& E) {
        throw EFormLoadError(E.what());
    }

    const vcl::TClassInfo* Class = vcl::GetClass(Tree.ClassName);
    // Also what makes the cast to TCustomForm after creation valid.
    if (Class && !Class->InheritsFrom(vcl::TCustomForm::StaticClass()))
        throw EFormLoadError(At(FileName, Tree.ClassPos) + "expected a form class, found " + Class->Name());
    if (Class && !Class->Factory())
        throw EFormLoadError(At(FileName, Tree.ClassPos) + "the form class " + Class->Name() +
                             " cannot be created");
    if (!Class) {
        // A program's own form class: read the description into a plain form.
        Class = &vcl::TForm::StaticClass();
        // Must come after FindAncestors, which needed the original class name.
        Tree.ClassName = Class->Name();
    }

    std::vector<TBinding> Bindings;
    CollectBindings(Tree, Class, true, Bindings);
    // Points into Bindings, which must not grow from here on.
    std::vector<const TBinding*> Missing;
    for (const TBinding& B : Bindings)
        if (!Class->FindMethod(B.Property->Value.Str)) Missing.push_back(&B);
    // A lenient read keeps the bindings it cannot make as text, and says so, by itself.
    if (LoadOptions.Lenient && !IgnoreEvents) Missing.clear();
    // Reached with missing handlers in two cases: without IgnoreEvents all of them are listed in
    // one error, before any form is created; with it, loading goes on and they end up in Unbound.
    if (!Missing.empty() && !IgnoreEvents) {
        std::string List;
        for (const TBinding* B : Missing) {
            const std::string Owner = B->Block->Name.empty() ? B->Block->ClassName : B->Block->Name;
            List +=
                (List.empty() ? "" : ", ") + Owner + "." + B->Property->Name + " = " + B->Property->Value.Str;
        }
        // The message lists every missing handler but can carry only one position, that of the
        // first.
        const vcl::TSourcePos& Pos = Missing.front()->Property->Value.Pos;
        throw EFormLoadError(FileName + ":" + std::to_string(Pos.Line) + ": " + Class->Name() +
                             " has no handler method for " + List +
                             " (--ignore-events reads the form without its event bindings)");
    }

    vcl::TReadOptions Options;
    Options.FileName = FileName;
    // Bindings are made here, after reading, once some cannot be made at all.
    Options.IgnoreEvents = !Missing.empty();
    Options.Lenient = LoadOptions.Lenient;
    Options.Skipped = LoadOptions.Skipped;
    TLoadedForm Result;
    auto Factory = [&](vcl::TComponent* Owner) -> vcl::TComponent* {
        // Owns the form while it is being read, so an exception from ReadRoot destroys it; release
        // then hands it to CreateForm.
        std::unique_ptr<vcl::TComponent> Form(Class->Create(Owner));
        vcl::TReader(Form.get(), Options, Text).ReadRoot(Tree, Ancestors);
        return Form.release();
    };
    vcl::TComponent* Made = nullptr;
    try {
        vcl::Application->CreateForm(Factory, &Made);
    } catch (const vcl::EReadError& E) {
        throw EFormLoadError(E.what());
    } catch (const std::exception& E) {
        // Such an error carries no position of its own, so the start of the root block is given
        // instead.
        throw EFormLoadError(At(FileName, Tree.Pos) + vcl::ExceptionMessage(E));
    }
    Result.Form = static_cast<vcl::TCustomForm*>(Made);

    // With nothing missing the reader was told to make the bindings itself, even if the caller set
    // IgnoreEvents, and there is nothing left to do.
    if (Missing.empty()) return Result;
    try {
        // The reader skipped all bindings, so those the class does have a method for are made up
        // for here, and only the others are reported as unbound.
        for (const TBinding& B : Bindings) {
            vcl::TComponent* Component = B.IsRoot ? Result.Form : Result.Form->FindComponent(B.Block->Name);
            // A block whose component cannot be found by name is passed over and not listed in
            // Unbound.
            if (!Component) continue;
            // Resolves the dotted path on the live component: for "Font.OnChange" the instance is
            // the font object, not the component.
            const vcl::TPropTarget Target = vcl::FindPropPath(Component, B.Property->Name);
            const std::string& Method = B.Property->Value.Str;
            if (Class->FindMethod(Method))
                vcl::typinfo::BindEvent(*Target.Prop, Target.Instance, Method, Result.Form);
            else
                Result.Unbound.push_back({Component, Target.Instance, Target.Prop, B.Property->Name, Method});
        }
    } catch (const std::exception& E) {
        // The form is already complete and no longer guarded by the factory's unique_ptr, so it
        // has to be deleted by hand for a failed load to leave nothing behind.
        delete Result.Form;
        throw EFormLoadError(At(FileName, Tree.Pos) + vcl::ExceptionMessage(E));
    }
    return Result;
}

} // namespace script
