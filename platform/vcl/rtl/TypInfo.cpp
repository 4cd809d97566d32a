// SPDX-License-Identifier: MIT
#include "vcl/TypInfo.h"

#include "vcl/FormWriter.h"
#include "vcl/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vcl {

using detail::LowerAscii;
using detail::SameTextAscii;

// ---- TEnumInfo --------------------------------------------------------------------------------

TEnumInfo::TEnumInfo(std::string_view TypeName, std::string_view CommaNames) : FTypeName(TypeName) {
    auto Trim = [](std::string_view S) {
        while (!S.empty() && (S.front() == ' ' || S.front() == '\t' || S.front() == '\n'))
            S.remove_prefix(1);
        while (!S.empty() && (S.back() == ' ' || S.back() == '\t' || S.back() == '\n'))
            S.remove_suffix(1);
        return S;
    };
    // A name's value is its position among the non-blank items, so "a, ,b" gives a = 0 and b = 1.
    // Inserting a name in the middle renumbers those after it.
    while (!CommaNames.empty()) {
        size_t Comma = CommaNames.find(',');
        std::string_view Item = Trim(CommaNames.substr(0, Comma));
        if (!Item.empty()) FNames.emplace_back(Item);
        if (Comma == std::string_view::npos) break;
        CommaNames.remove_prefix(Comma + 1);
    }
}

const std::string& TEnumInfo::Name(int Value) const {
    // Out-of-range values give a reference to this lasting empty string; TEnumCodec::Encode takes
    // the empty name as the sign to fall back to a number.
    static const std::string None;
    if (Value < 0 || Value >= Count()) return None;
    return FNames[static_cast<size_t>(Value)];
}

// Case is ignored, and if a name occurs twice the lower value wins. -1 means there is no such
// name.
int TEnumInfo::Value(std::string_view Name) const {
    for (size_t I = 0; I < FNames.size(); ++I)
        if (SameTextAscii(FNames[I], Name)) return static_cast<int>(I);
    return -1;
}

// ---- TPropInfo --------------------------------------------------------------------------------

TPropInfo::TPropInfo(std::string Name, TTypeKind Kind, std::string TypeName)
    : FName(std::move(Name)), FKind(Kind), FTypeName(std::move(TypeName)) {}

TPropInfo::~TPropInfo() = default;

// Both conditions must hold: FStoredIf can veto storing, but it cannot force a value equal to the
// default to be stored.
bool TPropInfo::IsStored(TPersistent* Instance, const TPropContext& Ctx) const {
    if (FStoredIf && !FStoredIf(Instance)) return false;
    return DiffersFromDefault(Instance, Ctx);
}

TPersistent* TPropInfo::GetObject(TPersistent*) const {
    return nullptr;
}
TComponent* TPropInfo::GetComponent(TPersistent*) const {
    return nullptr;
}
void TPropInfo::SetComponent(TPersistent*, TComponent*) const {
    throw EPropertyError(FName + " is not a component reference");
}
void TPropInfo::SetHandler(TPersistent*, const TMethodInfo*, TObject*) const {
    throw EPropertyError(FName + " is not an event");
}
void TPropInfo::SetTracedHandler(TPersistent*, const TMethodInfo*, TObject*, std::function<void()>) const {
    throw EPropertyError(FName + " is not an event");
}
const TMethodInfo* TPropInfo::GetHandler(TPersistent*, const TObject*) const {
    return nullptr;
}
const std::type_info* TPropInfo::EventType() const {
    return nullptr;
}
bool TPropInfo::IsAssigned(TPersistent*) const {
    return false;
}

// ---- TClassInfo -------------------------------------------------------------------------------

TClassInfo::TClassInfo(std::string Name, const TClassInfo* Parent)
    : FName(std::move(Name)), FParent(Parent) {}
TClassInfo::TClassInfo(TClassInfo&&) noexcept = default;
TClassInfo::~TClassInfo() = default;

// A class without a factory can be described and searched, but asking for an instance throws.
TComponent* TClassInfo::Create(TComponent* AOwner) const {
    if (!FFactory) throw EInvalidOperation("Cannot create an instance of " + FName);
    return FFactory(AOwner);
}

// Descriptions are compared by address, not by name, and a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
    for (const TClassInfo* C = this; C; C = C->FParent)
        if (C == &Other) return true;
    return false;
}

// Uses the index that Finish builds, so a property added since then is not found.
const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const {
    auto It = FPropIndex.find(Name);
    return It == FPropIndex.end() ? nullptr : It->second;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view Name) const {
    for (const TMethodInfo* M : FMethods)
        if (SameTextAscii(M->Name(), Name)) return M;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view Name) const {
    for (const TFieldInfo* F : FFields)
        if (SameTextAscii(F->Name(), Name)) return F;
    return nullptr;
}

// The reference stays valid while more properties are added, because the vector moves only the
// owning pointers and not the objects.
TPropInfo& TClassInfo::AddProperty(std::unique_ptr<TPropInfo> Prop) {
    FOwnProps.push_back(std::move(Prop));
    return *FOwnProps.back();
}

void TClassInfo::AddMethod(std::unique_ptr<TMethodInfo> Method) {
    FOwnMethods.push_back(std::move(Method));
}

void TClassInfo::AddField(std::unique_ptr<TFieldInfo> Field) {
    FOwnFields.push_back(std::move(Field));
}

TPropInfo* TClassInfo::LastOwnProperty() const {
    return FOwnProps.empty() ? nullptr : FOwnProps.back().get();
}

namespace {
// Inherited entries first; an own entry of an inherited name takes that entry's place, except
// where the inherited one is unlisted (accepted on every descendant for stored forms): a class
// that lists the property stores it in its own order.
template <class E>
void MergeByName(std::vector<const E*>& Merged, const std::vector<std::unique_ptr<E>>& Own) {
    for (const auto& Item : Own) {
        auto It = std::find_if(Merged.begin(), Merged.end(),
                               [&](const E* X) { return SameTextAscii(X->Name(), Item->Name()); });
        bool Fallback = false;
        if constexpr (requires { (*It)->IsUnlisted(); })
            Fallback = It != Merged.end() && (*It)->IsUnlisted() && !Item->IsUnlisted();
        if (Fallback) {
            Merged.erase(It);
            Merged.push_back(Item.get());
        } else if (It != Merged.end()) {
            *It = Item.get();
        } else {
            Merged.push_back(Item.get());
        }
    }
}
} // namespace

void TClassInfo::Finish() {
    if (FParent) {
        FProps = FParent->FProps;
        FMethods = FParent->FMethods;
        FFields = FParent->FFields;
    }
    MergeByName(FProps, FOwnProps);
    MergeByName(FMethods, FOwnMethods);
    MergeByName(FFields, FOwnFields);
    FPropIndex.clear();
    FListed.clear();
    for (const TPropInfo* P : FProps) {
        FPropIndex[P->Name()] = P;
        if (!P->IsUnlisted()) FListed.push_back(P);
    }
}

// ---- Registry ---------------------------------------------------------------------------------

namespace {
// A registered class: its information, or until the first lookup the function that builds it.
// The names are the classes' own (literals, or the information's), so the keys need no copies.
struct TRegistered {
    const TClassInfo* Info = nullptr;
    const TClassInfo& (*Get)() = nullptr;

    const TClassInfo& Resolve() {
        if (!Info) Info = &Get();
        return *Info;
    }
};
using TRegistry = std::unordered_map<std::string_view, TRegistered, detail::TNameHash, detail::TNameEqual>;
TRegistry& Registry() {
    // Built on first use, so static initialisers can register classes whatever order they run in.
    static TRegistry Map;
    return Map;
}
} // namespace

void RegisterClass(const TClassInfo& Info) {
    auto [It, Added] = Registry().emplace(Info.Name(), TRegistered{&Info, nullptr});
    if (!Added && &It->second.Resolve() != &Info)
        throw EInvalidOperation("A class named " + Info.Name() + " is already registered");
}

namespace detail {
bool AutoRegisterClass(std::string_view Name, const TClassInfo& (*Get)()) noexcept {
    auto [It, Added] = Registry().emplace(Name, TRegistered{nullptr, Get});
    if (Added || It->second.Get == Get) return true;
    std::fprintf(stderr, "vcl: A class named %.*s is already registered; the later class is not registered\n",
                 static_cast<int>(Name.size()), Name.data());
    return false;
}
} // namespace detail

void UnRegisterClass(const TClassInfo& Info) {
    auto It = Registry().find(std::string_view(Info.Name()));
    if (It != Registry().end() && &It->second.Resolve() == &Info) Registry().erase(It);
}

const TClassInfo* GetClass(std::string_view Name) {
    auto It = Registry().find(Name);
    return It == Registry().end() ? nullptr : &It->second.Resolve();
}

std::vector<const TClassInfo*> GetRegisteredClasses() {
    std::vector<const TClassInfo*> Classes;
    Classes.reserve(Registry().size());
    // Asked for all, every class is built.
    for (auto& Entry : Registry())
        Classes.push_back(&Entry.second.Resolve());
    std::sort(Classes.begin(), Classes.end(),
              [](const TClassInfo* A, const TClassInfo* B) { return A->Name() < B->Name(); });
    return Classes;
}

// For callers that cannot go on without the class: a missing name throws here, where GetClass
// returns null.
const TClassInfo& FindClass(std::string_view Name) {
    const TClassInfo* Info = GetClass(Name);
    if (!Info) throw EClassNotFound("Class " + std::string(Name) + " not found");
    return *Info;
}

// ---- Codecs -----------------------------------------------------------------------------------

namespace typinfo {

// Always throws, so the decoders call it as the end of a failing path and need no return value
// after it.
void Expected(const std::string& What, const TFormValue& Found) {
    throw EPropertyError("expected " + What + ", found " + Found.Describe());
}

TFormValue TIntCodec::Encode(std::int64_t V) const {
    // A named constant is preferred, and the plain number serves when there is no name for the
    // value.
    if (ToIdent)
        if (auto Ident = ToIdent(V)) return TFormValue::MakeIdent(*Ident);
    return TFormValue::MakeInt(V);
}

std::int64_t TIntCodec::Decode(const TFormValue& V) const {
    if (V.Kind == TValueKind::Ident && FromIdent)
        if (auto Value = FromIdent(V.Str)) return *Value;
    // A 32-bit value written unsigned ($FF00000F for a system colour) reads as its signed self.
    if (V.Kind == TValueKind::Integer && V.Hex && Min == INT32_MIN && Max == INT32_MAX && V.Int > INT32_MAX &&
        V.Int <= static_cast<std::int64_t>(UINT32_MAX))
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(V.Int));
    if (V.Kind != TValueKind::Integer || V.Int < Min || V.Int > Max)
        Expected(TypeName + " (" + std::to_string(Min) + ".." + std::to_string(Max) + ")", V);
    return V.Int;
}

TFormValue TBoolCodec::Encode(bool V) const {
    return TFormValue::MakeIdent(V ? "True" : "False");
}

bool TBoolCodec::Decode(const TFormValue& V) const {
    if (V.Kind == TValueKind::Ident) {
        if (SameTextAscii(V.Str, "True")) return true;
        if (SameTextAscii(V.Str, "False")) return false;
    }
    Expected("Boolean (True or False)", V);
}

TFormValue TCharCodec::Encode(std::int64_t V) const {
    // For example, -23 becomes 233, which is written as the two UTF-8 bytes of U+00E9.
    if (V < 0) // a char above 127 on a platform where char is signed
        V += 256;
    std::string S;
    detail::AppendUtf8(S, static_cast<char32_t>(V));
    return TFormValue::MakeString(std::move(S));
}

std::int64_t TCharCodec::Decode(const TFormValue& V) const {
    char32_t C = 0;
    // The order matters: C holds the decoded character only after DecodeSingleUtf8 has succeeded,
    // and only then is it compared with Max.
    if (V.Kind != TValueKind::String || !detail::DecodeSingleUtf8(V.Str, C) || C > static_cast<char32_t>(Max))
        Expected(Max > 255 ? "one character" : "one character with a code up to 255", V);
    return static_cast<std::int64_t>(C);
}

TFormValue TFloatCodec::Encode(double V) const {
    return TFormValue::MakeFloat(V);
}

double TFloatCodec::Decode(const TFormValue& V) const {
    if (V.Kind == TValueKind::Float) return V.Float;
    // A whole number such as 3 is accepted for a floating-point property and becomes 3.0.
    if (V.Kind == TValueKind::Integer) return static_cast<double>(V.Int);
    // The special values arrive as identifiers, in any case, since they have no numeric spelling.
    if (V.Kind == TValueKind::Ident) {
        if (SameTextAscii(V.Str, "NAN")) return std::nan("");
        if (SameTextAscii(V.Str, "INF")) return HUGE_VAL;
        if (SameTextAscii(V.Str, "-INF")) return -HUGE_VAL;
    }
    Expected("a number", V);
}

TFormValue TStringCodec::Encode(const std::string& V) const {
    return TFormValue::MakeString(V);
}

std::string TStringCodec::Decode(const TFormValue& V) const {
    if (V.Kind != TValueKind::String) Expected("a string", V);
    return V.Str;
}

namespace {
// Builds the text for error messages, such as "TColor (red, green)", so that the reader sees the
// names allowed.
std::string EnumChoices(const TEnumInfo& Info) {
    std::string S = Info.TypeName() + " (";
    for (int I = 0; I < Info.Count(); ++I)
        S.append(I ? ", " : "").append(Info.Name(I));
    return S + ")";
}
} // namespace

TFormValue TEnumCodec::Encode(std::int64_t V) const {
    const std::string& N = Info->Name(static_cast<int>(V));
    // An empty name means that V lies outside the list, so the number is kept instead.
    if (N.empty()) return TFormValue::MakeInt(V);
    return TFormValue::MakeIdent(N);
}

std::int64_t TEnumCodec::Decode(const TFormValue& V) const {
    // A value that is not an identifier gets the same -1 as an unknown name, so both end in the
    // one error message.
    int Value = V.Kind == TValueKind::Ident ? Info->Value(V.Str) : -1;
    if (Value < 0) Expected(EnumChoices(*Info), V);
    return Value;
}

TFormValue TSetCodec::Encode(std::uint64_t V) const {
    std::vector<std::string> Names;
    for (int I = 0; I < Info->Count() && I < 64; ++I)
        if (V & (std::uint64_t{1} << I)) Names.push_back(Info->Name(I));
    return TFormValue::MakeSet(std::move(Names));
}

std::uint64_t TSetCodec::Decode(const TFormValue& V) const {
    if (V.Kind != TValueKind::Set) Expected("a set of " + EnumChoices(*Info), V);
    // Each name sets its own bit, so order and repetition do not matter, and an empty set gives 0.
    std::uint64_t Bits = 0;
    for (const std::string& Name : V.Names) {
        int Value = Info->Value(Name);
        // Values from 64 up have no bit in the result, and shifting by them would be undefined.
        // The message shows the offending name alone, not the whole set.
        if (Value < 0 || Value >= 64) Expected("a set of " + EnumChoices(*Info), TFormValue::MakeIdent(Name));
        Bits |= std::uint64_t{1} << Value;
    }
    return Bits;
}

// ---- Sub-objects, references, events ------------------------------------------------------------

TFormValue ObjectValue(TPersistent* Object) {
    if (!Object) return TFormValue::MakeIdent("nil");
    // A string list is given in full as a list of strings. Other objects yield only their class
    // name in parentheses, which tells what is there but cannot be assigned back through
    // SetObjectValue.
    if (auto* List = dynamic_cast<TStrings*>(Object)) {
        std::vector<TFormValue> Items;
        Items.reserve(static_cast<size_t>(List->Count()));
        for (int I = 0; I < List->Count(); ++I)
            Items.push_back(TFormValue::MakeString(List->Get(I)));
        return TFormValue::MakeList(std::move(Items));
    }
    return TFormValue::MakeIdent("(" + Object->ClassName() + ")");
}

void SetObjectValue(const std::string& PropName, TPersistent* Object, const TFormValue& Value) {
    auto* List = dynamic_cast<TStrings*>(Object);
    // Only string lists can be assigned as a whole. Other objects, and null, are refused with a
    // hint to set their properties one by one.
    if (!List) Expected("sub-properties (" + PropName + ".Name = value)", Value);
    // The list's own Strings property does the conversion and the checks, with an empty context
    // because strings need neither a root nor fixups.
    const TPropInfo* Strings = List->ClassInfo()->FindProperty("Strings");
    TPropContext Ctx;
    Strings->SetValue(List, Value, Ctx);
}

TComponent* ResolveReference(TComponent* Root, std::string_view Name) {
    // Only the first dot splits the name: the part before it selects a root and the rest goes to
    // that root's FindComponent.
    size_t Dot = Name.find('.');
    if (Dot != std::string_view::npos) {
        std::string_view RootName = Name.substr(0, Dot);
        // The given root is tried before the global ones, so a root that is not globally known, or
        // shares its name with one that is, still resolves its own references.
        TComponent* Other =
            Root && SameTextAscii(Root->GetName(), RootName) ? Root : FindGlobalComponent(RootName);
        return Other ? Other->FindComponent(Name.substr(Dot + 1)) : nullptr;
    }
    // A plain name is looked up from near to far: a component inside the root, the root itself,
    // then the global components. A child named like its root therefore wins.
    if (Root) {
        if (TComponent* C = Root->FindComponent(Name)) return C;
        if (SameTextAscii(Root->GetName(), Name)) return Root;
    }
    return FindGlobalComponent(Name);
}

namespace {
TComponent* ContextRoot(const TPropContext& Ctx, TPersistent* Instance) {
    // The caller's root takes precedence. Without one, the root is derived from the instance, and
    // the result is null if that is not a component.
    if (Ctx.Root) return Ctx.Root;
    return RootOf(dynamic_cast<TComponent*>(Instance));
}
} // namespace

void SetReferenceValue(const TPropInfo& Prop, TPersistent* Instance, const TFormValue& Value,
                       TPropContext& Ctx) {
    if (Value.Kind != TValueKind::Ident) Expected("a component name", Value);
    // Clearing needs no lookup, so it happens at once even when fixups are being collected.
    if (SameTextAscii(Value.Str, "nil")) {
        Prop.SetComponent(Instance, nullptr);
        return;
    }
    // The component named may not exist yet, so the name is recorded for later instead of being
    // resolved and perhaps refused now.
    if (Ctx.Fixups) {
        Ctx.Fixups->AddReference(Instance, Prop, Value);
        return;
    }
    TComponent* Target = ResolveReference(ContextRoot(Ctx, Instance), Value.Str);
    if (!Target) Expected("the name of a component", Value);
    Prop.SetComponent(Instance, Target);
}

TFormValue ReferenceValue(TComponent* Target, const TPropContext& Ctx, TPersistent* Instance) {
    if (!Target) return TFormValue::MakeIdent("nil");
    TComponent* Root = ContextRoot(Ctx, Instance);
    // Within the same root the bare name is enough, such as Edit1. A component of another root is
    // written as Form2.Edit1, the form that ResolveReference splits at the dot.
    if (Target == Root || Target->GetOwner() == Root) return TFormValue::MakeIdent(Target->GetName());
    TComponent* TargetRoot = RootOf(Target);
    // A target that is its own root has no prefix to add and is written by its name alone.
    if (TargetRoot && TargetRoot != Target)
        return TFormValue::MakeIdent(TargetRoot->GetName() + "." + Target->GetName());
    return TFormValue::MakeIdent(Target->GetName());
}

void BindEvent(const TPropInfo& Prop, TPersistent* Instance, const std::string& Name, TComponent* Root) {
    // The method is looked up in the root's class and bound to the root object, so without a root
    // there is nothing to search or to call.
    if (!Root) throw EPropertyError("no form to find the method " + Name + " in");
    const TMethodInfo* Method = Root->ClassInfo()->FindMethod(Name);
    if (!Method)
        throw EPropertyError("expected a published method of " + Root->ClassName() + ", found identifier " +
                             Name);
    Prop.SetHandler(Instance, Method, Root);
}

void SetEventValue(const TPropInfo& Prop, TPersistent* Instance, const TFormValue& Value, TPropContext& Ctx) {
    // Methods are looked up in the root alone, so a dotted name can never match and is refused
    // here.
    if (Value.Kind != TValueKind::Ident || Value.Str.find('.') != std::string::npos)
        Expected("a method name", Value);
    if (SameTextAscii(Value.Str, "nil")) {
        Prop.SetHandler(Instance, nullptr, nullptr);
        return;
    }
    // This comes after the checks above, so a malformed value still throws and nil still clears
    // the handler; only the binding of named methods is skipped.
    if (Ctx.IgnoreEvents) return;
    if (Ctx.Fixups) {
        Ctx.Fixups->AddEvent(Instance, Prop, Value);
        return;
    }
    BindEvent(Prop, Instance, Value.Str, ContextRoot(Ctx, Instance));
}

TFormValue EventValue(const TPropInfo& Prop, TPersistent* Instance, const TPropContext& Ctx) {
    if (!Prop.IsAssigned(Instance)) return TFormValue::MakeIdent("nil");
    // A handler that has no published method to name it is shown as the string "(code)".
    // SetEventValue accepts identifiers only, so that text cannot be assigned back by mistake.
    if (const TMethodInfo* M = Prop.GetHandler(Instance, ContextRoot(Ctx, Instance)))
        return TFormValue::MakeIdent(M->Name());
    return TFormValue::MakeString("(code)");
}

} // namespace typinfo

// ---- Access by path ---------------------------------------------------------------------------

TComponent* RootOf(TComponent* Component) {
    const auto& Roots = GlobalRoots();
    TComponent* Top = Component;
    // The climb stops at the first owner listed among the global roots, even if that one has an
    // owner itself. If none is listed, the topmost owner is the result; null gives null.
    for (TComponent* C = Component; C; C = C->GetOwner()) {
        if (std::find(Roots.begin(), Roots.end(), C) != Roots.end()) return C;
        Top = C;
    }
    return Top;
}

TPropTarget FindPropPath(TPersistent* Instance, std::string_view Path) {
    if (!Instance) throw EPropertyError("no object to find " + std::string(Path) + " in");
    TPropTarget Target;
    Target.Instance = Instance;
    // Component is the nearest component on the path and may be null. Callers use it to find the
    // root when the last object, such as a font, is not a component.
    Target.Component = dynamic_cast<TComponent*>(Instance);
    std::string_view Rest = Path;
    std::string Walked;
    // For Edit1.Font.Name on a form, the first pass moves to Edit1, the second to its Font, and
    // the third finds Name. The result then has the font as Instance and Edit1 as Component.
    while (true) {
        size_t Dot = Rest.find('.');
        std::string_view Step = Rest.substr(0, Dot);
        // Errors name the class while still on the first step, and the path walked so far after
        // that.
        const std::string Where = Walked.empty() ? Target.Instance->ClassName() : Walked;
        // Catches an empty path, a doubled dot and a dot at either end.
        if (Step.empty()) throw EPropertyError("'" + std::string(Path) + "' is not a property path");
        const TPropInfo* Prop = Target.Instance->ClassInfo()->FindProperty(Step);
        // The last step must be a property. Fields and owned components serve only as steps on the
        // way.
        if (Dot == std::string_view::npos) {
            if (!Prop) throw EPropertyError(Where + " has no property " + std::string(Step));
            Target.Prop = Prop;
            return Target;
        }
        TPersistent* Next = nullptr;
        if (Prop) {
            // Only these two kinds lead to another object; a number or a string cannot be stepped
            // into.
            if (Prop->Kind() == tkClass)
                Next = Prop->GetObject(Target.Instance);
            else if (Prop->Kind() == tkComponent)
                Next = Prop->GetComponent(Target.Instance);
            else
                throw EPropertyError(std::string(Step) + " of " + Where + " has no properties of its own");
        } else if (auto* Owner = dynamic_cast<TComponent*>(Target.Instance)) {
            // Without such a property, a published field is tried and then an owned component. A
            // field that exists but is null is not searched for further; it is reported as nil
            // below.
            if (const TFieldInfo* Field = Owner->ClassInfo()->FindField(Step))
                Next = Field->Get(Owner);
            else if (!(Next = Owner->FindComponent(Step)))
                throw EPropertyError(Where + " has no property, field or component " + std::string(Step));
        } else {
            throw EPropertyError(Where + " has no property " + std::string(Step));
        }
        Walked.append(Walked.empty() ? "" : ".").append(Step);
        // Walked already includes this step, so the message names the exact part of the path that
        // is nil.
        if (!Next) throw EPropertyError(Walked + " is nil");
        Target.Instance = Next;
        // Stepping into something that is not a component keeps the last one passed.
        if (auto* C = dynamic_cast<TComponent*>(Next)) Target.Component = C;
        Rest.remove_prefix(Dot + 1);
    }
}

std::string GetPropText(TPersistent* Instance, std::string_view Path) {
    TPropTarget Target = FindPropPath(Instance, Path);
    TPropContext Ctx;
    // The root is that of the target, not of the object the path started from, so references are
    // written relative to where the property lives.
    Ctx.Root = RootOf(Target.Component);
    return FormatValue(Target.Prop->GetValue(Target.Instance, Ctx));
}

void SetPropText(TPersistent* Instance, std::string_view Path, std::string_view Text) {
    // The path is resolved and the text parsed before anything is written, so an error in either
    // leaves the property unchanged.
    TPropTarget Target = FindPropPath(Instance, Path);
    TFormValue Value = ParseValue(Text);
    TPropContext Ctx;
    // The context has no fixup list, so component and method names are resolved at once, and an
    // unknown one throws instead of waiting.
    Ctx.Root = RootOf(Target.Component);
    Target.Prop->SetValue(Target.Instance, Value, Ctx);
}

// ---- Kept properties ------------------------------------------------------------------------------

namespace typinfo {

namespace {
bool UnderPath(std::string_view Name, std::string_view Path) {
    return detail::SameTextAscii(Name, Path) || (Name.size() > Path.size() && Name[Path.size()] == '.' &&
                                                 detail::SameTextAscii(Name.substr(0, Path.size()), Path));
}
} // namespace

TFormValue TKeptProp::GetValue(TPersistent* Instance, const TPropContext&) const {
    if (auto* C = dynamic_cast<TComponent*>(Instance); C && C->GetKeptText())
        for (const TKeptProperty& K : C->GetKeptText()->Values)
            if (detail::SameTextAscii(K.Name, Name())) return ParseValue(K.Text, Name());
    return TFormValue::MakeString("");
}

void TKeptProp::SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext&) const {
    auto* C = dynamic_cast<TComponent*>(Instance);
    if (!C) throw EPropertyError("expected a component to keep " + Name() + " on");
    Keep(C, Name(), FormatValue(Value));
}

void TKeptProp::Keep(TComponent* Instance, std::string_view Path, std::string Text) {
    auto& Values = Instance->KeptText().Values;
    for (TKeptProperty& K : Values)
        if (detail::SameTextAscii(K.Name, Path)) {
            K.Text = std::move(Text);
            return;
        }
    Values.push_back({std::string(Path), std::move(Text), {}});
}

bool TKeptProp::DiffersFromDefault(TPersistent* Instance, const TPropContext&) const {
    auto* C = dynamic_cast<TComponent*>(Instance);
    if (!C || !C->GetKeptText()) return false;
    for (const TKeptProperty& K : C->GetKeptText()->Values)
        if (UnderPath(K.Name, Name())) return true;
    return false;
}

} // namespace typinfo

} // namespace vcl
