// SPDX-License-Identifier: MIT
#include "vcl/Strings.h"
#include "win/Guards.h"

#include "vcl/TypInfo.h"

#include <algorithm>

namespace vcl {

namespace {

// The defined property `Strings` that carries a list's contents in form descriptions:
// `Items.Strings = ('one' 'two')`.
class TStringsDataProp final : public TPropInfo {
public:
    TStringsDataProp() : TPropInfo("Strings", tkList, "TStrings") {}

    TFormValue GetValue(TPersistent* Instance, const TPropContext&) const override {
        return typinfo::ObjectValue(Instance);
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext&) const override {
        if (Value.Kind != TValueKind::List) typinfo::Expected("a list of strings", Value);
        // The items are all checked before the list is touched, so the type check never comes
        // halfway through a refill.
        for (const TFormValue& Item : Value.Items)
            if (Item.Kind != TValueKind::String) typinfo::Expected("a string in the list", Item);
        auto* List = static_cast<TStrings*>(Instance);
        List->BeginUpdate();
        // Ends the update on an exception too; a count left above zero would silence the list's
        // change events for good.
        win::ScopeExit Done([&] { List->EndUpdate(); });
        List->Clear();
        for (const TFormValue& Item : Value.Items)
            List->Add(Item.Str);
    }

protected:
    // The default is an empty list, so the count alone decides.
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext&) const override {
        return static_cast<TStrings*>(Instance)->Count() > 0;
    }
};

} // namespace

VCL_PUBLISH(TStrings, TPersistent) {
    Published.Custom(std::make_unique<TStringsDataProp>());
}

VCL_PUBLISH(TStringList, TStrings) {}

// Orders by unsigned bytes after folding to lower case, and a prefix comes before the longer text.
// Folding to lower matters for '_': "a_" sorts before "aB" because 95 is less than 98 ('b'),
// whereas against 'B' (66) the order would be reversed.
int CompareListStrings(std::string_view A, std::string_view B) {
    size_t N = std::min(A.size(), B.size());
    for (size_t I = 0; I < N; ++I) {
        auto X = static_cast<unsigned char>(A[I]);
        auto Y = static_cast<unsigned char>(B[I]);
        if (X >= 'A' && X <= 'Z') X = static_cast<unsigned char>(X - 'A' + 'a');
        if (Y >= 'A' && Y <= 'Z') Y = static_cast<unsigned char>(Y - 'A' + 'a');
        if (X != Y) return X < Y ? -1 : 1;
    }
    if (A.size() == B.size()) return 0;
    return A.size() < B.size() ? -1 : 1;
}

// ---- TStrings ---------------------------------------------------------------------------------

TStrings::~TStrings() = default;

// Limit is exclusive. Insert passes the count plus one, which makes the position just past the
// last item valid.
void TStrings::CheckIndex(int Index, int Limit) {
    if (Index < 0 || Index >= Limit)
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// The base class stores no objects: after the index check it reports null, and PutObject drops
// what it is given.
TObject* TStrings::GetObject(int Index) const {
    CheckIndex(Index, GetCount());
    return nullptr;
}

void TStrings::Put(int Index, const std::string& S) {
    // Read before the deletion, which would otherwise lose the object attached to the old string.
    TObject* O = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, O);
}

void TStrings::PutObject(int Index, TObject*) {
    CheckIndex(Index, GetCount());
}

int TStrings::Add(const std::string& S) {
    int Index = GetCount();
    Insert(Index, S);
    return Index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
    int Index = Add(S);
    // Uses the index Add returned, since an overriding Add may place the string somewhere other
    // than the end.
    PutObject(Index, AObject);
    return Index;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::AddStrings(TStrings* Strings) {
    if (!Strings) return;
    BeginUpdate();
    win::ScopeExit Done([&] { EndUpdate(); });
    // Counted first, so that adding a list to itself ends.
    int N = Strings->GetCount();
    for (int I = 0; I < N; ++I)
        AddObject(Strings->Get(I), Strings->GetObject(I));
}

void TStrings::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TStrings*>(Source);
    if (!Other) {
        // A null Source ends up here as well, because dynamic_cast passes null through, and is
        // reported as "nil".
        TPersistent::Assign(Source);
        return;
    }
    // Without this, Clear would empty the source before it is copied.
    if (Other == this) return;
    BeginUpdate();
    win::ScopeExit Done([&] { EndUpdate(); });
    Clear();
    AddStrings(Other);
}

void TStrings::Exchange(int Index1, int Index2) {
    CheckIndex(Index1, GetCount());
    CheckIndex(Index2, GetCount());
    if (Index1 == Index2) return;
    BeginUpdate();
    win::ScopeExit Done([&] { EndUpdate(); });
    std::string S1 = Get(Index1);
    TObject* O1 = GetObject(Index1);
    // Put replaces the string and keeps the object, so each side needs a PutObject as well. From
    // a/x and b/y, the first slot becomes b/x, then b/y; the second becomes a/y, then a/x.
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, S1);
    PutObject(Index2, O1);
}

void TStrings::Move(int CurIndex, int NewIndex) {
    CheckIndex(CurIndex, GetCount());
    CheckIndex(NewIndex, GetCount());
    if (CurIndex == NewIndex) return;
    std::string S = Get(CurIndex);
    TObject* O = GetObject(CurIndex);
    // Inserting first: a list that refuses insertion (a sorted one) then loses nothing.
    BeginUpdate();
    win::ScopeExit Done([&] { EndUpdate(); });
    // The copy shifts whatever lies behind it. Moving 0 to 2 in A B C D inserts at 3, giving A B C
    // A D, and deleting 0 leaves B C A D. Moving 2 to 0 gives C A B C D, where the old item now
    // stands at 3.
    if (CurIndex < NewIndex) {
        InsertObject(NewIndex + 1, S, O);
        Delete(CurIndex);
    } else {
        InsertObject(NewIndex, S, O);
        Delete(CurIndex + 1);
    }
}

int TStrings::IndexOf(const std::string& S) const {
    int N = GetCount();
    for (int I = 0; I < N; ++I)
        if (detail::SameTextAscii(Get(I), S)) return I;
    return -1;
}

// Compares pointers, so null finds the first item without an object.
int TStrings::IndexOfObject(const TObject* AObject) const {
    int N = GetCount();
    for (int I = 0; I < N; ++I)
        if (GetObject(I) == AObject) return I;
    return -1;
}

// Compares the strings exactly, with case, and in order; attached objects play no part.
bool TStrings::Equals(const TStrings& Other) const {
    int N = GetCount();
    if (N != Other.GetCount()) return false;
    for (int I = 0; I < N; ++I)
        if (Get(I) != Other.Get(I)) return false;
    return true;
}

// The last line is terminated too: "a" and "b" give "a\nb\n". That tells a list with one empty
// string, "\n", from an empty list.
std::string TStrings::GetText() const {
    std::string S;
    int N = GetCount();
    for (int I = 0; I < N; ++I) {
        S += Get(I);
        S += '\n';
    }
    return S;
}

void TStrings::SetText(std::string_view Value) {
    BeginUpdate();
    win::ScopeExit Done([&] { EndUpdate(); });
    Clear();
    size_t Start = 0;
    while (Start < Value.size()) {
        size_t End = Value.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) {
            Add(std::string(Value.substr(Start)));
            break;
        }
        Add(std::string(Value.substr(Start, End - Start)));
        // A "\r\n" pair counts as one break, a lone '\r' or '\n' as one each. In "a\r\n\r\nb"
        // Start goes 0, 3, 5 and yields "a", "" and "b". A break at the very end adds no empty
        // line, which matches what GetText writes.
        Start = End + ((Value[End] == '\r' && End + 1 < Value.size() && Value[End + 1] == '\n') ? 2 : 1);
    }
}

std::string TStrings::GetCommaText() const {
    std::string Out;
    int N = GetCount();
    for (int I = 0; I < N; ++I) {
        std::string S = Get(I);
        // An empty string is quoted so that a list holding just one differs from an empty list.
        // The unsigned comparison keeps bytes above 127 from passing for control characters.
        bool Quote = S.empty() || std::any_of(S.begin(), S.end(), [](char C) {
                         return static_cast<unsigned char>(C) <= ' ' || C == ',' || C == '"';
                     });
        if (I) Out += ',';
        if (!Quote) {
            Out += S;
            continue;
        }
        Out += '"';
        for (char C : S) {
            Out += C;
            if (C == '"') Out += '"';
        }
        Out += '"';
    }
    return Out;
}

// Items are separated by a comma, by blanks or by both: a b,"c,d" gives a, b and c,d. Adjacent
// commas enclose an empty item, but a comma at the end adds none; GetCommaText writes an empty
// last item as a quoted pair, so it survives the round trip.
void TStrings::SetCommaText(std::string_view Value) {
    auto Blank = [](char C) { return C != '\0' && static_cast<unsigned char>(C) <= ' '; };
    size_t P = 0;
    // Reads as '\0' past the end, so the look-ahead for a doubled quote or a comma needs no bounds
    // check.
    auto At = [&](size_t I) { return I < Value.size() ? Value[I] : '\0'; };
    BeginUpdate();
    win::ScopeExit Done([&] { EndUpdate(); });
    Clear();
    while (P < Value.size() && Blank(Value[P]))
        ++P;
    while (P < Value.size()) {
        std::string S;
        if (Value[P] == '"') {
            ++P;
            // A doubled quote stands for one quote character, a single one closes the item, and an
            // unclosed item runs to the end of the text.
            while (P < Value.size()) {
                if (Value[P] == '"') {
                    if (At(P + 1) == '"') {
                        S += '"';
                        P += 2;
                        continue;
                    }
                    ++P;
                    break;
                }
                S += Value[P++];
            }
        } else {
            size_t Start = P;
            while (P < Value.size() && static_cast<unsigned char>(Value[P]) > ' ' && Value[P] != ',')
                ++P;
            S = std::string(Value.substr(Start, P - Start));
        }
        Add(S);
        while (P < Value.size() && Blank(Value[P]))
            ++P;
        if (At(P) == ',') {
            do
                ++P;
            while (P < Value.size() && Blank(Value[P]));
        }
    }
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> V;
    int N = GetCount();
    V.reserve(static_cast<size_t>(N));
    for (int I = 0; I < N; ++I)
        V.push_back(Get(I));
    return V;
}

void TStrings::BeginUpdate() {
    // Comes before the increment because TStringList::Changing fires only at a count of zero.
    // EndUpdate mirrors this by decrementing first.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // A surplus call is ignored, so the count cannot go negative.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

// ---- TStringList ------------------------------------------------------------------------------

TStringList::~TStringList() = default;

std::string TStringList::Get(int Index) const {
    CheckIndex(Index, GetCount());
    return FItems[static_cast<size_t>(Index)].S;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index, GetCount());
    return FItems[static_cast<size_t>(Index)].Object;
}

void TStringList::Put(int Index, const std::string& S) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(Index, GetCount());
    Changing();
    FItems[static_cast<size_t>(Index)].S = S;
    Changed();
}

// Allowed on a sorted list, unlike Put, because the order depends on the strings alone.
void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index, GetCount());
    Changing();
    FItems[static_cast<size_t>(Index)].Object = AObject;
    Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(Index, GetCount() + 1);
    InsertItem(Index, S, nullptr);
}

// Checks neither the index nor FSorted: Insert has validated both, and AddObject passes the end or
// the sorted place.
void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
    Changing();
    FItems.insert(FItems.begin() + Index, TItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index, GetCount());
    Changing();
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no change events.
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

int TStringList::Add(const std::string& S) {
    return AddObject(S, nullptr);
}

// FDuplicates counts only while the list is sorted. With dupIgnore, the index of the existing item
// is returned and AObject is not stored.
int TStringList::AddObject(const std::string& S, TObject* AObject) {
    int Index = GetCount();
    if (FSorted) {
        if (FDuplicates != dupAccept) {
            int Found;
            if (Find(S, Found)) {
                if (FDuplicates == dupIgnore) return Found;
                throw EStringListError("String list does not allow duplicates");
            }
        }
        Index = SortedPlace(S);
    }
    InsertItem(Index, S, AObject);
    return Index;
}

void TStringList::Exchange(int Index1, int Index2) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(Index1, GetCount());
    CheckIndex(Index2, GetCount());
    Changing();
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
    Changed();
}

int TStringList::IndexOf(const std::string& S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    int Index;
    return Find(S, Index) ? Index : -1;
}

// On a miss, Index tells where the string would go: looking for "b" in a sorted "a", "c" gives
// false and 1, and an unsorted list gives its count. Among equal strings it finds the first.
bool TStringList::Find(const std::string& S, int& Index) const {
    if (!FSorted) {
        Index = TStrings::IndexOf(S);
        if (Index >= 0) return true;
        Index = GetCount();
        return false;
    }
    auto It =
        std::lower_bound(FItems.begin(), FItems.end(), S, [](const TItem& Item, const std::string& Key) {
            return CompareListStrings(Item.S, Key) < 0;
        });
    Index = static_cast<int>(It - FItems.begin());
    return It != FItems.end() && CompareListStrings(It->S, S) == 0;
}

// Places a string behind its equals, so they stay in the order added: "B" goes to index 3 in "a",
// "B", "b", "c".
int TStringList::SortedPlace(const std::string& S) const {
    auto It =
        std::upper_bound(FItems.begin(), FItems.end(), S, [](const std::string& Key, const TItem& Item) {
            return CompareListStrings(Key, Item.S) < 0;
        });
    return static_cast<int>(It - FItems.begin());
}

// Stable, so strings that differ only in case keep their relative order.
void TStringList::Sort() {
    Changing();
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TItem& A, const TItem& B) { return CompareListStrings(A.S, B.S) < 0; });
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // The items must be in order before the flag is set, since Find and SortedPlace search by
    // halves once FSorted is true. Duplicates already in the list remain.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

// Stays silent inside an update; the outermost BeginUpdate has already announced the change.
void TStringList::Changing() {
    if (GetUpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (GetUpdateCount() == 0 && OnChange) OnChange(this);
}

} // namespace vcl
