// SPDX-License-Identifier: MIT
#include "win/controls/edit/EditRows.h"

#include <algorithm>

namespace win {

// Breaks a text into rows and keeps, in step, the start and width of each row and the width of the
// widest. Build lays out the whole text line by line, while Update lays out only the touched lines
// and shifts the starts behind them; both go through LayLine, which wraps by the pen positions
// that Measure gives. The text itself is not kept, so a query that takes one needs the text of the
// last Build or Update. A new measure, tab width or wrap width reaches all rows only with another
// Build.
std::vector<int> TEditRows::Measure(std::u32string_view Text) const {
    std::vector<int> out;
    out.reserve(Text.size() + 1);
    out.push_back(0);
    std::size_t from = 0;
    std::vector<int> piece;
    while (from < Text.size()) {
        const std::size_t tab = Text.find(U'\t', from);
        const std::size_t to = tab == std::u32string_view::npos ? Text.size() : tab;
        if (to > from) {
            const int base = out.back();
            piece.clear();
            if (FMeasure) FMeasure(Text.substr(from, to - from), piece);
            // LayLine indexes the result by character, so a short or empty answer is filled up to
            // one entry per character.
            piece.resize(to - from, piece.empty() ? 0 : piece.back());
            for (int x : piece)
                out.push_back(base + x);
        }
        if (to == Text.size()) break;
        // A tab goes to the next stop beyond the pen, even from a stop itself: with stops of 32,
        // 40 goes to 64 and 64 to 96.
        out.push_back((out.back() / FTabWidth + 1) * FTabWidth);
        from = to + 1;
    }
    return out;
}

void TEditRows::LayLine(const std::u32string& Text, std::size_t Begin, std::size_t End,
                        std::vector<std::size_t>& Starts, std::vector<int>& Widths) const {
    const std::vector<int> x = Measure(std::u32string_view(Text).substr(Begin, End - Begin));
    std::size_t s = 0;
    const std::size_t n = End - Begin;
    while (true) {
        Starts.push_back(Begin + s);
        if (FWrapWidth <= 0 || x[n] - x[s] <= FWrapWidth) {
            Widths.push_back(x[n] - x[s]);
            return;
        }
        // The last character that still fits; at least one per row.
        std::size_t k =
            static_cast<std::size_t>(
                std::upper_bound(x.begin() + static_cast<long>(s), x.end(), x[s] + FWrapWidth) - x.begin()) -
            1;
        // Without this a character wider than the row would give an empty row and a loop without
        // end.
        k = std::max(k, s + 1);
        // Spaces after the last word that fits hang at the row's end.
        std::size_t cut = k;
        while (cut < n && Text[Begin + cut] == U' ')
            ++cut;
        // With 10 pixels a character and rows of 50, "ab cdef" gets k = 5; stepping back to the
        // space gives cut = 3, so the rows are "ab " and "cdef".
        if (cut == k) {
            std::size_t j = k;
            while (j > s + 1 && Text[Begin + j - 1] != U' ')
                --j;
            if (Text[Begin + j - 1] == U' ' && j > s + 1) cut = j;
        }
        // Hanging spaces or one wide last character used up the line, so no empty row may follow.
        if (cut >= n) {
            Widths.push_back(x[n] - x[s]);
            return;
        }
        Widths.push_back(x[cut] - x[s]);
        s = cut;
    }
}

void TEditRows::FindMaxWidth() {
    FMaxWidth = FWidths.empty() ? 0 : *std::max_element(FWidths.begin(), FWidths.end());
}

void TEditRows::Build(const std::u32string& Text) {
    FStarts.clear();
    FWidths.clear();
    std::size_t begin = 0;
    while (true) {
        const std::size_t brk = Text.find(U'\n', begin);
        const std::size_t end = brk == std::u32string::npos ? Text.size() : brk;
        LayLine(Text, begin, end, FStarts, FWidths);
        if (brk == std::u32string::npos) break;
        begin = brk + 1;
    }
    FLength = Text.size();
    FindMaxWidth();
}

void TEditRows::Update(const std::u32string& Text, std::size_t Begin, std::size_t Tail) {
    const std::size_t oldLength = FLength;
    if (Begin + Tail > oldLength || Begin + Tail > Text.size()) {
        Build(Text);
        return;
    }
    const long delta = static_cast<long>(Text.size()) - static_cast<long>(oldLength);
    // The touched lines: from the start of the line holding Begin to the end of
    // the line holding the end of the new stretch.
    const std::size_t lineBegin = Begin == 0 ? 0 : [&] {
        const std::size_t brk = Text.rfind(U'\n', Begin - 1);
        return brk == std::u32string::npos ? 0 : brk + 1;
    }();
    const std::size_t newEnd = Text.size() - Tail;
    const std::size_t brk = Text.find(U'\n', newEnd);
    const std::size_t lineEnd = brk == std::u32string::npos ? Text.size() : brk;
    const std::size_t oldLineEnd = static_cast<std::size_t>(static_cast<long>(lineEnd) - delta);

    const auto first = std::lower_bound(FStarts.begin(), FStarts.end(), lineBegin);
    // Rows that start at or before oldLineEnd belong to the touched lines. When X is typed after
    // the c of "ab\ncd\nef", the starts 0, 3, 6 have row 1 laid out again and the 6 becomes 7.
    const auto last = std::upper_bound(first, FStarts.end(), oldLineEnd);
    const auto i0 = first - FStarts.begin();
    const auto i1 = last - FStarts.begin();

    std::vector<std::size_t> starts;
    std::vector<int> widths;
    std::size_t begin = lineBegin;
    while (true) {
        const std::size_t b = Text.find(U'\n', begin);
        const std::size_t end = b == std::u32string::npos || b > lineEnd ? lineEnd : b;
        LayLine(Text, begin, end, starts, widths);
        if (end >= lineEnd) break;
        begin = end + 1;
    }
    for (auto it = last; it != FStarts.end(); ++it)
        *it = static_cast<std::size_t>(static_cast<long>(*it) + delta);
    // The widest row is looked for again only when the widest may be gone.
    const bool lostWidest =
        std::find(FWidths.begin() + i0, FWidths.begin() + i1, FMaxWidth) != FWidths.begin() + i1;
    // Erasing invalidates first and last, so the steps from here on use the indexes i0 and i1.
    FStarts.erase(first, last);
    FStarts.insert(FStarts.begin() + i0, starts.begin(), starts.end());
    FWidths.erase(FWidths.begin() + i0, FWidths.begin() + i1);
    FWidths.insert(FWidths.begin() + i0, widths.begin(), widths.end());
    FLength = Text.size();
    if (lostWidest)
        FindMaxWidth();
    else
        for (int w : widths)
            FMaxWidth = std::max(FMaxWidth, w);
}

std::size_t TEditRows::End(const std::u32string& Text, std::size_t Row) const {
    if (Row + 1 >= FStarts.size()) return Text.size();
    const std::size_t next = FStarts[Row + 1];
    // A wrapped row ends where the next begins; a row before a line break ends one character
    // earlier, at the break.
    return next > 0 && Text[next - 1] == U'\n' ? next - 1 : next;
}

std::size_t TEditRows::RowOf(std::size_t Pos) const {
    // A position at a row's start belongs to that row: with starts 0, 3, 6, position 5 is in row 1
    // and position 6 in row 2.
    const auto it = std::upper_bound(FStarts.begin(), FStarts.end(), Pos);
    return it == FStarts.begin() ? 0 : static_cast<std::size_t>(it - FStarts.begin()) - 1;
}

std::vector<int> TEditRows::Boundaries(const std::u32string& Text, std::size_t Row) const {
    const std::size_t begin = FStarts[Row];
    return Measure(std::u32string_view(Text).substr(begin, End(Text, Row) - begin));
}

} // namespace win
