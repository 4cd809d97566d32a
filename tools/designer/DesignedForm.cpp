// SPDX-License-Identifier: MIT
#include "designer/DesignedForm.h"

#include "script/FormLoader.h"
#include "vcl/FormParser.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/ListBox.h"
#include "win/Gdi.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <typeindex>

namespace designer {

namespace {

// A handler that does nothing; it knows its method, so the writer finds the
// name the event is bound to.
template <class F> class THandlerT;
// The specialization takes a std::function type apart, so one template serves events with
// different parameters and results.
template <class R, class... A> class THandlerT<std::function<R(A...)>> final : public vcl::TMethodInfo {
    using F = std::function<R(A...)>;
    // The callable put into an event. It holds a plain pointer to its method, so the method must
    // live as long as events that carry the mark.
    struct TMark {
        const THandlerT* Method;
        R operator()(A...) const {
            if constexpr (!std::is_void_v<R>) return R{};
        }
    };

public:
    using vcl::TMethodInfo::TMethodInfo;
    const std::type_info& EventType() const override { return typeid(F); }
    // Event must really point to an F, as the cast checks nothing; EventType lets a caller compare
    // first.
    void AssignTo(void* Event, vcl::TObject*) const override { *static_cast<F*>(Event) = TMark{this}; }
    bool IsBoundIn(const void* Event, const vcl::TObject*) const override {
        // target gives null when the event is empty or holds some other callable.
        const TMark* M = static_cast<const F*>(Event)->template target<TMark>();
        // Methods with the same parameters share the TMark type, so the pointer tells them apart.
        return M && M->Method == this;
    }
};

using TMaker = std::unique_ptr<vcl::TMethodInfo> (*)(const std::string&);

// Maps an event's type to a function that creates a matching handler, built on first use. An event
// type that is not added here makes DeclareHandler throw.
const std::map<std::type_index, TMaker>& Makers() {
    static const std::map<std::type_index, TMaker> Table = [] {
        std::map<std::type_index, TMaker> T;
        // The pointer argument is null and unused; it just carries the type F. The inner lambda
        // captures nothing, so it converts to a TMaker.
        auto Add = [&T]<class F>(F*) {
            T[typeid(F)] = [](const std::string& Name) -> std::unique_ptr<vcl::TMethodInfo> {
                return std::make_unique<THandlerT<F>>(Name);
            };
        };
        Add(static_cast<vcl::TNotifyEvent*>(nullptr));
        Add(static_cast<vcl::TMouseEvent*>(nullptr));
        Add(static_cast<vcl::TMouseMoveEvent*>(nullptr));
        Add(static_cast<vcl::TKeyEvent*>(nullptr));
        Add(static_cast<vcl::TKeyPressEvent*>(nullptr));
        Add(static_cast<vcl::TCloseEvent*>(nullptr));
        Add(static_cast<vcl::TCloseQueryEvent*>(nullptr));
        Add(static_cast<vcl::TDrawItemEvent*>(nullptr));
        Add(static_cast<vcl::TMeasureItemEvent*>(nullptr));
        return T;
    }();
    return Table;
}

bool IsIdentifier(const std::string& S) {
    // The cast to unsigned char is required, since isalpha is undefined for negative values.
    // "_Ok1" passes; "1Ok" and an empty string do not.
    if (S.empty() || !(std::isalpha(static_cast<unsigned char>(S[0])) || S[0] == '_')) return false;
    for (char C : S)
        if (!(std::isalnum(static_cast<unsigned char>(C)) || C == '_')) return false;
    return true;
}

// Declares the handlers a parsed block and its children bind.
void DeclareHandlers(TDesignedForm* Form, const vcl::TFormObject& Block, const vcl::TClassInfo* Class) {
    // Class is null for a name that is not registered. Its own properties are then skipped, but
    // its children are still visited.
    if (Class)
        for (const vcl::TFormProperty& P : Block.Properties) {
            // An identifier can also be an ordinary property value, so the event lookup below
            // decides whether it names a handler.
            if (P.Value.Kind != vcl::TValueKind::Ident || vcl::detail::SameTextAscii(P.Value.Str, "nil"))
                continue;
            if (const vcl::TPropInfo* Event = script::FindEventProperty(Class, P.Name)) {
                try {
                    Form->DeclareHandler(P.Value.Str, *Event);
                } catch (const vcl::EPropertyError& E) {
                    // The reader says where: it refuses the binding at its place.
                    (void)E;
                }
            }
        }
    for (const vcl::TFormObject& Child : Block.Children)
        DeclareHandlers(Form, Child, vcl::GetClass(Child.ClassName));
}

} // namespace

// The form gets a class of its own, derived from TForm, to which methods can be added while it is
// being designed.
TDesignedForm::TDesignedForm(vcl::TComponent* AOwner, const std::string& FormClassName, TFormUse Use)
    : vcl::TForm(AOwner), FClass(FormClassName, &vcl::TForm::StaticClass()) {
    FClass.Finish();
    if (Use == TFormUse::Designing) SetDesigning(true);
}

// Members are destroyed before the base class destructor runs, so FClass would be gone if the
// components were left to TForm.
TDesignedForm::~TDesignedForm() {
    // The components go while the class that names their handlers still exists.
    DestroyComponents();
}

void TDesignedForm::SetGridStep(int Step) {
    if (Step == FGridStep) return;
    FGridStep = Step;
    if (HandleAllocated()) Invalidate();
}

void TDesignedForm::Paint() {
    vcl::TForm::Paint();
    if (FGridStep <= 0 || !GetComponentState().Contains(vcl::csDesigning)) return;
    // Black dots as the classic designers draw them; the controls cover theirs.
    const win::HDC Dc = GetCanvas()->GetHandle();
    const vcl::TRect R = GetClientRect();
    for (int Y = 0; Y < R.bottom; Y += FGridStep)
        for (int X = 0; X < R.right; X += FGridStep)
            win::SetPixel(Dc, X, Y, 0);
}

// Finds or creates the method. Two events of the same type can share one name, while reusing it
// for an event with other parameters throws. An event without a known type throws as well.
const vcl::TMethodInfo& TDesignedForm::DeclareHandler(const std::string& Name, const vcl::TPropInfo& Event) {
    if (!IsIdentifier(Name)) throw vcl::EPropertyError("'" + Name + "' is not a method name");
    const std::type_info* Type = Event.EventType();
    if (const vcl::TMethodInfo* M = FClass.FindMethod(Name)) {
        if (Type && M->EventType() == *Type) return *M;
        throw vcl::EPropertyError("method " + M->Name() + " does not have the parameters of " + Event.Name());
    }
    auto It = Type ? Makers().find(*Type) : Makers().end();
    if (It == Makers().end())
        throw vcl::EPropertyError(Event.Name() + " has parameters the designer does not know");
    FClass.AddMethod(It->second(Name));
    FClass.Finish();
    return *FClass.FindMethod(Name);
}

namespace {
bool LenientReading = false;
} // namespace

void SetLenientReading(bool Value) {
    LenientReading = Value;
}

std::unique_ptr<TDesignedForm> ReadDesignedForm(const std::string& Text, const std::string& FileName,
                                                TFormUse Use) {
    vcl::TFormObject Tree = vcl::ParseForm(Text, FileName);
    const vcl::TClassInfo* Known = vcl::GetClass(Tree.ClassName);
    if (Known && !Known->InheritsFrom(vcl::TCustomForm::StaticClass()))
        throw vcl::EReadError(FileName, Tree.ClassPos.Line, Tree.ClassPos.Column,
                              "expected a form class, found " + Known->Name());
    auto Form = std::make_unique<TDesignedForm>(nullptr, Tree.ClassName, Use);
    DeclareHandlers(Form.get(), Tree, Form->ClassInfo());
    vcl::TReadOptions Options;
    Options.FileName = FileName;
    Options.Lenient = LenientReading;
    vcl::TReader(Form.get(), Options, Text).ReadRoot(Tree);
    return Form;
}

std::vector<vcl::TComponent*> PasteComponents(TDesignedForm* Root, vcl::TWinControl* Parent,
                                              const std::string& Text) {
    // The pasted blocks are read as children of an unnamed block of the
    // root's class, so one reader places them all and binds their events.
    const std::string Wrapped = "object " + Root->ClassName() + "\n" + Text + "\nend\n";
    vcl::TFormObject Tree;
    try {
        Tree = vcl::ParseForm(Wrapped, "<clipboard>");
    } catch (const vcl::EReadError& E) {
        // Places in the text as it was pasted, without the line put before it.
        throw vcl::EReadError(E.File, std::max(1, E.Line - 1), E.Column, E.Reason);
    }
    if (!Tree.Properties.empty())
        throw vcl::EReadError("<clipboard>", 1, 1, "expected object blocks, found properties");
    // Every block, nested ones too, gets a name neither the form nor an
    // earlier block of this paste has.
    std::vector<std::string> Given;
    auto Taken = [&](const std::string& Name) {
        return Root->FindComponent(Name) || vcl::detail::SameTextAscii(Root->GetName(), Name) ||
               std::any_of(Given.begin(), Given.end(),
                           [&](const std::string& G) { return vcl::detail::SameTextAscii(G, Name); });
    };
    std::function<void(vcl::TFormObject&)> Rename = [&](vcl::TFormObject& Block) {
        if (Block.Name.empty() || Taken(Block.Name)) Block.Name = UniqueName(Block.ClassName, Taken);
        Given.push_back(Block.Name);
        for (vcl::TFormObject& Child : Block.Children)
            Rename(Child);
    };
    for (vcl::TFormObject& Block : Tree.Children)
        Rename(Block);
    DeclareHandlers(Root, Tree, Root->ClassInfo());
    const int Before = Root->ComponentCount();
    vcl::TReadOptions Options;
    Options.FileName = "<clipboard>";
    try {
        vcl::TReader(Root, Options).ReadRoot(Tree);
    } catch (const vcl::EReadError& E) {
        throw vcl::EReadError(E.File, std::max(1, E.Line - 1), E.Column, E.Reason);
    }
    // The outermost pasted components: those the blocks of the paste name.
    std::vector<vcl::TComponent*> Made;
    for (int I = Before; I < Root->ComponentCount(); ++I) {
        vcl::TComponent* C = Root->Components(I);
        auto* Control = dynamic_cast<vcl::TControl*>(C);
        if (Control && Control->GetParent() != Root) continue;
        // The reader gives a control its parent while reading, which shows
        // nothing on a form that is showing already; put in again, the
        // control (with what it holds) shows and is drawn at once.
        if (Control) {
            Control->SetParent(nullptr);
            Control->SetParent(Parent ? Parent : Root);
            if (auto* W = dynamic_cast<vcl::TWinControl*>(Control)) PutLastInTabOrder(W);
        }
        Made.push_back(C);
    }
    return Made;
}

void PutLastInTabOrder(vcl::TWinControl* W) {
    vcl::TWinControl* Parent = W->GetParent();
    if (!Parent) return;
    // The designer's handles, windows on the form too, count for nothing.
    int Own = 0;
    for (int I = 0; I < Parent->GetControlCount(); ++I)
        if (auto* S = dynamic_cast<vcl::TWinControl*>(Parent->GetControl(I));
            S && S != W && S->GetOwner() == W->GetOwner())
            ++Own;
    W->SetTabOrder(Own);
}

std::string WriteDesignedForm(TDesignedForm* Form) {
    return vcl::WriteComponent(Form, vcl::TWholeFloats::AsIntegers);
}

// Joins the blocks without a wrapper, which is the form PasteComponents expects.
std::string WriteComponents(TDesignedForm* Root, const std::vector<vcl::TComponent*>& Components) {
    std::string Text;
    for (vcl::TComponent* C : Components) {
        // Each block as the form's writer nests it, without the form around it.
        Text += vcl::TWriter(Root, vcl::TWholeFloats::AsIntegers).WriteBranch(C);
    }
    return Text;
}

std::string UniqueName(const std::string& ClassName, const std::function<bool(const std::string&)>& Taken) {
    // Drops the leading T, so TButton gives Button1. A class named just "T" keeps it, as the base
    // would be empty.
    const std::string Base = ClassName.size() > 1 && (ClassName[0] == 'T' || ClassName[0] == 't')
                                 ? ClassName.substr(1)
                                 : ClassName;
    // Takes the lowest free number, so a gap is filled: with Button1 and Button3 taken, the result
    // is Button2. Taken must turn false at some point, or the loop does not end.
    for (int I = 1;; ++I) {
        std::string Name = Base + std::to_string(I);
        if (!Taken(Name)) return Name;
    }
}

// Checks against the root's own name too, since the form and its components share one set of
// names.
std::string UniqueName(const vcl::TComponent* Root, const std::string& ClassName) {
    return UniqueName(ClassName, [Root](const std::string& Name) {
        return Root->FindComponent(Name) || vcl::detail::SameTextAscii(Root->GetName(), Name);
    });
}

} // namespace designer
