// SPDX-License-Identifier: MIT
// The rows of a multi-line edit with a fixed-pitch measure: wrapping, tabs,
// lookups, and edits laid out in place matching a fresh layout.
#include "win/controls/edit/EditRows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace win;

namespace {

// Every character 10 pixels wide, a 'W' 20.
void Fixed(std::u32string_view Text, std::vector<int>& Out) {
    int x = 0;
    for (char32_t c : Text)
        Out.push_back(x += c == U'W' ? 20 : 10);
}

TEditRows Rows(int Wrap) {
    TEditRows r;
    r.SetMeasure(Fixed);
    r.SetTabWidth(40);
    r.SetWrapWidth(Wrap);
    return r;
}

std::vector<std::u32string> Shown(const TEditRows& R, const std::u32string& Text) {
    std::vector<std::u32string> out;
    for (std::size_t i = 0; i < R.Count(); ++i)
        out.push_back(Text.substr(R.Start(i), R.End(Text, i) - R.Start(i)));
    return out;
}

TEST(EditRows, Layout) {
    struct TRow {
        const char* Name;
        std::u32string Text;
        int Wrap;
        std::vector<std::u32string> Want;
    };
    const std::vector<TRow> rows = {
        {"empty text is one empty row", U"", 0, {U""}},
        {"line breaks make rows", U"ab\ncd\n", 0, {U"ab", U"cd", U""}},
        {"no wrap keeps long lines", U"aaaa bbbb cccc", 0, {U"aaaa bbbb cccc"}},
        {"wraps after the last space that fits", U"aaaa bbbb cccc", 100, {U"aaaa bbbb ", U"cccc"}},
        {"spaces past the edge hang", U"aaaaaaaaaa   bb", 100, {U"aaaaaaaaaa   ", U"bb"}},
        {"a word wider than the row breaks inside", U"aaaaaaaaaaaaaaa", 100, {U"aaaaaaaaaa", U"aaaaa"}},
        {"wide characters break sooner", U"WWWWWW", 100, {U"WWWWW", U"W"}},
        {"a narrow row still takes a character", U"abc", 5, {U"a", U"b", U"c"}},
        {"wrapping restarts at each line", U"aaaa bbbb\ncc", 60, {U"aaaa ", U"bbbb", U"cc"}},
    };
    for (const auto& row : rows) {
        TEditRows r = Rows(row.Wrap);
        r.Build(row.Text);
        EXPECT_EQ(Shown(r, row.Text), row.Want) << row.Name;
    }
}

TEST(EditRows, TabsLookupsAndWidths) {
    TEditRows r = Rows(0);
    const std::u32string text = U"a\tb\n\tcc\nxyz";
    r.Build(text);
    ASSERT_EQ(r.Count(), 3u);
    // Tab stops every 40 pixels: "a" ends at 10, the tab at 40, "b" at 50.
    EXPECT_EQ(r.Boundaries(text, 0), (std::vector<int>{0, 10, 40, 50}));
    EXPECT_EQ(r.Width(1), 60);
    EXPECT_EQ(r.MaxWidth(), 60);
    EXPECT_EQ(r.RowOf(0), 0u);
    EXPECT_EQ(r.RowOf(3), 0u); // the line break belongs to its row
    EXPECT_EQ(r.RowOf(4), 1u);
    EXPECT_EQ(r.RowOf(text.size()), 2u);
    EXPECT_EQ(r.Start(2), 8u);
}

// Any edit, laid out in place, gives the rows a fresh layout of the new text
// gives: the random edits cover joins and splits of lines and of wrapped rows.
TEST(EditRows, UpdateMatchesBuild) {
    std::mt19937 rng(27);
    const std::u32string alphabet = U"ab W\n\t";
    for (int wrap : {0, 70}) {
        std::u32string text = U"one two three\nfour five\n\nsix";
        TEditRows r = Rows(wrap);
        r.Build(text);
        for (int step = 0; step < 400; ++step) {
            const std::size_t at = rng() % (text.size() + 1);
            const std::size_t removed = std::min<std::size_t>(rng() % 4, text.size() - at);
            std::u32string inserted;
            for (unsigned n = rng() % 4; n > 0; --n)
                inserted += alphabet[rng() % alphabet.size()];
            const std::size_t tail = text.size() - at - removed;
            text.replace(at, removed, inserted);
            r.Update(text, at, tail);
            TEditRows fresh = Rows(wrap);
            fresh.Build(text);
            ASSERT_EQ(Shown(r, text), Shown(fresh, text)) << "wrap " << wrap << " step " << step;
            ASSERT_EQ(r.MaxWidth(), fresh.MaxWidth()) << step;
        }
    }
}

} // namespace
