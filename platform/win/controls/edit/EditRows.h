// SPDX-License-Identifier: MIT
// The rows of a multi-line edit: where each shown line of the text begins, and
// how wide it is. Without wrapping a row is a line of the text (up to a line
// break); with wrapping a long line breaks into rows after the last space
// that fits, or inside a word that is wider than the rows. Rows are what the
// window's line messages count, as on the platform.
//
// A change re-measures only the lines it touched, so a keystroke in a long
// text costs the width of one line and a pass over the row starts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Appends to Out the pen position after each character of Text, measured
// from its start; tabs and line breaks never reach it.
using TMeasureText = std::function<void(std::u32string_view Text, std::vector<int>& Out)>;

class TEditRows {
public:
    void SetMeasure(TMeasureText Measure) { FMeasure = std::move(Measure); }
    // Tab stops every Width pixels (at least 1).
    void SetTabWidth(int Width) { FTabWidth = Width < 1 ? 1 : Width; }
    // 0 turns wrapping off.
    void SetWrapWidth(int Width) { FWrapWidth = Width < 0 ? 0 : Width; }
    int WrapWidth() const { return FWrapWidth; }

    void Build(const std::u32string& Text);
    // After an edit: the first Begin characters and the last Tail characters
    // are those of the text the rows were last built for.
    void Update(const std::u32string& Text, std::size_t Begin, std::size_t Tail);

    std::size_t Count() const { return FStarts.size(); }
    std::size_t Start(std::size_t Row) const { return FStarts[Row]; }
    // The end of the row's characters, before its line break if it has one.
    std::size_t End(const std::u32string& Text, std::size_t Row) const;
    std::size_t RowOf(std::size_t Pos) const;
    int Width(std::size_t Row) const { return FWidths[Row]; }
    int MaxWidth() const { return FMaxWidth; }

    // Pen positions of the row's characters from its start: one more entry
    // than characters, the first 0. Tabs go to the next tab stop.
    std::vector<int> Boundaries(const std::u32string& Text, std::size_t Row) const;

private:
    std::vector<int> Measure(std::u32string_view Text) const;
    // Rows of the line from Begin to End (End at its line break or the text's
    // end), appended to Starts and Widths.
    void LayLine(const std::u32string& Text, std::size_t Begin, std::size_t End,
                 std::vector<std::size_t>& Starts, std::vector<int>& Widths) const;
    void FindMaxWidth();

    TMeasureText FMeasure;
    int FTabWidth = 32;
    int FWrapWidth = 0;
    std::vector<std::size_t> FStarts{0};
    std::vector<int> FWidths{0};
    std::size_t FLength = 0;
    int FMaxWidth = 0;
};

} // namespace win
