// SPDX-License-Identifier: MIT
#include "win/controls/edit/EditModel.h"

#include <algorithm>

namespace win {

namespace {

// Both directions of the UTF-8 conversion fall back to this code point: decoding for bytes that
// form no valid sequence, encoding for values that are no valid code point.
constexpr char32_t Replacement = 0xFFFD;

// Bytes after the lead byte of a sequence have the form 10xxxxxx, so the top two bits alone tell
// them from ASCII and lead bytes.
bool IsContinuation(unsigned char B) {
    return (B & 0xC0) == 0x80;
}

} // namespace

// Each pass consumes at least one byte and appends one code point, so malformed input still
// reaches the end and the reservation of one entry per byte is enough.
std::u32string DecodeUtf8(std::string_view Text) {
    std::u32string out;
    out.reserve(Text.size());
    std::size_t i = 0;
    const std::size_t n = Text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(Text[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this sequence length. It exposes overlong forms: C0 80
        // decodes to 0, below 0x80, and is rejected.
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is one bad byte like any other.
        bool ok = i + static_cast<std::size_t>(extra) < n;
        // Each continuation byte adds six bits. For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC.
        // The test of ok comes first, so a sequence cut short is not read past the end.
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(Text[i + k]);
            if (!IsContinuation(b))
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        // The bit pattern alone can also yield overlong forms, values above 0x10FFFF and
        // surrogates, none of which are valid UTF-8.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            // Skipping one byte rather than the whole sequence lets decoding pick up again at the
            // next character: E2 41 gives a replacement and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The lead byte carries the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
// The reservation is a lower bound, exact for pure ASCII.
std::string EncodeUtf8(std::u32string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (char32_t c : Text) {
        // Replaced before the length is chosen, so a lone surrogate comes out as the three bytes
        // of U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Counts without building the string. The replacement rule and the size thresholds must stay in
// step with EncodeUtf8, or the length would differ from what is written.
std::size_t Utf8Length(std::u32string_view Text) {
    std::size_t n = 0;
    for (char32_t c : Text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return n;
}

// Text[n] is the first byte left out, so the cut is good once that byte is not a continuation.
// With 61 E2 82 AC and MaxBytes 3, n steps from 3 to 2 to 1 and only the 'a' remains.
std::size_t Utf8PrefixBytes(std::string_view Text, std::size_t MaxBytes) {
    if (MaxBytes >= Text.size()) return Text.size();
    std::size_t n = MaxBytes;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (n > 0 && IsContinuation(static_cast<unsigned char>(Text[n])))
        --n;
    return n;
}

char32_t ToUpperCodePoint(char32_t C) {
    if (C >= U'a' && C <= U'z') return C - 32;
    if (C < 0x80) return C;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if ((C >= 0xE0 && C <= 0xFE && C != 0xF7)) return C - 32;
    // The capital of this letter lies outside Latin-1, so the offset of 32 does not apply;
    // ToLowerCodePoint has the matching exception.
    if (C == 0xFF) return 0x178;
    // The excluded code points have no partner next to them, so the even/odd rule would turn them
    // into unrelated letters.
    if (C >= 0x100 && C <= 0x17F && C != 0x130 && C != 0x131 && C != 0x138 && C != 0x149 && C != 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, except the block 0x139-0x148
        // and 0x179-0x17E, where the pairs start on odd code points.
        const bool oddPairs = (C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E);
        const bool isLower = oddPairs ? (C % 2 == 0) : (C % 2 == 1);
        return isLower ? C - 1 : C;
    }
    // 0x3C2 is the final sigma; subtracting 32 would give 0x3A2, which is not assigned.
    if (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) return C - 32;
    if (C >= 0x430 && C <= 0x44F) return C - 32;
    // These Cyrillic letters have their capitals 80 below, 0x450 to 0x400, while the basic
    // alphabet above uses 32.
    if (C >= 0x450 && C <= 0x45F) return C - 80;
    return C;
}

char32_t ToLowerCodePoint(char32_t C) {
    if (C >= U'A' && C <= U'Z') return C + 32;
    if (C < 0x80) return C;
    if (C >= 0xC0 && C <= 0xDE && C != 0xD7) return C + 32;
    // Must come before the pair rule, which would take the even 0x178 for a capital and answer
    // 0x179.
    if (C == 0x178) return 0xFF;
    if (C >= 0x100 && C <= 0x17F && C != 0x130 && C != 0x131 && C != 0x138 && C != 0x149 && C != 0x17F) {
        const bool oddPairs = (C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E);
        const bool isUpper = oddPairs ? (C % 2 == 1) : (C % 2 == 0);
        return isUpper ? C + 1 : C;
    }
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 32;
    if (C >= 0x410 && C <= 0x42F) return C + 32;
    if (C >= 0x400 && C <= 0x40F) return C + 80;
    return C;
}

// ---- TEditModel -------------------------------------------------------------------

char32_t TEditModel::ConvertCase(char32_t C) const {
    switch (FCase) {
    case TEditCase::Upper: return ToUpperCodePoint(C);
    case TEditCase::Lower: return ToLowerCodePoint(C);
    case TEditCase::Normal: break;
    }
    return C;
}

// Selection, undo and flags are reset before the comparison, so setting an identical text still
// drops them; it just reports no change and leaves the changed range alone.
bool TEditModel::SetText(std::u32string Value) {
    for (char32_t& c : Value)
        c = ConvertCase(c);
    FAnchor = FCaret = 0;
    FCanUndo = false;
    FTypingRun = false;
    FModified = false;
    FHitLimit = false;
    if (Value == FText) return false;
    FText = std::move(Value);
    ChangedAll();
    return true;
}

// The kept counts shrink with each edit until they are taken here. With no edit since the last
// call both still hold the largest value, and the caps turn that into Begin at the text length and
// Tail 0, an empty stretch.
TEditModel::TChangedRange TEditModel::TakeChangedRange() {
    const std::size_t len = FText.size();
    const std::size_t head = std::min(FKeptHead, len);
    const TChangedRange r{head, std::min(FKeptTail, len - head)};
    // The largest value means nothing has changed yet: the first std::min in a later edit replaces
    // it.
    FKeptHead = FKeptTail = static_cast<std::size_t>(-1);
    return r;
}

void TEditModel::SetSel(long Start, long End) {
    EndTypingRun();
    const auto len = static_cast<long>(FText.size());
    // Exactly -1 is special and End is then ignored; any other negative Start counts as 0.
    if (Start == -1) {
        FAnchor = FCaret;
        return;
    }
    if (Start < 0) Start = 0;
    if (End < 0 || End > len) End = len;
    if (Start > len) Start = len;
    // Start may exceed End: SetSel(5, 2) selects characters 2 to 5 with the caret at the left end.
    FAnchor = static_cast<std::size_t>(Start);
    FCaret = static_cast<std::size_t>(End);
}

namespace {

enum class TCharClass { Space, Word, Other };

// Splits text for word movement and WordAt. From 0xC0 on, everything but the multiplication and
// division signs counts as a word character, with no further table.
TCharClass ClassOf(char32_t C) {
    if (C == U' ' || C == U'\t' || C == 0xA0 || C == U'\r' || C == U'\n') return TCharClass::Space;
    if ((C >= U'0' && C <= U'9') || (C >= U'A' && C <= U'Z') || (C >= U'a' && C <= U'z') || C == U'_' ||
        (C >= 0xC0 && C != 0xD7 && C != 0xF7))
        return TCharClass::Word;
    return TCharClass::Other;
}

} // namespace

void TEditModel::MoveCaret(TCaretMove Move, TSelect Mode) {
    // Any caret command ends the typing run, even one that leaves the caret where it is, so
    // characters typed afterwards undo separately.
    EndTypingRun();
    std::size_t pos = FCaret;
    const std::size_t len = FText.size();
    switch (Move) {
    case TCaretMove::Left:
        // Without Shift, Left collapses a selection to its start, as users expect.
        if (Mode == TSelect::Move && HasSelection())
            pos = SelStart();
        else if (pos > 0)
            --pos;
        break;
    case TCaretMove::Right:
        if (Mode == TSelect::Move && HasSelection())
            pos = SelEnd();
        else if (pos < len)
            ++pos;
        break;
    case TCaretMove::WordLeft:
        // Skips the spaces before the caret, then the whole run before those. In "ab  cd" the
        // caret goes from 6 to 4, then to 0.
        while (pos > 0 && ClassOf(FText[pos - 1]) == TCharClass::Space)
            --pos;
        if (pos > 0) {
            const TCharClass cls = ClassOf(FText[pos - 1]);
            while (pos > 0 && ClassOf(FText[pos - 1]) == cls)
                --pos;
        }
        break;
    case TCaretMove::WordRight:
        // Leaves the current run first and then the spaces after it, so the caret lands at the
        // start of the next word: in "ab  cd" from 0 to 4.
        if (pos < len) {
            const TCharClass cls = ClassOf(FText[pos]);
            while (pos < len && ClassOf(FText[pos]) == cls)
                ++pos;
        }
        while (pos < len && ClassOf(FText[pos]) == TCharClass::Space)
            ++pos;
        break;
    case TCaretMove::Home: pos = 0; break;
    case TCaretMove::End: pos = len; break;
    }
    FCaret = pos;
    // With Extend the anchor stays behind, and the selection spans from it to the new caret.
    if (Mode == TSelect::Move) FAnchor = pos;
}

void TEditModel::PlaceCaret(std::size_t Pos, TSelect Mode) {
    EndTypingRun();
    FCaret = std::min(Pos, FText.size());
    if (Mode == TSelect::Move) FAnchor = FCaret;
}

// Grows outward from one character while the class stays the same; Begin is inclusive and End
// exclusive. In "ab cd", Pos 3 gives 3 and 5, and Pos 2 gives just the space.
void TEditModel::WordAt(std::size_t Pos, std::size_t& Begin, std::size_t& End) const {
    const std::size_t len = FText.size();
    if (len == 0) {
        Begin = End = 0;
        return;
    }
    // A position at the end of the text belongs to the last character.
    std::size_t at = std::min(Pos, len - 1);
    const TCharClass cls = ClassOf(FText[at]);
    Begin = at;
    while (Begin > 0 && ClassOf(FText[Begin - 1]) == cls)
        --Begin;
    End = at + 1;
    while (End < len && ClassOf(FText[End]) == cls)
        ++End;
}

// Must run before the text changes. FUndoLength starts as the old length, which is right if the
// edit turns out to change nothing; callers set it to the new length otherwise.
void TEditModel::SaveUndo(std::size_t Begin, std::size_t End) {
    FUndoBegin = Begin;
    FUndoText = FText.substr(Begin, End - Begin);
    FUndoLength = End - Begin;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
    FCanUndo = true;
}

// The common path of the typing, deleting and replacing edits. It needs Begin <= End <= text
// length. Undo is left to the callers, because they differ in what they keep.
bool TEditModel::Replace(std::size_t Begin, std::size_t End, std::u32string_view Value) {
    FHitLimit = false;
    std::u32string insert;
    insert.reserve(Value.size());
    for (char32_t c : Value)
        insert.push_back(ConvertCase(c));
    const std::size_t remaining = FText.size() - (End - Begin);
    // The text may already be longer than the limit, so the subtraction is guarded. With limit 5,
    // eight characters and two of them replaced, remaining is 6 and room is 0.
    const std::size_t room = FLimit > remaining ? FLimit - remaining : 0;
    if (insert.size() > room) {
        insert.resize(room);
        FHitLimit = true;
    }
    // Putting back the same characters moves the caret but changes nothing.
    const bool same = std::u32string_view(FText).substr(Begin, End - Begin) == insert;
    if (!same) {
        // Taken before the replacement because End and the size refer to the old text. The tail is
        // counted from the end of the text, so it stays valid when the length changes. Replacing 3
        // to 5 in ten characters keeps a head of 3 and a tail of 5.
        FKeptHead = std::min(FKeptHead, Begin);
        FKeptTail = std::min(FKeptTail, FText.size() - End);
        FText.replace(Begin, End - Begin, insert);
        FModified = true;
    }
    FAnchor = FCaret = Begin + insert.size();
    return !same;
}

// The undo state is written after Replace succeeds, so an edit that changes nothing leaves the
// previous undo usable. That is why the old text, anchor and caret are copied first.
bool TEditModel::ReplaceSelection(std::u32string_view Value, TUndoable Undo) {
    EndTypingRun();
    const std::size_t begin = SelStart(), end = SelEnd();
    const std::u32string old = Undo == TUndoable::Yes ? FText.substr(begin, end - begin) : std::u32string();
    const std::size_t anchor = FAnchor, caret = FCaret;
    if (!Replace(begin, end, Value)) return false;
    if (Undo == TUndoable::Yes) {
        FUndoBegin = begin;
        FUndoText = old;
        // Replace leaves the caret behind the inserted text, so this is the length after any cut
        // to the limit.
        FUndoLength = FCaret - begin;
        FUndoAnchor = anchor;
        FUndoCaret = caret;
        FCanUndo = true;
    } else {
        // The kept edit no longer fits the text around it.
        EmptyUndo();
    }
    return true;
}

bool TEditModel::TypeChar(char32_t C) {
    // With a selection, typing goes ahead even at the limit, since removing the selection may make
    // room.
    if (!HasSelection() && FText.size() >= FLimit) {
        FHitLimit = true;
        return false;
    }
    // A run of typing undoes as one: the state before its first character is kept.
    if (!FTypingRun) SaveUndo(SelStart(), SelEnd());
    const bool changed = Replace(SelStart(), SelEnd(), std::u32string_view(&C, 1));
    if (changed) FUndoLength = FCaret - FUndoBegin;
    // Must be set after the edit. It is the one place that starts a run; the other edits and caret
    // moves end it.
    FTypingRun = changed;
    return changed;
}

bool TEditModel::DeleteSelection() {
    EndTypingRun();
    if (!HasSelection()) return false;
    SaveUndo(SelStart(), SelEnd());
    // Nothing stands in place of the deleted text, so undo inserts at FUndoBegin without removing
    // anything.
    FUndoLength = 0;
    return Replace(SelStart(), SelEnd(), {});
}

bool TEditModel::DeleteBackward() {
    if (HasSelection()) return DeleteSelection();
    EndTypingRun();
    if (FCaret == 0) return false;
    // The caret is saved while still behind the character, so undo puts it back there, whereas
    // DeleteForward saves it in front.
    SaveUndo(FCaret - 1, FCaret);
    FUndoLength = 0;
    return Replace(FCaret - 1, FCaret, {});
}

bool TEditModel::DeleteForward() {
    if (HasSelection()) return DeleteSelection();
    EndTypingRun();
    if (FCaret >= FText.size()) return false;
    SaveUndo(FCaret, FCaret + 1);
    FUndoLength = 0;
    return Replace(FCaret, FCaret + 1, {});
}

// After typing X into "abc" at 1, the first undo removes X and keeps it in FUndoText with length
// 0; the second inserts it again. FCanUndo stays set for that reason.
bool TEditModel::Undo() {
    EndTypingRun();
    if (!FCanUndo) return false;
    // The edit's stretch and what it replaced change places, so that the
    // next undo brings the edit back.
    const std::size_t begin = std::min(FUndoBegin, FText.size());
    const std::size_t length = std::min(FUndoLength, FText.size() - begin);
    std::u32string current = FText.substr(begin, length);
    const bool changed = current != FUndoText;
    FKeptHead = std::min(FKeptHead, begin);
    // Needs the size from before the replacement, like the same bookkeeping in Replace.
    FKeptTail = std::min(FKeptTail, FText.size() - begin - length);
    FText.replace(begin, length, FUndoText);
    FUndoLength = FUndoText.size();
    FUndoText = std::move(current);
    std::swap(FAnchor, FUndoAnchor);
    // Selections are swapped along with the text, so each undo restores the one that belongs to
    // the text it brings back.
    std::swap(FCaret, FUndoCaret);
    FAnchor = std::min(FAnchor, FText.size());
    FCaret = std::min(FCaret, FText.size());
    FModified = true;
    return changed;
}

void TEditModel::EmptyUndo() {
    FCanUndo = false;
    FTypingRun = false;
    FUndoText.clear();
}

// ---- TEditLayout --------------------------------------------------------------------

void TEditLayout::SetBoundaries(std::vector<int> Boundaries) {
    // The other methods index the first entry without a check, so the list must hold at least the
    // boundary 0.
    if (Boundaries.empty()) Boundaries.push_back(0);
    FBoundaries = std::move(Boundaries);
    FScroll = std::min(FScroll, MaxScroll());
}

// Needs Head <= OldTail <= Count(). With boundaries 0, 10, 20, 30, Head 1, OldTail 2 and Middle 5,
// 12, the result is 0, 10, 15, 22, 32: the new positions are offset by 10 and the rest moves by 2.
void TEditLayout::ReplaceBoundaries(std::size_t Head, std::size_t OldTail, const std::vector<int>& Middle) {
    std::vector<int>& b = FBoundaries;
    const int start = b[Head];
    // How far the text after the stretch moves. It is computed before the loop below, which may
    // overwrite b[OldTail].
    const int delta = start + (Middle.empty() ? 0 : Middle.back()) - b[OldTail];
    // Positions 1..Head stay; those after Head up to OldTail give way to Middle.
    const auto at = b.begin() + static_cast<std::ptrdiff_t>(Head) + 1;
    const auto removed = static_cast<std::ptrdiff_t>(OldTail - Head);
    const auto added = static_cast<std::ptrdiff_t>(Middle.size());
    // Entries present on both sides are overwritten in place, so the vector shifts its tail at
    // most once, for the difference in count.
    const auto common = std::min(removed, added);
    for (std::ptrdiff_t i = 0; i < common; ++i)
        at[i] = start + Middle[static_cast<std::size_t>(i)];
    if (removed > added) {
        b.erase(at + common, at + removed);
    } else if (added > removed) {
        std::vector<int> extra;
        extra.reserve(static_cast<std::size_t>(added - removed));
        for (std::ptrdiff_t i = common; i < added; ++i)
            extra.push_back(start + Middle[static_cast<std::size_t>(i)]);
        b.insert(at + common, extra.begin(), extra.end());
    }
    // The iterator is taken afresh from begin(), since the insertion may have moved the storage.
    if (delta != 0)
        for (auto it = b.begin() + static_cast<std::ptrdiff_t>(Head) + 1 + added; it != b.end(); ++it)
            *it += delta;
    FScroll = std::min(FScroll, MaxScroll());
}

int TEditLayout::MaxScroll() const {
    // One column beyond the text for the caret at its end.
    return std::max(0, TextWidth() + 1 - Width());
}

int TEditLayout::OriginX() const {
    // One column is held back for the caret, so the test for fitting text agrees with MaxScroll()
    // being 0.
    const int room = Width() - 1;
    if (TextWidth() <= room) {
        switch (FAlign) {
        case TEditAlign::Left: return FRect.left;
        case TEditAlign::Center: return FRect.left + (room - TextWidth()) / 2;
        case TEditAlign::Right: return FRect.left + room - TextWidth();
        }
    }
    return FRect.left - FScroll;
}

int TEditLayout::XOfChar(std::size_t Index) const {
    Index = std::min(Index, Count());
    return OriginX() + FBoundaries[Index];
}

std::size_t TEditLayout::CharFromX(int X) const {
    const int rel = X - OriginX();
    // First boundary at or beyond rel, then pick the nearer of it and the one before.
    auto it = std::lower_bound(FBoundaries.begin(), FBoundaries.end(), rel);
    if (it == FBoundaries.end()) return Count();
    auto idx = static_cast<std::size_t>(it - FBoundaries.begin());
    if (idx > 0 && rel - FBoundaries[idx - 1] < *it - rel) --idx;
    return idx;
}

int TEditLayout::CaretX(std::size_t Index) const {
    const int x = XOfChar(Index);
    // The left edge is applied last, so it wins when the rectangle has no width.
    return std::max(FRect.left, std::min(x, FRect.right - 1));
}

void TEditLayout::ScrollToCaret(std::size_t Caret) {
    // The rectangle can change without the scroll being adjusted, so an old value is brought into
    // range first.
    FScroll = std::clamp(FScroll, 0, MaxScroll());
    if (TextWidth() <= Width() - 1) {
        FScroll = 0;
        return;
    }
    const int pos = FBoundaries[std::min(Caret, Count())];
    if (pos < FScroll)
        FScroll = pos;
    else if (pos > FScroll + Width() - 1)
        FScroll = pos - (Width() - 1);
    FScroll = std::clamp(FScroll, 0, MaxScroll());
}

} // namespace win
