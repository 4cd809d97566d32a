// SPDX-License-Identifier: MIT
#include "vcl/FormReader.h"
#include "vcl/Placeholder.h"
#include "vcl/streaming/KeptText.h"
#include "vcl/streaming/StockClasses.h"
#include "win/Guards.h"
#include "win/Resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vcl {

using detail::SameTextAscii;

namespace {

// Keeps the list of components a read has created and that still exist: a component can take
// others with it when it goes (a control its children), so a rollback must not trust its own list.
class TCreatedWatch : public TComponent {
public:
    TCreatedWatch() : TComponent(nullptr) {}
    // Registering for the free notification is what keeps the list honest: when C is destroyed by
    // anyone, Notification runs here with opRemove and the entry goes. Without it Rollback would
    // delete a dangling pointer.
    void Watch(TComponent* C) {
        Alive.push_back(C);
        FreeNotification(C);
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            Alive.erase(std::remove(Alive.begin(), Alive.end(), AComponent), Alive.end());
    }
    // In order of creation, so the back is the newest component. Rollback reads and empties it
    // from that end.
    std::vector<TComponent*> Alive;
};

// References to roots that have not been read yet, or to their components (`Form2` or
// `Form2.Label1` while reading Form1).
struct TPendingReference {
    // Holder is the component whose block gave the reference; Instance is the object that has the
    // property, which may be a sub-object of Holder and no component itself. Entries are therefore
    // dropped by Holder.
    TComponent* Holder;
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string RootName;
    std::string Name; // empty: the root itself
};

// Gives null when the root has no component of that name, which the callers take as "not there
// yet".
TComponent* AwaitedIn(TComponent* Root, const TPendingReference& R) {
    return R.Name.empty() ? Root : Root->FindComponent(R.Name);
}

// One list shared by all readers, since a reference recorded while reading one root is settled
// when another root turns up. As a function-local static it is built on first use.
std::vector<TPendingReference>& Pending() {
    static std::vector<TPendingReference> List;
    return List;
}

} // namespace

namespace detail {

// Takes out the entries of one holder, so that a later ResolvePendingReferences does not write
// through the Instance pointer of a component that is gone.
void DropPendingReferences(TComponent* Holder) noexcept {
    auto& List = Pending();
    List.erase(std::remove_if(List.begin(), List.end(),
                              [&](const TPendingReference& R) { return R.Holder == Holder; }),
               List.end());
}

// Works in two passes. Matching entries are first moved out of the shared list, and only then are
// the setters run, because a setter may run code that changes the list and would invalidate the
// iterator. An entry `Form2.Label1` stays in the list when Form2 arrives without a Label1.
void ResolvePendingReferences(TComponent* Root) {
    auto& List = Pending();
    std::vector<TPendingReference> Ready;
    for (auto It = List.begin(); It != List.end();) {
        if (SameTextAscii(It->RootName, Root->GetName()) && AwaitedIn(Root, *It)) {
            Ready.push_back(*It);
            It = List.erase(It);
        } else {
            ++It;
        }
    }
    for (const TPendingReference& R : Ready) {
        // A component of the wrong class under the awaited name leaves the reference empty, as
        // no form position is left to report it at.
        try {
            R.Prop->SetComponent(R.Instance, AwaitedIn(Root, R));
        } catch (const EPropertyError&) {
        }
    }
}

} // namespace detail

// ---- TReader ----------------------------------------------------------------------------------

std::string TReadSkip::Message() const {
    return ValidUtf8(FileName + ":" + std::to_string(Pos.Line) + ":" + std::to_string(Pos.Column) +
                     ": skipped " + What);
}

namespace {

bool IsPlaceholder(const TComponent* C) {
    return dynamic_cast<const TPlaceholderControl*>(C) || dynamic_cast<const TPlaceholderComponent*>(C);
}

// A block of an unknown class stands for a control when it gives the control's extent; the
// components without a parent store at most where the designer shows them.
bool LooksLikeControl(const TFormObject& Block) {
    // The whole property name is compared, so a dotted name such as `Font.Height` does not make
    // the block a control.
    for (const TFormProperty& P : Block.Properties)
        for (const char* Name : {"Width", "Height", "Align", "ClientWidth", "ClientHeight"})
            if (SameTextAscii(P.Name, Name)) return true;
    return false;
}

} // namespace

// Source is held as a view and cut up later for kept text, so the caller's buffer must outlive the
// reader. FContext goes along with each SetValue, and its Fixups pointer leads back to this
// reader, where AddReference and AddEvent put off what cannot be settled during the read.
TReader::TReader(TComponent* Root, const TReadOptions& Options, std::string_view Source)
    : FRoot(Root), FOptions(Options), FCreatedWatch(std::make_unique<TCreatedWatch>()), FSource(Source),
      FFileName(Options.FileName) {
    FContext.Root = Root;
    FContext.Fixups = this;
    FContext.IgnoreEvents = Options.IgnoreEvents;
    detail::RegisterStockClasses();
}

TReader::~TReader() = default;

// Does not return, and callers count on that: they go on without checking again. FFileName is the
// description being worked on at the moment, which may be an ancestor's.
void TReader::Fail(const TSourcePos& Pos, const std::string& Reason) const {
    throw EReadError(FFileName, Pos.Line, Pos.Column, Reason);
}

// The phases depend on their order: all blocks are read, then references are resolved, then events
// bound, then Loaded is called, and only then are references to other roots published and the root
// registered. An exception from any phase runs Rollback through the scope guard and travels on to
// the caller.
void TReader::ReadRoot(const TFormObject& Block, const std::vector<TFormDescription>& Ancestors) {
    win::ScopeFail Undo([&] { Rollback(); });
    bool ClassMatches = false;
    // Walks up from the root's own class, so a block that names one of its base classes is
    // accepted as well. The inherited blocks in ReadChild are stricter and need the component's
    // own class name.
    for (const TClassInfo* C = FRoot->ClassInfo(); C && !ClassMatches; C = C->Parent())
        ClassMatches = SameTextAscii(C->Name(), Block.ClassName);
    if (!ClassMatches)
        Fail(Block.ClassPos, "expected " + FRoot->ClassName() + ", found class " + Block.ClassName);
    FRoot->IncludeState(csLoading);
    FRoot->IncludeState(csReading);
    // The root goes in first, so its Loaded runs before that of its components. FLoaded and
    // FLoadedPos are parallel lists and must grow together.
    FLoaded.push_back(FRoot);
    FLoadedPos.push_back(Block.Pos);
    // The bottom entry is the root and stays for the whole read; ReadChild pushes an inline
    // block's component on top while its contents are read.
    FLookupRoots.assign(1, FRoot);
    // The ancestors' blocks first, each with its own text and file, then this one.
    const std::string_view Own = FSource;
    for (const TFormDescription& A : Ancestors) {
        FSource = A.Text;
        FFileName = A.FileName;
        // The names are set in turn, ancestors first, so the last non-empty one, normally this
        // block's own, is the name the root keeps.
        if (!A.Tree.Name.empty()) Guard(A.Tree.NamePos, [&] { FRoot->SetName(A.Tree.Name); });
        ReadBlock(FRoot, A.Tree);
    }
    FSource = Own;
    FFileName = FOptions.FileName;
    if (!Block.Name.empty()) Guard(Block.NamePos, [&] { FRoot->SetName(Block.Name); });
    ReadBlock(FRoot, Block);
    FRoot->ExcludeState(csReading);
    // Has to wait until every block is read, since a property may name a component whose block
    // comes later in the text.
    ResolveReferences();
    BindEvents();
    // The two steps before switch FFileName to the file of each deferred entry, so it is set back
    // before Loaded can raise an error.
    FFileName = FOptions.FileName;
    for (size_t I = 0; I < FLoaded.size(); ++I) {
        Guard(FLoadedPos[I], [&] { FLoaded[I]->Loaded(); });
        // Taken off one by one, after each component's own Loaded: while one runs, those later in
        // the list are still marked as loading.
        FLoaded[I]->ExcludeState(csLoading);
    }
    // The shared list is filled only after the steps that can refuse the form, so a read that
    // fails in them leaves no entries pointing at deleted components. `Form2.Edit2` becomes root
    // `Form2` and name `Edit2`; a bare `Form2` has no dot, and gives an empty name that stands for
    // the root itself.
    for (TDeferred& D : FGlobal) {
        const size_t Dot = D.Name.find('.');
        Pending().push_back({D.Holder, D.Instance, D.Prop, D.Name.substr(0, Dot),
                             Dot == std::string::npos ? std::string() : D.Name.substr(Dot + 1)});
        D.Holder->FHasPendingReferences = true;
    }
    RegisterRoot(FRoot);
}

// Checks the class, creates the root and reads into it. No reader exists yet during the checks, so
// they build their errors from Options. The unique_ptr deletes the new root if the read throws,
// after Rollback has already removed the components created for it.
TComponent* TReader::CreateRoot(const TFormObject& Block, TComponent* AOwner, const TReadOptions& Options,
                                std::string_view Source) {
    const TClassInfo* Info = GetClass(Block.ClassName);
    if (!Info)
        throw EReadError(Options.FileName, Block.ClassPos.Line, Block.ClassPos.Column,
                         "expected a registered class, found " + Block.ClassName);
    if (!Info->Factory())
        throw EReadError(Options.FileName, Block.ClassPos.Line, Block.ClassPos.Column,
                         "expected a class that can be created, found " + Block.ClassName);
    std::unique_ptr<TComponent> Root;
    try {
        Root.reset(Info->Create(AOwner));
    } catch (const std::exception& E) {
        throw EReadError(Options.FileName, Block.Pos.Line, Block.Pos.Column, ExceptionMessage(E));
    }
    TReader(Root.get(), Options, Source).ReadRoot(Block);
    // An owned root belongs to its owner from here on.
    return Root.release();
}

// Gives an exception from component code a place in the form text. An EReadError passes unchanged,
// because it already carries a position, usually a more exact one from a nested step.
template <class F> void TReader::Guard(const TSourcePos& Pos, F&& Action) {
    try {
        Action();
    } catch (const EReadError&) {
        throw;
    } catch (const std::exception& E) {
        Fail(Pos, ExceptionMessage(E));
    }
}

// A block's own properties are all applied before its children are read. FCurrentComponent is
// saved and put back because ReadChild comes here again for each nested block; FPrevProperty needs
// no saving, as it is not used for this block once the children start.
void TReader::ReadBlock(TComponent* Instance, const TFormObject& Block) {
    TComponent* Outer = FCurrentComponent;
    FCurrentComponent = Instance;
    FPrevProperty.clear();
    for (const TFormProperty& Prop : Block.Properties) {
        ApplyProperty(Instance, Prop);
        FPrevProperty = Prop.Name;
    }
    for (const TFormObject& Child : Block.Children)
        ReadChild(Instance, Child);
    FCurrentComponent = Outer;
}

// Both outputs are optional and independent. The log line is written first because the record is
// then moved into the list.
void TReader::Report(const TSourcePos& Pos, const std::string& What) {
    TReadSkip Skip{FFileName, Pos, What};
    if (FOptions.SkipLog) *FOptions.SkipLog << Skip.Message() << std::endl;
    if (FOptions.Skipped) FOptions.Skipped->push_back(std::move(Skip));
}

// After is the name of the property that stood before this one, empty for the first, and records
// where the kept line belongs. FSource must be the text Prop was parsed from, which is why the
// deferred steps switch it back before calling this.
void TReader::KeepProperty(TComponent* Instance, const TFormProperty& Prop, const std::string& After) {
    Instance->KeptText().Properties.push_back({Prop.Name, detail::KeptValueText(FSource, Prop), After});
}

void TReader::KeepBlock(TComponent* Parent, const TFormObject& Block) {
    Parent->KeptText().Blocks.push_back(detail::KeptBlockText(FSource, Block));
}

// The two texts serve the two modes: Why is the error of a strict read, Skipped the report of a
// lenient one. In a lenient read the property is kept as text before it is reported, so nothing
// from the form is lost.
void TReader::SkipOrFail(TComponent* Instance, const TFormProperty& Prop, const TSourcePos& Pos,
                         const std::string& Why, const std::string& Skipped) {
    if (!FOptions.Lenient) Fail(Pos, Why);
    KeepProperty(Instance, Prop, FPrevProperty);
    // A placeholder's own lines were reported with its class.
    if (!IsPlaceholder(Instance)) Report(Pos, Skipped);
}

// False for a parent that is not a control at all; only a control that is no TWinControl is
// refused as a parent.
bool TReader::HoldsNoControls(TComponent* Parent) {
    return dynamic_cast<TControl*>(Parent) && !dynamic_cast<TWinControl*>(Parent);
}

// A class that can be created answers by its ancestry. For any other the block's properties have
// to decide, the same test MakePlaceholder uses.
bool TReader::IsControlBlock(const TFormObject& Block) const {
    const TClassInfo* Info = GetClass(Block.ClassName);
    if (Info && Info->Factory()) return Info->InheritsFrom(TControl::StaticClass());
    return LooksLikeControl(Block);
}

// Decides which children of a placeholder stay text. Under a placeholder component all do; under a
// placeholder control only those that are not controls do, so nested controls are still created
// and shown.
bool TReader::KeptInside(TComponent* Parent, const TFormObject& Block) const {
    if (dynamic_cast<TPlaceholderComponent*>(Parent)) return true;
    if (!dynamic_cast<TPlaceholderControl*>(Parent)) return false;
    const TClassInfo* Info = GetClass(Block.ClassName);
    if (Info && Info->Factory()) return !Info->InheritsFrom(TControl::StaticClass());
    return !LooksLikeControl(Block);
}

TComponent* TReader::MakePlaceholder(TComponent* Parent, const TFormObject& Block) {
    Report(Block.ClassPos, "class " + Block.ClassName + " (kept as a placeholder)");
    TComponent* C = nullptr;
    Guard(Block.Pos, [&] {
        // Both conditions are needed: a block with a Width under a parent that cannot hold
        // controls still becomes a placeholder component. The root owns either kind.
        if (dynamic_cast<TWinControl*>(Parent) && LooksLikeControl(Block)) {
            auto* P = new TPlaceholderControl(FRoot);
            P->SetStoredClassName(Block.ClassName);
            C = P;
        } else {
            auto* P = new TPlaceholderComponent(FRoot);
            P->SetStoredClassName(Block.ClassName);
            C = P;
        }
    });
    return C;
}

TComponent* TReader::CreateChild(TComponent* Parent, const TFormObject& Block) {
    const TClassInfo* Info = GetClass(Block.ClassName);
    TComponent* C = nullptr;
    // A lenient read treats a class that is registered but has no factory like an unknown one; a
    // strict read tells the two apart in its message.
    if (FOptions.Lenient && (!Info || !Info->Factory())) {
        C = MakePlaceholder(Parent, Block);
    } else {
        if (!Info) Fail(Block.ClassPos, "expected a registered class, found " + Block.ClassName);
        if (!Info->Factory())
            Fail(Block.ClassPos, "expected a class that can be created, found " + Block.ClassName);
        Guard(Block.Pos, [&] { C = Info->Create(FRoot); });
    }
    // Done straight after creation, before the name, parent or properties are set, since each of
    // those can throw and Rollback deletes only what is on the watch list.
    static_cast<TCreatedWatch*>(FCreatedWatch.get())->Watch(C);
    if (Block.Kind == TBlockKind::Inline) C->IncludeState(csInline);
    return C;
}

// Takes one nested block from text to component: keep it as text if it has no place here,
// otherwise find or create the component, list it for Loaded, name it, give it a parent, then read
// its contents. The checks that keep text come first so that nothing has been created when they
// return.
void TReader::ReadChild(TComponent* Parent, const TFormObject& Block) {
    if (FOptions.Lenient && KeptInside(Parent, Block)) return KeepBlock(Parent, Block);
    if (FOptions.Lenient && HoldsNoControls(Parent) && IsControlBlock(Block)) {
        // A control inside one that holds none (a shape) has no place here: its
        // text stays where it stood.
        Report(Block.ClassPos, "control " + Block.Name + " (" + Parent->ClassName() + " holds no controls)");
        return KeepBlock(Parent, Block);
    }
    TComponent* C = nullptr;
    if (Block.Kind == TBlockKind::Inherited) {
        // Looked up in the innermost inline component, not in Parent. `inherited Button1` inside
        // `inline Frame1` means the frame's Button1, even if the form has a Button1 too.
        C = FLookupRoots.back()->FindComponent(Block.Name);
        std::string Why;
        TSourcePos At = Block.NamePos;
        if (!C) {
            Why = "expected an inherited component of " + FRoot->ClassName() + ", found " +
                  (Block.Name.empty() ? "no name" : Block.Name);
        } else if (!SameTextAscii(C->ClassName(), Block.ClassName)) {
            Why = "expected " + C->ClassName() + ", found class " + Block.ClassName;
            At = Block.ClassPos;
        }
        if (!Why.empty()) {
            // A lenient read keeps the whole block, nested blocks included, because there is no
            // component to apply any of it to.
            if (!FOptions.Lenient) Fail(At, Why);
            Report(At, "inherited block " + Block.Name + " (" + Why + ")");
            return KeepBlock(Parent, Block);
        }
    } else {
        C = CreateChild(Parent, Block);
    }
    C->IncludeState(csLoading);
    C->IncludeState(csReading);
    // A component an ancestor's block made is loaded once, as the ancestor's.
    if (Block.Kind != TBlockKind::Inherited ||
        std::find(FLoaded.begin(), FLoaded.end(), C) == FLoaded.end()) {
        FLoaded.push_back(C);
        FLoadedPos.push_back(Block.Pos);
    }
    if (Block.Kind != TBlockKind::Inherited && !Block.Name.empty()) {
        Guard(Block.NamePos, [&] { C->SetName(Block.Name); });
        // Once the component is named, the root's field of that name should point at it; any other
        // value means the field could not take this class. A lenient read keeps the component and
        // only reports the field.
        if (const TFieldInfo* Field = FRoot->ClassInfo()->FindField(Block.Name);
            Field && Field->Get(FRoot) != C) {
            const std::string Why = "expected " + Field->TypeName() + " for the field " + Field->Name() +
                                    ", found class " + Block.ClassName;
            if (!FOptions.Lenient) Fail(Block.ClassPos, Why);
            Report(Block.ClassPos, "field " + Field->Name() + " (" + Why + ")");
        }
    }
    if (C->HasParent()) {
        // A control inside a component that holds no controls (a shape) would be read
        // and then shown nowhere; a lenient read kept such a block as text already.
        if (dynamic_cast<TControl*>(C) && HoldsNoControls(Parent))
            Fail(Block.Pos, Parent->ClassName() + " holds no controls, found " + Block.ClassName);
        // The parent is set before ReadBlock, so the property setters already find the control in
        // its place.
        Guard(Block.Pos, [&] { C->SetParentComponent(Parent); });
    }
    // The inherited blocks inside an inline block (a frame) change the frame's own components.
    const bool Inline = Block.Kind == TBlockKind::Inline;
    if (Inline) FLookupRoots.push_back(C);
    ReadBlock(C, Block);
    if (Inline) FLookupRoots.pop_back();
    // Reading ends with the component's own block, while csLoading stays on until ReadRoot has
    // called Loaded.
    C->ExcludeState(csReading);
}

// Follows a dotted name one step at a time. For `Font.Size` the first step is `Font`: its object
// becomes Target, the column moves on by 5 (the dot's index 4 plus 1), and `Size` is left as the
// last step, whose value is set. An error in a step thus points at that step and not at the start
// of the name.
void TReader::ApplyProperty(TComponent* Instance, const TFormProperty& Prop) {
    TPersistent* Target = Instance;
    std::string_view Rest = Prop.Name;
    TSourcePos StepPos = Prop.Pos;
    auto Where = [&] {
        return Prop.Name + " of " +
               (Instance->GetName().empty() ? Instance->ClassName() : Instance->GetName());
    };
    // AddReference and AddEvent take the property from here when SetValue hands them a name to
    // settle later.
    FCurrentProperty = &Prop;
    while (true) {
        size_t Dot = Rest.find('.');
        std::string_view Step = Rest.substr(0, Dot);
        const TPropInfo* Info = Target->ClassInfo()->FindProperty(Step);
        if (!Info)
            return SkipOrFail(Instance, Prop, StepPos,
                              "expected a property of " + Target->ClassName() + ", found " +
                                  std::string(Step),
                              "property " + Prop.Name + " of " + Instance->ClassName());
        // Tested before the dot, so a longer name that starts with such a property is kept too,
        // under the part of the path still left. If Target is not a component there is nowhere to
        // keep the text, and the property is handled like any other.
        if (Info->KeepsText()) {
            if (auto* Holder = dynamic_cast<TComponent*>(Target)) {
                typinfo::TKeptProp::Keep(Holder, Rest, detail::KeptValueText(FSource, Prop));
                return;
            }
        }
        if (Dot == std::string_view::npos) {
            try {
                // An EPropertyError is placed at the value; any other exception from a setter is
                // placed at the property's name. An EReadError already has its position and ends
                // even a lenient read.
                Info->SetValue(Target, Prop.Value, FContext);
            } catch (const EPropertyError& E) {
                SkipOrFail(Instance, Prop, Prop.Value.Pos, Info->Name() + ": " + E.what(),
                           "the value of " + Where() + " (" + E.what() + ")");
            } catch (const EReadError&) {
                throw;
            } catch (const std::exception& E) {
                SkipOrFail(Instance, Prop, Prop.Pos, ExceptionMessage(E),
                           "the value of " + Where() + " (" + ExceptionMessage(E) + ")");
            }
            return;
        }
        if (Info->Kind() != tkClass)
            return SkipOrFail(Instance, Prop, StepPos,
                              "expected a property with sub-properties, found " + std::string(Step) + " (" +
                                  Info->TypeName() + ")",
                              "property " + Prop.Name + " of " + Instance->ClassName());
        // The sub-object must already exist; the reader does not create one for a nil property.
        TPersistent* Next = Info->GetObject(Target);
        if (!Next)
            return SkipOrFail(Instance, Prop, StepPos,
                              "expected an object in " + std::string(Step) + ", found nil",
                              "property " + Prop.Name + " of " + Instance->ClassName());
        Target = Next;
        StepPos.Column += static_cast<int>(Dot + 1);
        Rest.remove_prefix(Dot + 1);
    }
}

// Saves the surroundings along with the name, because the current component, previous property,
// text and file will all have changed by the time ResolveReferences runs. The pointer to the
// property leads into the parsed block, which therefore has to live until ReadRoot is done.
void TReader::AddReference(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value) {
    FReferences.push_back({Instance, FCurrentComponent, &Prop, Value.Str, Value.Pos, FCurrentProperty,
                           FPrevProperty, FSource, FFileName});
}

void TReader::AddEvent(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value) {
    FEvents.push_back({Instance, FCurrentComponent, &Prop, Value.Str, Value.Pos, FCurrentProperty,
                       FPrevProperty, FSource, FFileName});
}

// Returns false when the entry cannot be kept, in a strict read or without a source property, and
// the caller must then raise the error itself.
bool TReader::KeepDeferred(const TDeferred& D, const std::string& Why) {
    if (!FOptions.Lenient || !D.Source) return false;
    KeepProperty(D.Holder, *D.Source, D.After);
    if (!IsPlaceholder(D.Holder))
        Report(D.Pos, D.Source->Name + " = " + D.Name + " of " +
                          (D.Holder->GetName().empty() ? D.Holder->ClassName() : D.Holder->GetName()) + " (" +
                          Why + ")");
    return true;
}

void TReader::ResolveReferences() {
    for (TDeferred& D : FReferences) {
        // Messages and kept text come from the description that gave the reference.
        FSource = D.Text;
        FFileName = D.FileName;
        const std::string& Name = D.Name;
        size_t Dot = Name.find('.');
        // This root is searched first, so one of its own components wins over another root of the
        // same name.
        TComponent* Target = typinfo::ResolveReference(FRoot, Name);
        if (!Target) {
            // `Form2.Edit2`, or a bare `Form2` that names none of this root's components: when no
            // root of that name has been read yet, the reference waits for one. A name inside this
            // root or inside a root already read can never resolve, and is refused.
            std::string RootName = Name.substr(0, Dot);
            if (!SameTextAscii(RootName, FRoot->GetName()) && !FindGlobalComponent(RootName)) {
                // Held by this reader for now; ReadRoot moves it to the shared list once the read
                // has succeeded.
                FGlobal.push_back(D);
                // Written back as it was even when that root never comes.
                if (FOptions.Lenient && D.Source) KeepProperty(D.Holder, *D.Source, D.After);
                continue;
            }
        }
        if (!Target) {
            const std::string Why =
                D.Prop->Name() + ": expected the name of a component, found identifier " + D.Name;
            if (!KeepDeferred(D, Why)) Fail(D.Pos, Why);
            continue;
        }
        try {
            // Guard turns a refusal by the setter into an EReadError at the reference's position.
            // A lenient read then uses only its Reason, since the report adds file and position
            // itself.
            Guard(D.Pos, [&] { D.Prop->SetComponent(D.Instance, Target); });
        } catch (const EReadError& E) {
            if (!KeepDeferred(D, E.Reason)) throw;
        }
    }
}

// Errors pass three layers: the innermost puts the property name in front, Guard adds the
// position, and the outer one either keeps the line as text or lets the error go on.
void TReader::BindEvents() {
    for (TDeferred& D : FEvents) {
        FSource = D.Text;
        FFileName = D.FileName;
        try {
            Guard(D.Pos, [&] {
                try {
                    typinfo::BindEvent(*D.Prop, D.Instance, D.Name, FRoot);
                } catch (const EPropertyError& E) {
                    throw EPropertyError(D.Prop->Name() + ": " + E.what());
                }
            });
        } catch (const EReadError& E) {
            if (!KeepDeferred(D, E.Reason)) throw;
        }
    }
}

// Deletes the newest component first and reads the back of the list afresh each time, because one
// deletion may take several entries with it. The root is not deleted, as it belongs to the caller,
// and property values already set on it stay.
void TReader::Rollback() noexcept {
    auto* Watch = static_cast<TCreatedWatch*>(FCreatedWatch.get());
    while (!Watch->Alive.empty()) {
        TComponent* C = Watch->Alive.back();
        delete C; // its free notification takes it off the list
        // Makes sure the loop ends: if the entry is still there after the deletion it is taken off
        // by hand. The pointer is only compared, not followed.
        if (!Watch->Alive.empty() && Watch->Alive.back() == C) Watch->Alive.pop_back();
    }
    FRoot->ExcludeState(csReading);
    FRoot->ExcludeState(csLoading);
}

// ---- Convenience --------------------------------------------------------------------------------

void ReadComponent(TComponent* Root, std::string_view Text, const TReadOptions& Options) {
    TFormObject Block = ParseForm(Text, Options.FileName);
    TReader(Root, Options, Text).ReadRoot(Block);
}

namespace {
std::string ReadWholeFile(const std::string& FileName) {
    // Binary mode keeps the bytes as they are in the file, with no line-end translation, so kept
    // text matches the source.
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EReadError(FileName, 1, 1, std::string("cannot open the file: ") + std::strerror(errno));
    std::ostringstream S;
    // For an empty file this sets the fail bit on S, but str() still gives an empty string, which
    // is left to the parser to judge.
    S << In.rdbuf();
    return S.str();
}
} // namespace

void ReadComponentFile(TComponent* Root, const std::string& FileName, const TReadOptions& Options) {
    // The copy makes errors and reports name the file actually opened, whatever FileName the
    // caller's options held.
    TReadOptions O = Options;
    O.FileName = FileName;
    const std::string Text = ReadWholeFile(FileName);
    TFormObject Block = ParseForm(Text, FileName);
    // The ancestors are a temporary that lives until the end of this statement, and so through the
    // whole read, which points into their trees and texts.
    TReader(Root, O, Text).ReadRoot(Block, FindAncestors(Block, FileName));
}

void ReadComponentResource(TComponent* Root, const char* Name, win::HMODULE Module,
                           const TReadOptions& Options) {
    // A missing resource and one that cannot be loaded both end as a null Data and give the same
    // error.
    win::HRSRC Res = win::FindResource(Module, Name, win::RT_RCDATA);
    const void* Data = Res ? win::LockResource(win::LoadResource(Module, Res)) : nullptr;
    if (!Data)
        throw EReadError(Options.FileName, 1, 1,
                         std::string("the program carries no form description ") + Name);
    // Resource data has no terminating zero, so the length must come from SizeofResource. The view
    // reads the resource in place, without a copy.
    ReadComponent(Root, std::string_view(static_cast<const char*>(Data), win::SizeofResource(Module, Res)),
                  Options);
}

// With an AOwner the result belongs to it, and the caller must not delete it as if it were its
// own; with a null AOwner the caller has to delete it.
TComponent* ReadOwnedComponent(std::string_view Text, TComponent* AOwner, const TReadOptions& Options) {
    return TReader::CreateRoot(ParseForm(Text, Options.FileName), AOwner, Options, Text);
}

std::unique_ptr<TComponent> ReadNewComponent(std::string_view Text, const TReadOptions& Options) {
    // Created without an owner, so the unique_ptr is the only one to delete it.
    return std::unique_ptr<TComponent>(
        TReader::CreateRoot(ParseForm(Text, Options.FileName), nullptr, Options, Text));
}

} // namespace vcl
