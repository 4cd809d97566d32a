// SPDX-License-Identifier: MIT
// The text side of the native edit control, free of any window: the text as
// code points, the selection, the single-level undo, and the horizontal layout
// of one line inside the formatting rectangle. The EDIT window procedure owns
// one of each per window; tests drive them directly.
#pragma once

#include "win/Utf8.h"
#include "win/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class TEditCase { Normal, Upper, Lower };

// Case mapping for the letters of Latin-1, Latin Extended-A pairs, Greek and
// Cyrillic; other code points map to themselves.
char32_t ToUpperCodePoint(char32_t C);
char32_t ToLowerCodePoint(char32_t C);

enum class TCaretMove { Left, Right, WordLeft, WordRight, Home, End };
enum class TSelect { Move, Extend };
enum class TUndoable { No, Yes };

// Text, selection and undo. Positions count code points. The selection runs
// from the anchor to the caret; either may be the larger.
class TEditModel {
public:
    // No limit is the platform's default limit for an edit window.
    static constexpr std::size_t DefaultLimit = 0x7FFFFFFE;

    const std::u32string& Text() const { return FText; }
    std::string TextUtf8() const { return EncodeUtf8(FText); }
    std::size_t Length() const { return FText.size(); }

    // Replaces the whole text (after case conversion); the caret goes to 0, the
    // undo is emptied and the modified flag cleared. The limit does not apply,
    // as for a program setting the text. Returns whether the text changed.
    bool SetText(std::u32string Value);

    std::size_t Anchor() const { return FAnchor; }
    std::size_t Caret() const { return FCaret; }
    std::size_t SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
    std::size_t SelEnd() const { return FAnchor < FCaret ? FCaret : FAnchor; }
    bool HasSelection() const { return FAnchor != FCaret; }
    std::u32string SelectedText() const { return FText.substr(SelStart(), SelEnd() - SelStart()); }

    // The selection message's rules: Start -1 removes the selection and keeps
    // the caret; End -1 (or any negative End) means the end of the text; values
    // beyond the text are clamped. The caret goes to End.
    void SetSel(long Start, long End);
    void SelectAll() { SetSel(0, -1); }
    void MoveCaret(TCaretMove Move, TSelect Mode);
    // Places the caret at Pos (a click); Extend keeps the anchor (Shift+click).
    void PlaceCaret(std::size_t Pos, TSelect Mode);
    // Word boundaries around Pos: letters, digits and '_' form words, as do
    // runs of spaces and runs of other characters.
    void WordAt(std::size_t Pos, std::size_t& Begin, std::size_t& End) const;

    // Edits. Each returns whether the text changed; the caret ends after the
    // inserted text or at the place of the deleted one. Inserted text is case
    // converted and cut to the limit; Typed edits in a row (no caret movement
    // between them) undo together.
    bool ReplaceSelection(std::u32string_view Value, TUndoable Undo);
    bool TypeChar(char32_t C);
    bool DeleteBackward();
    bool DeleteForward();
    bool DeleteSelection();

    bool CanUndo() const { return FCanUndo; }
    // Swaps the text with the one before the last edit, so a second undo
    // brings the edit back, as the platform's single-level undo does. Only
    // the edited stretch is kept, so a long text undoes as fast as a short one.
    // An edit that cannot be undone empties the undo.
    bool Undo();
    void EmptyUndo();

    // The part of the text changed since the last call: every character
    // before Begin, and the last Tail characters, are as they were then (a
    // window lays out again only what lies between). The first call reports
    // the whole text.
    struct TChangedRange {
        std::size_t Begin;
        std::size_t Tail;
    };
    TChangedRange TakeChangedRange();

    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    std::size_t Limit() const { return FLimit; }
    // 0 restores the default limit. Text already longer is kept.
    void SetLimit(std::size_t Value) { FLimit = Value == 0 ? DefaultLimit : Value; }
    // Whether the last insertion had to be cut to the limit.
    bool HitLimit() const { return FHitLimit; }

    TEditCase Case() const { return FCase; }
    void SetCase(TEditCase Value) { FCase = Value; }
    char32_t ConvertCase(char32_t C) const;

private:
    // Keeps the text from Begin to End that the next edit replaces.
    void SaveUndo(std::size_t Begin, std::size_t End);
    void EndTypingRun() { FTypingRun = false; }
    bool Replace(std::size_t Begin, std::size_t End, std::u32string_view Value);

    void ChangedAll() { FKeptHead = FKeptTail = 0; }

    std::u32string FText;
    std::size_t FKeptHead = 0;
    std::size_t FKeptTail = 0;
    std::size_t FAnchor = 0;
    std::size_t FCaret = 0;
    // The last edit: at FUndoBegin, FUndoLength characters now stand where
    // FUndoText stood before.
    std::size_t FUndoBegin = 0;
    std::size_t FUndoLength = 0;
    std::u32string FUndoText;
    std::size_t FUndoAnchor = 0;
    std::size_t FUndoCaret = 0;
    bool FCanUndo = false;
    bool FTypingRun = false;
    bool FModified = false;
    bool FHitLimit = false;
    std::size_t FLimit = DefaultLimit;
    TEditCase FCase = TEditCase::Normal;
};

enum class TEditAlign { Left, Center, Right };

// One line of text laid out in the formatting rectangle: where each character
// boundary lies on the x axis, and how far the line is scrolled to keep the
// caret in view. Coordinates are the window's client coordinates.
class TEditLayout {
public:
    // Boundaries[i] is the pen position before character i, measured from the
    // start of the line (Boundaries[0] == 0, one more entry than characters).
    void SetBoundaries(std::vector<int> Boundaries);
    // Boundaries after an edit: the first Head characters kept their places,
    // the characters from OldTail on (old numbering) kept their widths, and
    // Middle holds the pen positions after each new character in between,
    // measured from the start of that stretch.
    void ReplaceBoundaries(std::size_t Head, std::size_t OldTail, const std::vector<int>& Middle);
    const std::vector<int>& Boundaries() const { return FBoundaries; }
    int TextWidth() const { return FBoundaries.empty() ? 0 : FBoundaries.back(); }
    std::size_t Count() const { return FBoundaries.empty() ? 0 : FBoundaries.size() - 1; }

    void SetRect(const RECT& Value) { FRect = Value; }
    const RECT& Rect() const { return FRect; }
    void SetAlign(TEditAlign Value) { FAlign = Value; }
    TEditAlign Align() const { return FAlign; }

    int Scroll() const { return FScroll; }
    // Where character 0 begins: aligned while the text fits, scrolled otherwise.
    int OriginX() const;
    int XOfChar(std::size_t Index) const;
    // The boundary nearest to X (a click between two characters goes to the
    // nearer side), clamped to the text.
    std::size_t CharFromX(int X) const;
    // Where the caret is drawn for a caret before character Index: on the
    // boundary, but never beyond the rectangle's last column.
    int CaretX(std::size_t Index) const;
    // Scrolls as little as needed to show the caret, and takes back scrolling
    // that is no longer needed (the text got shorter).
    void ScrollToCaret(std::size_t Caret);
    void ResetScroll() { FScroll = 0; }

private:
    int Width() const { return FRect.right - FRect.left; }
    int MaxScroll() const;

    std::vector<int> FBoundaries{0};
    RECT FRect;
    TEditAlign FAlign = TEditAlign::Left;
    int FScroll = 0;
};

} // namespace win
