// SPDX-License-Identifier: MIT
// The edit's text model and line layout, without a window.
#include "win/controls/edit/EditModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace win;

namespace {

// Runs edits, caret moves and undo on a bare TEditModel, checking text, selection and return
// value, then checks the pixel arithmetic of a bare TEditLayout. The model tests load the text
// first and set the selection second, because SetSel clamps to the text that is there. Positions
// count code points while TextUtf8 gives bytes, so the UTF-8 helpers are tested at the top. The
// layout tests measure no font: Layout hands in made-up boundaries, so the expected coordinates
// can be worked out by hand.
std::u32string U(const char* Utf8) {
    return DecodeUtf8(Utf8);
}

struct TUtf8Row {
    const char* Name;
    std::string Input;
    std::u32string Expected;
};

TEST(EditUtf8, DecodesValidAndReplacesEachBadByte) {
    // A broken sequence gives one U+FFFD per byte, not one per sequence: the two bytes E2 82 left
    // at the end become two, and F4 90 80 80, which would lie above U+10FFFF, becomes four.
    const TUtf8Row rows[] = {
        {"ascii", "abc", U"abc"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF!", U"\uFFFD!"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DecodeUtf8(row.Input), row.Expected) << row.Name;
        // Whatever came in goes out as valid UTF-8 that decodes to the same.
        EXPECT_EQ(DecodeUtf8(EncodeUtf8(row.Expected)), row.Expected) << row.Name;
    }
}

TEST(EditUtf8, PrefixNeverCutsASequence) {
    // The literal is split because b is a hex digit: written in one piece, the escape would read
    // on into it and no longer mean a single byte.
    const std::string text = "a\xE2\x82\xAC"
                             "b"; // a, euro sign (3 bytes), b
    EXPECT_EQ(Utf8PrefixBytes(text, 0), 0u);
    EXPECT_EQ(Utf8PrefixBytes(text, 1), 1u);
    // Two or three bytes end inside the euro sign, so the prefix falls back to 1; with four the
    // sign is complete, and 99 gives the full 5.
    EXPECT_EQ(Utf8PrefixBytes(text, 2), 1u);
    EXPECT_EQ(Utf8PrefixBytes(text, 3), 1u);
    EXPECT_EQ(Utf8PrefixBytes(text, 4), 4u);
    EXPECT_EQ(Utf8PrefixBytes(text, 99), 5u);
}

struct TEditRow {
    const char* Name;
    const char* Text;
    // May be in either order, as in the row with 3 and 1; SelStart and SelEnd below are what the
    // model reports, the smaller first.
    long Anchor, Caret;
    std::function<bool(TEditModel&)> Op;
    const char* Expected;
    std::size_t SelStart, SelEnd;
    bool Changed;
};

TEST(EditModel, EditsTable) {
    const TEditRow rows[] = {
        {"typing replaces the selection", "hello", 1, 4, [](TEditModel& m) { return m.TypeChar(U'X'); },
         "hXo", 2, 2, true},
        {"backspace at the start does nothing", "abc", 0, 0, [](TEditModel& m) { return m.DeleteBackward(); },
         "abc", 0, 0, false},
        {"backspace removes the character before", "abc", 2, 2,
         [](TEditModel& m) { return m.DeleteBackward(); }, "ac", 1, 1, true},
        {"backspace removes a selection only", "abcd", 3, 1, [](TEditModel& m) { return m.DeleteBackward(); },
         "ad", 1, 1, true},
        {"delete at the end does nothing", "abc", 3, 3, [](TEditModel& m) { return m.DeleteForward(); },
         "abc", 3, 3, false},
        {"delete removes the next code point", "a\xC3\xA9z", 1, 1,
         [](TEditModel& m) { return m.DeleteForward(); }, "az", 1, 1, true},
        {"typing a character over itself is no change", "hello", 1, 2,
         [](TEditModel& m) { return m.TypeChar(U'e'); }, "hello", 2, 2, false},
        {"replacing with the same text is no change", "abc", 0, 3,
         [](TEditModel& m) { return m.ReplaceSelection(U"abc", TUndoable::Yes); }, "abc", 3, 3, false},
        {"insertion is cut to the limit", "ab", 2, 2,
         [](TEditModel& m) {
             // Two of the four places are taken, so c and d go in and e and f are dropped; the
             // call still reports a change.
             m.SetLimit(4);
             return m.ReplaceSelection(U"cdef", TUndoable::Yes);
         },
         "abcd", 4, 4, true},
        {"typing at the limit is refused", "abcd", 4, 4,
         [](TEditModel& m) {
             m.SetLimit(4);
             return m.TypeChar(U'e');
         },
         "abcd", 4, 4, false},
        {"typing over a selection at the limit", "abcd", 0, 1,
         [](TEditModel& m) {
             m.SetLimit(4);
             return m.TypeChar(U'z');
         },
         "zbcd", 1, 1, true},
        {"upper case converts what is typed", "", 0, 0,
         [](TEditModel& m) {
             m.SetCase(TEditCase::Upper);
             // True needs a change from both calls. U+00E9 becomes U+00C9, the bytes C3 89, so the
             // conversion reaches beyond ASCII.
             return m.TypeChar(U'\u00E9') && m.TypeChar(U'q');
         },
         "\xC3\x89Q", 2, 2, true},
    };
    for (const auto& row : rows) {
        TEditModel m;
        m.SetText(U(row.Text));
        m.SetSel(row.Anchor, row.Caret);
        EXPECT_EQ(row.Op(m), row.Changed) << row.Name;
        EXPECT_EQ(m.TextUtf8(), row.Expected) << row.Name;
        EXPECT_EQ(m.SelStart(), row.SelStart) << row.Name;
        EXPECT_EQ(m.SelEnd(), row.SelEnd) << row.Name;
    }
}

TEST(EditModel, SelectionRules) {
    struct TRow {
        const char* Name;
        long Start, End;
        std::size_t Anchor, Caret;
    };
    const TRow rows[] = {
        {"0, -1 selects all", 0, -1, 0, 5},
        {"reversed keeps the caret at the end given", 4, 1, 4, 1},
        {"beyond the text is clamped", 2, 99, 2, 5},
        {"-1 removes the selection, caret stays", -1, 0, 3, 3},
    };
    for (const auto& row : rows) {
        TEditModel m;
        m.SetText(U"hello");
        m.SetSel(1, 3);
        m.SetSel(row.Start, row.End);
        EXPECT_EQ(m.Anchor(), row.Anchor) << row.Name;
        EXPECT_EQ(m.Caret(), row.Caret) << row.Name;
    }
}

TEST(EditModel, CaretMovesAndWords) {
    TEditModel m;
    m.SetText(U"one two.three");
    m.SetSel(5, 5);
    m.MoveCaret(TCaretMove::End, TSelect::Extend);
    EXPECT_EQ(m.SelStart(), 5u);
    EXPECT_EQ(m.SelEnd(), 13u);
    // Left without Shift collapses the selection to its start.
    m.MoveCaret(TCaretMove::Left, TSelect::Move);
    EXPECT_EQ(m.Caret(), 5u);
    EXPECT_FALSE(m.HasSelection());
    // In "one two.three" the words start at 0, 4 and 8: from 5 the caret goes right to 7, where
    // "two" ends, then left to 4, where it starts.
    m.MoveCaret(TCaretMove::WordRight, TSelect::Move);
    EXPECT_EQ(m.Caret(), 7u); // end of "two", before "."
    m.MoveCaret(TCaretMove::WordLeft, TSelect::Move);
    EXPECT_EQ(m.Caret(), 4u);

    std::size_t b = 0, e = 0;
    m.WordAt(9, b, e);
    EXPECT_EQ(b, 8u);
    EXPECT_EQ(e, 13u);
    m.WordAt(13, b, e); // the end of the text belongs to the last word
    EXPECT_EQ(b, 8u);
    EXPECT_EQ(e, 13u);
}

TEST(EditModel, UndoIsOneLevelAndToggles) {
    TEditModel m;
    m.SetText(U"ab");
    EXPECT_FALSE(m.CanUndo());
    m.SetSel(2, 2);
    m.TypeChar(U'c');
    m.TypeChar(U'd');
    EXPECT_TRUE(m.Modified());
    // A run of typing goes back as one step, and a second undo brings it again.
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.TextUtf8(), "ab");
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.TextUtf8(), "abcd");
    // Moving the caret ends the run.
    m.MoveCaret(TCaretMove::Home, TSelect::Move);
    // Typed at the front; undoing it must leave c and d alone, which shows that it did not join
    // their step.
    m.TypeChar(U'x');
    m.Undo();
    EXPECT_EQ(m.TextUtf8(), "abcd");
    // Setting the text forgets the undo and the modified flag.
    m.SetText(U"new");
    EXPECT_FALSE(m.CanUndo());
    EXPECT_FALSE(m.Modified());
    EXPECT_FALSE(m.Undo());
}

// Each kind of edit goes back to the text and selection before it, and comes
// again with a second undo; only the edited stretch is kept for it.
TEST(EditModel, UndoOfEachEditRestoresTextAndSelection) {
    struct TRow {
        const char* Name;
        long SelStart, SelEnd;
        std::function<void(TEditModel&)> Edit;
        const char* After;
    };
    const std::vector<TRow> rows = {
        {"typing over a selection", 2, 5,
         [](TEditModel& m) {
             // X takes the place of "llo" and Y joins its step, so a single undo must bring back
             // the three letters and remove both new ones.
             m.TypeChar(U'X');
             m.TypeChar(U'Y');
         },
         "heXY world"},
        {"backspace", 5, 5, [](TEditModel& m) { m.DeleteBackward(); }, "hell world"},
        {"delete", 0, 0, [](TEditModel& m) { m.DeleteForward(); }, "ello world"},
        {"deleting a selection", 4, 7, [](TEditModel& m) { m.DeleteSelection(); }, "hellorld"},
        {"replacing a selection", 6, 11,
         [](TEditModel& m) { m.ReplaceSelection(U"there\nnow", TUndoable::Yes); }, "hello there\nnow"},
    };
    for (const auto& row : rows) {
        TEditModel m;
        m.SetText(U"hello world");
        m.SetSel(row.SelStart, row.SelEnd);
        row.Edit(m);
        EXPECT_EQ(m.TextUtf8(), row.After) << row.Name;
        const std::size_t caret = m.Caret();
        // The range of the edit is taken and dropped here, so that the one read after the undo
        // describes the undo alone.
        m.TakeChangedRange();
        ASSERT_TRUE(m.Undo()) << row.Name;
        EXPECT_EQ(m.TextUtf8(), "hello world") << row.Name;
        EXPECT_EQ(m.SelStart(), static_cast<std::size_t>(row.SelStart)) << row.Name;
        EXPECT_EQ(m.SelEnd(), static_cast<std::size_t>(row.SelEnd)) << row.Name;
        // The change reported covers the undone stretch only.
        const auto r = m.TakeChangedRange();
        // Begin and Tail count the untouched characters at the front and at the end. Reporting the
        // whole text as changed would make the sum 0 and fail; undoing the replacement of 6 to 11
        // still leaves the six characters before it.
        EXPECT_GE(r.Begin + r.Tail, 5u) << row.Name;
        ASSERT_TRUE(m.Undo()) << row.Name;
        EXPECT_EQ(m.TextUtf8(), row.After) << row.Name;
        EXPECT_EQ(m.Caret(), caret) << row.Name;
    }
    // An edit that cannot be undone leaves nothing to undo.
    TEditModel m;
    m.SetText(U"abc");
    m.SetSel(3, 3);
    m.TypeChar(U'd');
    // The d typed before could have been undone; this edit must drop that step too, or an undo
    // would be applied to a text it no longer fits.
    m.ReplaceSelection(U"e", TUndoable::No);
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(m.TextUtf8(), "abcde");
}

// Ten pixels per character.
TEditLayout Layout(std::size_t Chars, RECT Rect, TEditAlign Align) {
    TEditLayout l;
    std::vector<int> b;
    // One more boundary than characters, as the end of the last counts too: 4 characters give 0,
    // 10, 20, 30, 40.
    for (std::size_t i = 0; i <= Chars; ++i)
        b.push_back(static_cast<int>(i) * 10);
    l.SetBoundaries(b);
    l.SetRect(Rect);
    l.SetAlign(Align);
    return l;
}

TEST(EditLayout, AlignmentWhileTheTextFits) {
    const RECT r{5, 0, 106, 16}; // 101 wide: 100 columns for text, one for the caret
    EXPECT_EQ(Layout(4, r, TEditAlign::Left).OriginX(), 5);
    // The 40 pixels of text leave 60 free: right alignment puts them all in front, giving 65, and
    // centring half of them, giving 35.
    EXPECT_EQ(Layout(4, r, TEditAlign::Right).OriginX(), 5 + 100 - 40);
    EXPECT_EQ(Layout(4, r, TEditAlign::Center).OriginX(), 5 + 30);
    // The caret at the end of right-aligned text stays inside the rectangle.
    const TEditLayout right = Layout(4, r, TEditAlign::Right);
    EXPECT_EQ(right.CaretX(4), 105);
}

TEST(EditLayout, HitTestingPicksTheNearerBoundary) {
    const TEditLayout l = Layout(5, RECT{0, 0, 100, 16}, TEditAlign::Left);
    EXPECT_EQ(l.CharFromX(-20), 0u);
    EXPECT_EQ(l.CharFromX(4), 0u);
    EXPECT_EQ(l.CharFromX(6), 1u);
    // 25 is as far from 20 as from 30, and the tie goes to the later boundary, 3.
    EXPECT_EQ(l.CharFromX(25), 3u);
    EXPECT_EQ(l.CharFromX(999), 5u);
}

TEST(EditLayout, ScrollsToKeepTheCaretInViewAndBack) {
    TEditLayout l = Layout(20, RECT{0, 0, 51, 16}, TEditAlign::Right); // 200 px of text, 50 visible
    l.ScrollToCaret(20);
    // 200 - 50 = 150, the least scrolling that brings position 20 in; the caret then stands in
    // column 50, the one kept for it.
    EXPECT_EQ(l.Scroll(), 150);
    EXPECT_EQ(l.CaretX(20), 50);
    l.ScrollToCaret(17); // still visible: no move
    EXPECT_EQ(l.Scroll(), 150);
    l.ScrollToCaret(3);
    // Position 3 is at 30, left of the 150 scrolled away, so the scroll drops to 30 and the caret
    // lands in column 0.
    EXPECT_EQ(l.Scroll(), 30);
    EXPECT_EQ(l.XOfChar(3), 0);
    // The text gets short again: scrolling is taken back and alignment applies.
    std::vector<int> shortText{0, 10, 20};
    l.SetBoundaries(shortText);
    l.ScrollToCaret(2);
    EXPECT_EQ(l.Scroll(), 0);
    EXPECT_EQ(l.OriginX(), 30);
}

} // namespace
