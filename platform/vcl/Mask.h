// SPDX-License-Identifier: MIT
// The masked edit: an edit whose text follows an edit mask in the class
// library's mask syntax, and the functions that read and apply such masks.
#pragma once

#include "vcl/StdCtrls.h"
#include "win/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

/// Raised when a masked edit is left with a text that does not fit its mask.
class VANTREL_API EDBEditError : public Exception {
public:
    using Exception::Exception;
};

/// Raised for an edit mask that cannot be read.
class VANTREL_API EInvalidMask : public Exception {
public:
    using Exception::Exception;
};

/// What one position of a mask takes.
enum class TMaskCharKind { Literal, Letter, AlphaNumeric, Any, Digit, DigitOrSign };
enum class TMaskCase { Keep, Upper, Lower };

struct TMaskSlot {
    TMaskCharKind Kind = TMaskCharKind::Literal;
    bool Required = false;
    char32_t Literal = 0; // the character shown, for a literal
    TMaskCase Case = TMaskCase::Keep;
};

/// An edit mask read into its positions: "mask;save;blank". The mask characters
/// are 0 (digit), 9 (optional digit), # (optional digit or sign), L/l (letter,
/// optional letter), A/a (letter or digit), C/c (any character); > and < make
/// what follows upper or lower case, <> ends that; ! keeps optional blanks at the
/// start of the stored text rather than its end; \ makes the next character a
/// literal; anything else is a literal. The second field is 0 when literals are
/// left out of the stored text (1, the default, keeps them); the third is the
/// character shown for a position not yet filled ('_' by default).
struct VANTREL_API TEditMaskLayout {
    std::vector<TMaskSlot> Slots;
    bool SaveLiterals = true;
    char32_t Blank = U'_';
    bool LeadingBlanks = false;

    /// Raises EInvalidMask (saying why) for a mask that cannot be read: a
    /// trailing backslash, more than three fields, a save field other than 0 or
    /// 1, a blank field of more than one character. An empty mask has no slots.
    static TEditMaskLayout Parse(std::string_view EditMask);

    bool Empty() const { return Slots.empty(); }
    bool IsInput(int Pos) const;
    /// Whether Ch may stand at input position Pos.
    bool Fits(int Pos, char32_t Ch) const;
    /// Ch with the case position Pos asks for.
    char32_t Convert(int Pos, char32_t Ch) const;
    /// The first input position at or after Pos (at or before, with Back); -1 for none.
    int NextInput(int Pos) const;
    int PreviousInput(int Pos) const;

    /// The text shown for a stored text: literals in place, blanks where nothing is.
    std::u32string EditTextOf(std::u32string_view Text) const;
    /// The stored text for a shown one (blanks as spaces; without SaveLiterals only
    /// the input positions, the blank end trimmed).
    std::u32string TextOf(std::u32string_view EditText) const;
    /// The first position whose character breaks the mask (a required position
    /// left blank, a character of the wrong kind); -1 when the text fits.
    int FirstInvalid(std::u32string_view EditText) const;
};

/// Value as the mask lays it out, literals in place and blanks as spaces.
VANTREL_API std::string FormatMaskText(std::string_view EditMask, std::string_view Value);

/// The edit with an EditMask. The caret moves only between input positions;
/// a typed character that does not fit its position is refused with a beep;
/// Backspace and Delete blank positions rather than close them up. Leaving the
/// edit after a change with a text that breaks the mask raises EDBEditError,
/// keeps the focus and the text, and puts the caret at the first wrong
/// position; Escape gives back the text the edit had when it was entered.
class VANTREL_API TCustomMaskEdit : public TCustomEdit {
    VCL_CLASS(TCustomMaskEdit)
public:
    explicit TCustomMaskEdit(TComponent* AOwner);

    const std::string& GetEditMask() const { return FEditMask; }
    /// A mask that cannot be read raises EInvalidMask and changes nothing; the
    /// text is laid out anew in the new mask.
    void SetEditMask(const std::string& Value);
    bool IsMasked() const { return !FLayout.Empty(); }
    /// The text as the edit shows it, blanks and literals included.
    std::string GetEditText() { return TControl::GetText(); }
    void SetEditText(const std::string& Value) { TControl::SetText(Value); }
    /// The stored text (see TEditMaskLayout::TextOf); the plain text when unmasked.
    std::string GetText();
    void SetText(const std::string& Value);
    /// Raises EDBEditError when the shown text breaks the mask.
    void ValidateEdit();
    /// Gives back the text the edit had when it was entered.
    void Reset();

protected:
    void CreateWnd() override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    void WMClear(TMessage& Message) override;

private:
    std::u32string ShownText();
    /// Shows Text with the caret at Caret, as a user's change.
    void Show(const std::u32string& Text, int Caret);
    /// Blanks the input positions of [From, To).
    void BlankRange(std::u32string& Text, int From, int To) const;
    /// Puts Ch at the first input position from the caret; false when refused.
    bool TypeChar(std::u32string& Text, int& Caret, char32_t Ch) const;
    void SetCaret(int Pos);

    std::string FEditMask;
    TEditMaskLayout FLayout;
    std::string FOldValue;
    bool FReEnter = false;
};

class VANTREL_API TMaskEdit : public TCustomMaskEdit {
    VCL_CLASS(TMaskEdit)
public:
    explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};

} // namespace vcl
