// SPDX-License-Identifier: MIT
// String lists: the sorted order, sorted insertion, text forms and change notification.

#include "vcl/Strings.h"

#include <gtest/gtest.h>

#include <random>

using namespace vcl;

namespace {

// Before has to sort strictly ahead of After, so equal strings do not belong in this table.
struct TOrderCase {
    const char* Before;
    const char* After;
};

TEST(CoreStrings, SortedOrderPutsBlankBeforeStarAndPrefixesFirst) {
    // The first differing character decides, ignoring case. "Arial Black*" and "Arial*" differ at
    // index 5, where a blank (32) is less than a star (42). "Monotype Sorts*" precedes "MS
    // Outlook*" because o comes before s, though a plain byte comparison would put the capital S
    // first.
    const TOrderCase Cases[] = {
        {"Symbol", "Symbol*"},
        {"Arial Black*", "Arial*"},
        {"Arial Black*", "Arial Narrow*"},
        {"Arial Narrow*", "Arial*"},
        {"Monotype Sorts*", "MS Outlook*"},
        {"Lucida Sans Unicode*", "Lucida Sans*"},
        {"Courier", "Courier New*"},
        {"abc", "ABD"}, // without regard to case
        {"", "a"},
    };
    for (const auto& C : Cases) {
        EXPECT_LT(CompareListStrings(C.Before, C.After), 0) << C.Before << " < " << C.After;
        // Both directions are checked because sorting and searching need a comparison whose sign
        // flips when its arguments are swapped.
        EXPECT_GT(CompareListStrings(C.After, C.Before), 0) << C.After << " > " << C.Before;
    }
    EXPECT_EQ(CompareListStrings("Tahoma*", "TAHOMA*"), 0);
}

TEST(CoreStrings, SortedAddFindsItsPlaceAndKeepsDuplicatesInAddingOrder) {
    TStringList L;
    // Once the list is sorted, Add chooses the position itself and ignores the order of the calls,
    // except among equal strings.
    L.SetSorted(true);
    TObject Tag1, Tag2;
    for (const char* S :
         {"MS Outlook*", "Arial*", "Tahoma*", "Arial Black*", "Symbol*", "Symbol", "Monotype Sorts*"})
        L.Add(S);
    L.AddObject("tahoma*", &Tag1);
    // The seven strings above end with "Tahoma*" at 6. The first tagged entry goes behind it at 7
    // and this one at 8, which AddObject returns.
    int At = L.AddObject("Tahoma*", &Tag2);
    EXPECT_EQ(L.ToVector(),
              (std::vector<std::string>{"Arial Black*", "Arial*", "Monotype Sorts*", "MS Outlook*", "Symbol",
                                        "Symbol*", "Tahoma*", "tahoma*", "Tahoma*"}));
    EXPECT_EQ(At, 8);
    EXPECT_EQ(L.Objects(7), &Tag1);
    EXPECT_EQ(L.Objects(8), &Tag2);
    EXPECT_EQ(L.IndexOf("TAHOMA*"), 6); // the first of the equal ones
    // Find reports a miss by returning false, but still sets Index to the place where the string
    // would be inserted.
    int Index = -1;
    EXPECT_FALSE(L.Find("Courier", Index));
    EXPECT_EQ(Index, 2); // after "Arial*", before "Monotype Sorts*"
    // A position or a text chosen by the caller could break the sorted order that the search
    // relies on, so all three calls are refused.
    EXPECT_THROW(L.Insert(0, "x"), EStringListError);
    EXPECT_THROW(L.Put(0, "x"), EStringListError);
    EXPECT_THROW(L.Move(0, 1), EStringListError);
    EXPECT_EQ(L.Count(), 9); // a refused move loses nothing

    // The setting applies to later additions; the three equal "Tahoma*" entries stay. With
    // dupIgnore, Add returns the index of the entry already there, here "Symbol" at 4.
    L.SetDuplicates(dupIgnore);
    EXPECT_EQ(L.Add("symbol"), 4);
    EXPECT_EQ(L.Count(), 9);
    L.SetDuplicates(dupError);
    EXPECT_THROW(L.Add("SYMBOL"), EStringListError);
}

TEST(CoreStrings, SortedInsertAgreesWithAFullSort) {
    // A fixed seed gives the same 300 strings on each run, so a failure can be repeated.
    std::mt19937 Random(7);
    // The parts overlap on purpose: "a" and "b" together make "ab", and some differ only in case.
    // Equal entries with different spelling therefore turn up, and the order among equals gets
    // tested.
    const char* Parts[] = {"a", "A", " ", "*", "b", "ab", "Ab*", "z"};
    TStringList Incremental, Batch;
    Incremental.SetSorted(true);
    for (int I = 0; I < 300; ++I) {
        std::string S;
        // K runs from 0..3 down to 0, so a string has one to four parts and is never empty.
        for (int K = static_cast<int>(Random() % 4); K >= 0; --K)
            S += Parts[Random() % 8];
        Incremental.Add(S);
        Batch.Add(S);
    }
    Batch.SetSorted(true); // a stable sort of the adding order
    // The vectors compare exact spelling, so "A" and "a" have to stand in the same order in both
    // lists although the sort treats them as equal.
    EXPECT_EQ(Incremental.ToVector(), Batch.ToVector());
}

TEST(CoreStrings, UnsortedEditing) {
    TStringList L;
    L.Add("b");
    L.Insert(0, "a");
    L.Add("c");
    L.Exchange(0, 2);
    EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"c", "b", "a"}));
    // The entry is taken out first and then put in at the target index: c, b, a becomes b, a, c.
    // Moving from 2 to 0 undoes it.
    L.Move(0, 2);
    EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"b", "a", "c"}));
    L.Move(2, 0);
    EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"c", "b", "a"}));
    L.Delete(1);
    L.SetStrings(0, "C");
    EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"C", "a"}));
    // An unsorted list ignores case in searches too: "c" finds "C".
    EXPECT_EQ(L.IndexOf("c"), 0);
    EXPECT_EQ(L.IndexOf("zz"), -1);
    // Two entries are left, so -1 and 2 are the nearest indexes outside the list.
    for (int Bad : {-1, 2})
        EXPECT_THROW(L.Get(Bad), EStringListError) << Bad;
    EXPECT_THROW(L.Insert(3, "x"), EStringListError);
    L.Insert(2, "end"); // Count itself is a place to insert at
    try {
        L.Delete(7);
        ADD_FAILURE();
    } catch (const EStringListError& E) {
        EXPECT_STREQ(E.what(), "List index out of bounds (7)");
    }
}

TEST(CoreStrings, TextSplitsAtEveryLineBreak) {
    TStringList L;
    // A carriage return followed by a line feed is one break, while either of them alone is a
    // break as well.
    L.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"one", "two", "three", "four"}));
    // Each line gets a line feed, the last one included, so the original kinds of break are not
    // kept.
    EXPECT_EQ(L.GetText(), "one\ntwo\nthree\nfour\n");
    // The break at the end closes "b" and adds no entry, but the empty line in the middle is kept.
    L.SetText("a\n\nb\n");
    EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"a", "", "b"}));
    L.SetText("");
    EXPECT_EQ(L.Count(), 0);
}

struct TCommaCase {
    const char* Text;
    std::vector<std::string> Items;
};

TEST(CoreStrings, CommaText) {
    // An empty place between two commas is an entry, but a comma at the very end adds none. Inside
    // quotes a doubled quote stands for one.
    const TCommaCase Cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a b  c", {"a", "b", "c"}}, // blanks separate too
        {"\"a b\",\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {"  a , b ,", {"a", "b"}},
        {"", {}},
    };
    for (const auto& C : Cases) {
        TStringList L;
        L.SetCommaText(C.Text);
        EXPECT_EQ(L.ToVector(), C.Items) << C.Text;
    }
    TStringList L;
    // After "plain", each string needs quotes for a reason of its own: a blank, no text at all, a
    // quote, or a comma.
    for (const char* S : {"plain", "two words", "", "q\"uote", "x,y"})
        L.Add(S);
    EXPECT_EQ(L.GetCommaText(), "plain,\"two words\",\"\",\"q\"\"uote\",\"x,y\"");
    TStringList Back;
    Back.SetCommaText(L.GetCommaText());
    EXPECT_TRUE(Back.Equals(L));
}

TEST(CoreStrings, ChangeEventsAndUpdates) {
    TStringList L;
    std::vector<std::string> Events;
    // The count shows the timing: OnChanging still sees the old list and OnChange the new one.
    L.OnChanging = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &L);
        Events.push_back("changing " + std::to_string(L.Count()));
    };
    L.OnChange = [&](TObject*) { Events.push_back("change " + std::to_string(L.Count())); };
    L.Add("a");
    EXPECT_EQ(Events, (std::vector<std::string>{"changing 0", "change 1"}));
    Events.clear();
    L.BeginUpdate();
    // Updates nest. The inner EndUpdate reports nothing, and the outer one reports both edits as a
    // single change, with a count of 1 + 1 - 1 = 1.
    L.BeginUpdate();
    L.Add("b");
    L.Delete(0);
    L.EndUpdate();
    EXPECT_EQ(Events, (std::vector<std::string>{"changing 1"}));
    L.EndUpdate();
    EXPECT_EQ(Events, (std::vector<std::string>{"changing 1", "change 1"}));
    L.EndUpdate(); // unbalanced: ignored
    Events.clear();
    // The surplus EndUpdate must not upset the nesting count, or this Clear would not report its
    // pair of events.
    L.Clear();
    L.Clear(); // already empty: nothing
    EXPECT_EQ(Events, (std::vector<std::string>{"changing 1", "change 0"}));
}

TEST(CoreStrings, AssignAndAddStrings) {
    TStringList A, B;
    TObject Tag;
    A.AddObject("x", &Tag);
    A.Add("y");
    int Changes = 0;
    B.OnChange = [&](TObject*) { ++Changes; };
    B.Add("old");
    // Adding "old" has already raised a change, so the counter starts again to measure Assign
    // alone.
    Changes = 0;
    B.Assign(&A);
    EXPECT_EQ(Changes, 1); // one update for the whole copy
    EXPECT_EQ(B.ToVector(), A.ToVector());
    // Assign carries over the object pointer itself, so both lists refer to the same Tag.
    EXPECT_EQ(B.Objects(0), &Tag);
    B.AddStrings(&B); // adding itself doubles it, and ends
    EXPECT_EQ(B.ToVector(), (std::vector<std::string>{"x", "y", "x", "y"}));
    // Clearing the target before copying would empty the source here, so assigning a list to
    // itself has to leave it as it is.
    B.Assign(&B);
    EXPECT_EQ(B.Count(), 4);
}

} // namespace
