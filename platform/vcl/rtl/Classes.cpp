// SPDX-License-Identifier: MIT
#include "vcl/Classes.h"

#include "vcl/FormReader.h"
#include "vcl/TypInfo.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

// Gives components their ownership tree, name lookup and removal notices, built on ASCII case
// folding and UTF-8 checks. An owner keeps its components in a list and the named ones also in
// this index; inserting, removing and renaming keep list, index and published fields in step. A
// component that goes away is announced through Notification with opRemove, so that holders can
// drop their pointers first. Roots stand in a separate global list.
struct TNameIndex {
    std::unordered_map<std::string, TComponent*, detail::TNameHash, detail::TNameEqual> ByName;
};

namespace detail {

// Folds A to Z alone, whatever the locale, so the bytes of multi-byte UTF-8 sequences pass through
// unchanged.
std::string LowerAscii(std::string_view S) {
    std::string R(S);
    for (char& C : R)
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    return R;
}

bool SameTextAscii(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (size_t I = 0; I < A.size(); ++I) {
        char X = A[I], Y = B[I];
        if (X >= 'A' && X <= 'Z') X = static_cast<char>(X - 'A' + 'a');
        if (Y >= 'A' && Y <= 'Z') Y = static_cast<char>(Y - 'A' + 'a');
        if (X != Y) return false;
    }
    return true;
}

// Names that differ only in ASCII case, such as Button1 and BUTTON1, must hash alike, or a lookup
// that ignores case would miss them.
size_t TNameHash::operator()(std::string_view S) const noexcept {
    // FNV-1a over the lower-cased bytes.
    size_t H = 14695981039346656037ull;
    for (char C : S) {
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
        // Without the cast, a char that is signed and negative would be sign-extended and change
        // the upper bits of H too.
        H = (H ^ static_cast<unsigned char>(C)) * 1099511628211ull;
    }
    return H;
}

} // namespace detail

namespace {
// The length of the valid UTF-8 sequence at S[At], or 0.
size_t Utf8Length(std::string_view S, size_t At) {
    // At must lie inside S, as the lead byte is read without a check.
    const auto B = static_cast<unsigned char>(S[At]);
    size_t Len = B < 0x80 ? 1 : (B & 0xE0) == 0xC0 ? 2 : (B & 0xF0) == 0xE0 ? 3 : (B & 0xF8) == 0xF0 ? 4 : 0;
    if (Len == 0 || At + Len > S.size()) return 0;
    char32_t C;
    // The lead byte only claims a length; the decoder still has to accept the bytes that follow
    // it.
    return detail::DecodeSingleUtf8(S.substr(At, Len), C) ? Len : 0;
}
} // namespace

namespace detail {
// Succeeds only if S is exactly one sequence with nothing after it. C may be written on failure
// too, so it means something only after a true result.
bool DecodeSingleUtf8(std::string_view S, char32_t& C) {
    if (S.empty()) return false;
    auto B = [&](size_t I) { return static_cast<unsigned char>(S[I]); };
    size_t Len;
    char32_t Min;
    if (B(0) < 0x80) {
        Len = 1, Min = 0, C = B(0);
    } else if ((B(0) & 0xE0) == 0xC0) {
        Len = 2, Min = 0x80, C = B(0) & 0x1F;
    } else if ((B(0) & 0xF0) == 0xE0) {
        Len = 3, Min = 0x800, C = B(0) & 0x0F;
    } else if ((B(0) & 0xF8) == 0xF0) {
        Len = 4, Min = 0x10000, C = B(0) & 0x07;
    } else {
        return false;
    }
    if (S.size() != Len) return false;
    for (size_t I = 1; I < Len; ++I) {
        if ((B(I) & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: for C3 A9, C starts as 3 and becomes 3 x 64 + 0x29
        // = 0xE9.
        C = (C << 6) | (B(I) & 0x3F);
    }
    // Min refuses overlong forms: C0 80 decodes to 0, below the 0x80 where two-byte sequences
    // begin. Surrogates and values above 0x10FFFF are refused as well.
    return C >= Min && C <= 0x10FFFF && !(C >= 0xD800 && C <= 0xDFFF);
}

size_t Utf8SequenceLength(std::string_view S, size_t At) {
    return Utf8Length(S, At);
}
} // namespace detail

std::string ValidUtf8(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (size_t I = 0; I < Text.size();) {
        const size_t Len = Utf8Length(Text, I);
        if (Len == 0) {
            // One replacement character stands for each bad byte. Moving on by a single byte keeps
            // a valid sequence that starts right after it.
            Out += "\xEF\xBF\xBD";
            ++I;
        } else {
            Out.append(Text.substr(I, Len));
            I += Len;
        }
    }
    return Out;
}

// Letters beyond ASCII count as letters: newer descriptions name components in any script.
bool IsValidIdent(std::string_view Name) {
    if (Name.empty()) return false;
    auto Alpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
    for (size_t I = 0; I < Name.size();) {
        const char C = Name[I];
        if (static_cast<unsigned char>(C) >= 0x80) {
            const size_t Len = Utf8Length(Name, I);
            if (Len == 0) return false;
            // Step over the whole sequence, since a continuation byte on its own would be taken
            // for an invalid lead byte.
            I += Len;
        } else if (Alpha(C) || (I > 0 && C >= '0' && C <= '9')) {
            ++I;
        } else {
            return false;
        }
    }
    return true;
}

// ---- TObject, TPersistent ---------------------------------------------------------------------

TObject::~TObject() = default;

const TClassInfo& TObject::StaticClass() {
    // The lambda lets Finish run on a modifiable object before it becomes the const Info, which is
    // built once, on first use.
    static const TClassInfo Info = [] {
        TClassInfo I("TObject", nullptr);
        I.Finish();
        return I;
    }();
    return Info;
}

const std::string& TObject::ClassName() const {
    return ClassInfo()->Name();
}

bool TObject::InheritsFrom(const TClassInfo& Info) const {
    return ClassInfo()->InheritsFrom(Info);
}

VCL_PUBLISH(TPersistent, TObject) {}

// The source does the copying, through its AssignTo. The base AssignTo only raises the error, so a
// source that adds nothing of its own ends in an EConvertError naming both classes.
void TPersistent::Assign(TPersistent* Source) {
    // AssignError throws, so a null Source does not reach the call below.
    if (!Source) AssignError(nullptr);
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
    std::string SourceName = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + SourceName + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() const {
    return ClassName();
}

// ---- TComponent -------------------------------------------------------------------------------

VCL_PUBLISH(TComponent, TPersistent) {
    // The writer puts the name in the block header, never among the properties.
    Published.String("Name", &T::GetName, &T::SetName, "")
        .Stored(false)
        .Int("Tag", &T::GetTag, &T::SetTag, 0)
        // A control's Left and Top replace these; for a component without a parent they are
        // only where a designer shows it.
        .Int("Left", &T::GetDesignLeft, &T::SetDesignLeft, 0)
        .Stored([](T& C) { return !C.HasParent(); })
        .Unlisted()
        .Int("Top", &T::GetDesignTop, &T::SetDesignTop, 0)
        .Stored([](T& C) { return !C.HasParent(); })
        .Unlisted();
}

TKeptText& TComponent::KeptText() {
    if (!FKeptText) FKeptText = std::make_unique<TKeptText>();
    return *FKeptText;
}

TComponent::TComponent(TComponent* AOwner) {
    // The name is still empty at this point, so the owner lists the component without an index
    // entry or a published field; SetName adds those later.
    if (AOwner) AOwner->InsertComponent(this);
}

// The order matters: mark the tree, tell the linked components, free the owned ones, and only then
// leave the owner and the root list.
TComponent::~TComponent() {
    Destroying();
    // The link is taken out of both lists before Holder is told. The end of the list is read
    // afresh each round, because Notification may drop further links.
    while (!FFreeNotifies.empty()) {
        TComponent* Holder = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& Theirs = Holder->FFreeNotifies;
        Theirs.erase(std::remove(Theirs.begin(), Theirs.end(), this), Theirs.end());
        Holder->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
    if (FIsRoot) UnregisterRoot(this);
    if (FHasPendingReferences) detail::DropPendingReferences(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::GetComponentIndex() const {
    if (!FOwner) return -1;
    const auto& List = FOwner->FComponents;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

void TComponent::SetName(const std::string& NewName) {
    // The comparison is exact, so a change of case alone still goes through and is stored.
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + ValidUtf8(NewName) + "' is not a valid component name");
    // Validation comes before any change, so a refused name leaves the component, the index and
    // the fields as they were.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    std::string OldName = FName;
    if (FOwner) {
        // UnindexName looks the entry up by FName, so it has to run while the old name is still in
        // place.
        FOwner->UnindexName(this);
        FOwner->UpdatePublishedField(this, nullptr, OldName);
    }
    FName = NewName;
    if (FOwner) {
        FOwner->IndexName(this);
        FOwner->UpdatePublishedField(this, this, FName);
    }
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) {
    // A change from Button1 to BUTTON1 skips the search, which ignores case and would report the
    // component as its own duplicate.
    if (AComponent && !NewName.empty() && !detail::SameTextAscii(CurName, NewName) &&
        AComponent->FOwner == this && FindComponent(NewName))
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetDesigning(bool Value) {
    if (Value)
        IncludeState(csDesigning);
    else
        ExcludeState(csDesigning);
    for (TComponent* C : FComponents)
        C->SetDesigning(Value);
}

// Searches the directly owned components only, not those that they own in turn.
TComponent* TComponent::FindComponent(std::string_view AName) const {
    if (AName.empty() || !FNameIndex) return nullptr;
    auto It = FNameIndex->ByName.find(AName);
    return It == FNameIndex->ByName.end() ? nullptr : It->second;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent) throw EComponentError("Cannot insert nil into " + (FName.empty() ? ClassName() : FName));
    if (AComponent->FOwner == this) return;
    // A name clash is found before the component leaves its old owner, so the exception does not
    // orphan it.
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
        throw EComponentError("A component named " + AComponent->FName + " already exists");
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    UpdatePublishedField(AComponent, AComponent, AComponent->FName);
    // The state is only switched on here; a component that is already designing keeps it under an
    // owner that is not.
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    // The notice goes out while the component is still listed and owned, so it reaches the
    // component itself as well as its siblings.
    Notification(AComponent, opRemove);
    UpdatePublishedField(AComponent, nullptr, AComponent->FName);
    Remove(AComponent);
}

// Does the bare bookkeeping, with no duplicate check, field update or notice; InsertComponent adds
// those around it.
void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    IndexName(AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
    // Searching from the back: components mostly go in reverse order of creation.
    auto It = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    // A reverse iterator's base lies one past its element, hence the extra step: for the last of
    // three, base is 3 and after next it is 2, the index to erase.
    if (It != FComponents.rend()) FComponents.erase(std::next(It).base());
    UnindexName(AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::IndexName(TComponent* AComponent) {
    if (AComponent->FName.empty()) return;
    if (!FNameIndex) FNameIndex = std::make_unique<TNameIndex>();
    // This would replace an entry of the same name, so callers rule out duplicates first.
    FNameIndex->ByName[AComponent->FName] = AComponent;
}

void TComponent::UnindexName(TComponent* AComponent) {
    if (AComponent->FName.empty() || !FNameIndex) return;
    auto It = FNameIndex->ByName.find(AComponent->FName);
    // Only an entry that points to this component goes; one that belongs to another component
    // stays.
    if (It != FNameIndex->ByName.end() && It->second == AComponent) FNameIndex->ByName.erase(It);
}

// Ties a published field to the component of the same name: Button1 is filled when a component of
// that name arrives and emptied when it leaves or is renamed.
void TComponent::UpdatePublishedField(TComponent* AComponent, TComponent* Value,
                                      const std::string& FieldName) {
    if (FieldName.empty()) return;
    const TClassInfo* Info = ClassInfo();
    if (Info->Fields().empty()) return;
    const TFieldInfo* Field = Info->FindField(FieldName);
    if (!Field) return;
    // Clear only a field that still names this component; fill one only with a matching class.
    if (!Value) {
        if (Field->Get(this) == AComponent) Field->Set(this, nullptr);
    } else {
        Field->Set(this, Value);
    }
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* C = FComponents.back();
        // Detached first, so that C's destructor finds no owner and does not call back into
        // RemoveComponent. Taking the last entry frees components in reverse order of insertion.
        Remove(C);
        delete C;
    }
}

void TComponent::Destroying() {
    // The destructor of an owned component calls this again; the flag, set before the recursion,
    // makes the repeat return at once.
    if (FComponentState.Contains(csDestroying)) return;
    IncludeState(csDestroying);
    for (TComponent* C : FComponents)
        C->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Components of one owner already hear of each other through the owner's Notification.
    if (FOwner && AComponent->FOwner == FOwner) return;
    // The links are mutual; the other side's list is mostly the shorter one to search.
    auto& Theirs = AComponent->FFreeNotifies;
    if (std::find(Theirs.begin(), Theirs.end(), this) == Theirs.end()) {
        // Both sides store the link, so whichever component is destroyed first can take itself off
        // the other's list.
        FFreeNotifies.push_back(AComponent);
        Theirs.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    auto Drop = [](std::vector<TComponent*>& List, TComponent* C) {
        List.erase(std::remove(List.begin(), List.end(), C), List.end());
    };
    // As links are mutual, an empty list here means that the other side holds none to this
    // component either.
    if (FFreeNotifies.empty()) return;
    Drop(FFreeNotifies, AComponent);
    Drop(AComponent->FFreeNotifies, this);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    // Only the root reports children here, namely the components it owns that have no parent
    // component.
    if (this != Root) return;
    for (TComponent* C : FComponents)
        if (!C->GetParentComponent()) Proc(C);
}

void TComponent::Loaded() {
    ExcludeState(csLoading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation != opRemove || !AComponent) return;
    RemoveFreeNotification(AComponent);
    // Fields are compared by the pointer they hold, so one whose name differs from the component's
    // is cleared too; UpdatePublishedField goes by name.
    for (const TFieldInfo* Field : ClassInfo()->Fields())
        if (Field->Get(this) == AComponent) Field->Set(this, nullptr);
    // The removal reaches every owned component, so that holders of a reference to a sibling
    // clear it. Insertions are told to the owner alone: passing them on as well would make
    // loading a form of n components cost n * n calls.
    for (size_t I = 0; I < FComponents.size(); ++I)
        FComponents[I]->Notification(AComponent, Operation);
}

// ---- Roots ------------------------------------------------------------------------------------

namespace {
std::vector<TComponent*>& RootList() {
    static std::vector<TComponent*> List;
    return List;
}
} // namespace

void RegisterRoot(TComponent* Root) {
    if (!Root || Root->FIsRoot) return;
    Root->FIsRoot = true;
    RootList().push_back(Root);
    // The root is listed before this call, so a search of the global roots made while resolving
    // can already find it.
    detail::ResolvePendingReferences(Root);
}

void UnregisterRoot(TComponent* Root) {
    if (!Root || !Root->FIsRoot) return;
    Root->FIsRoot = false;
    auto& List = RootList();
    List.erase(std::remove(List.begin(), List.end(), Root), List.end());
}

const std::vector<TComponent*>& GlobalRoots() {
    return RootList();
}

// Root names are not checked for duplicates on registration; of two equal ones, the root
// registered first is returned.
TComponent* FindGlobalComponent(std::string_view Name) {
    for (TComponent* Root : RootList())
        if (detail::SameTextAscii(Root->GetName(), Name)) return Root;
    return nullptr;
}

} // namespace vcl
