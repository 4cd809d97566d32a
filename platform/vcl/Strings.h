// SPDX-License-Identifier: MIT
#pragma once
// String lists. TStrings is the abstract list that list boxes and combo boxes expose as their
// Items; TStringList keeps its strings itself and can keep them sorted.

#include "vcl/Classes.h"
#include "win/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

/// A list of strings, each with an optional associated object (not owned). Subclasses provide
/// storage through Get/Put/GetCount/Insert/Delete/Clear/GetObject/PutObject; every other
/// operation is built on those. Indexes outside 0..Count()-1 raise EStringListError.
class VANTREL_API TStrings : public TPersistent {
    VCL_CLASS(TStrings)
public:
    ~TStrings() override;

    // ---- storage, provided by subclasses
    virtual std::string Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int Index) const;
    virtual void Put(int Index, const std::string& S);
    virtual void PutObject(int Index, TObject* AObject);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    // ---- built on the storage
    int Count() const { return GetCount(); }
    std::string Strings(int Index) const { return Get(Index); }
    std::string operator[](int Index) const { return Get(Index); }
    void SetStrings(int Index, const std::string& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

    /// Appends (a sorted list inserts at the sorted place); returns the index it took.
    virtual int Add(const std::string& S);
    virtual int AddObject(const std::string& S, TObject* AObject);
    void Append(const std::string& S) { Add(S); }
    void InsertObject(int Index, const std::string& S, TObject* AObject);
    /// Adds every string (with its object) of Strings, inside one BeginUpdate/EndUpdate.
    virtual void AddStrings(TStrings* Strings);
    /// From another TStrings: replaces the contents; other sources as TPersistent::Assign.
    void Assign(TPersistent* Source) override;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);

    /// The first index of S compared without regard to case, or -1.
    virtual int IndexOf(const std::string& S) const;
    int IndexOfObject(const TObject* AObject) const;
    bool Equals(const TStrings& Other) const;

    /// Every string followed by a line break ("\n"). Setting splits at "\r\n", "\n" or "\r";
    /// a last line without a break counts, an empty text gives an empty list.
    std::string GetText() const;
    std::string Text() const { return GetText(); }
    virtual void SetText(std::string_view Value);
    /// Strings separated by commas; one that is empty or holds a blank, comma, quote or control
    /// character is written in double quotes with quotes doubled. Reading also splits at blanks
    /// outside quotes.
    std::string GetCommaText() const;
    std::string CommaText() const { return GetCommaText(); }
    void SetCommaText(std::string_view Value);
    std::vector<std::string> ToVector() const;

    /// Nested updates: SetUpdateState(true) runs when the first begins, SetUpdateState(false) when
    /// the last ends.
    void BeginUpdate();
    void EndUpdate();
    int GetUpdateCount() const { return FUpdateCount; }

protected:
    virtual void SetUpdateState(bool Updating);
    /// Raises EStringListError "List index out of bounds (Index)" unless 0 <= Index < Limit.
    static void CheckIndex(int Index, int Limit);

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

/// The order of sorted lists: byte-wise on the ASCII-lower-cased text, so that a blank (0x20)
/// sorts before '*' (0x2A), both before digits and letters, and a prefix before the longer text:
/// "Arial Black*" < "Arial*", "Courier" < "Courier New*". Negative, zero or positive.
VANTREL_API int CompareListStrings(std::string_view A, std::string_view B);

/// A TStrings that stores its strings. Sorted keeps them in CompareListStrings order: Add finds
/// its place by binary search, after equal strings (so duplicates keep their adding order).
/// Duplicates says what Add does with a string equal to one present: accept it (the default, as a
/// sorted list box does), ignore it, or raise EStringListError. Insert, Put, Exchange and Move are
/// refused on a sorted list with EStringListError.
class VANTREL_API TStringList : public TStrings {
    VCL_CLASS(TStringList)
public:
    TStringList() = default;
    ~TStringList() override;

    std::string Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(FItems.size()); }
    TObject* GetObject(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

    int Add(const std::string& S) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Exchange(int Index1, int Index2) override;
    int IndexOf(const std::string& S) const override;
    /// Binary search of a sorted list: true and the first equal index, or false and the index
    /// where S would go. On an unsorted list a linear search with the same result.
    bool Find(const std::string& S, int& Index) const;
    /// Sorts with CompareListStrings, keeping the order of equal strings.
    virtual void Sort();

    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    /// OnChanging before and OnChange after every change. Inside BeginUpdate/EndUpdate single
    /// changes report nothing: the outermost BeginUpdate raises OnChanging, its EndUpdate OnChange.
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool Updating) override;
    virtual void Changing();
    virtual void Changed();

private:
    struct TItem {
        std::string S;
        TObject* Object = nullptr;
    };
    void InsertItem(int Index, const std::string& S, TObject* AObject);
    int SortedPlace(const std::string& S) const;

    std::vector<TItem> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupAccept;
};

} // namespace vcl
