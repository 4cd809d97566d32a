// SPDX-License-Identifier: MIT
// The masked edit: reading masks, laying texts out in them, typing, leaving
// with a text that breaks the mask, and the stored form.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Mask.h"
#include "win/Utf8.h"

using namespace vcl;
using namespace stdctrls_test;

TEST(EditMaskLayout, LaysTextsOutAndFindsTheFirstWrongPosition) {
    // Invalid is a position in the shown text, or -1 if it satisfies the mask. In "(555) ___-____"
    // the first required digit that is blank is at 6. The middle field of a mask says whether
    // literals are stored, and the last is the blank character, which TextOf turns into a space
    // where literals are kept: "12-3*" is stored as "12-3 ".
    struct Row {
        const char* Mask;
        const char* Text;
        const char* Shown;
        const char* Stored;
        int Invalid;
    } Rows[] = {
        {"!99/99/0000;1;_", "12/05/2024", "12/05/2024", "12/05/2024", -1},
        {"(999) 000-0000;0;_", "5551234567", "(555) 123-4567", "5551234567", -1},
        {"(999) 000-0000;0;_", "555", "(555) ___-____", "555", 6},
        {">LL<ll;1;_", "abCD", "ABcd", "ABcd", -1},
        {"LL", "a1", "a1", "a1", 1},
        {"00\\-00;1;*", "12-3", "12-3*", "12-3 ", 4},
        {"!999;0; ", "7", "  7", "7", -1},
        {"#9;1;_", "-", "-_", "- ", -1},
        {"AAcC;1;_", "x9 ?", "x9_?", "x9 ?", -1},
        {"", "free text", "", "", -1},
    };
    for (const Row& R : Rows) {
        const TEditMaskLayout L = TEditMaskLayout::Parse(R.Mask);
        // Decoded to 32-bit characters, so that positions count characters and not UTF-8 bytes.
        const std::u32string Shown = L.EditTextOf(win::DecodeUtf8(R.Text));
        EXPECT_EQ(win::EncodeUtf8(Shown), R.Shown) << R.Mask;
        // TextOf works from the shown text and not from R.Text, so this also checks the way back.
        EXPECT_EQ(win::EncodeUtf8(L.TextOf(Shown)), R.Stored) << R.Mask;
        EXPECT_EQ(L.FirstInvalid(Shown), R.Invalid) << R.Mask;
    }
    // The unfilled position comes out as a space, although the mask's own blank is an underscore.
    EXPECT_EQ(FormatMaskText("(000) 000;0;_", "12345"), "(123) 45 ");
}

TEST(EditMaskLayout, RefusesMalformedMasks) {
    // In turn: an escape with nothing after it, a literals field that is neither 0 nor 1, a blank
    // of two characters, and a fourth field.
    for (const char* Mask : {"00\\", "0;2;_", "0;1;ab", "0;1;_;x"})
        EXPECT_THROW(TEditMaskLayout::Parse(Mask), EInvalidMask) << Mask;
    // An escaped semicolon is the mask's own.
    EXPECT_EQ(TEditMaskLayout::Parse("0\\;0;1;_").Slots.size(), 3u);
}

namespace {

class MaskEditTest : public FormFixture {
protected:
    TMaskEdit* AddMaskEdit(const char* Mask) {
        auto* E = Add<TMaskEdit>(10, 10, 150, 21);
        E->SetEditMask(Mask);
        // Without this, focusing the edit would select its text, and the tests rely on a plain
        // caret at the first position.
        E->SetAutoSelect(false);
        Other = Add<TEdit>(10, 60, 100, 21);
        ShowForm();
        E->SetFocus();
        win::PumpMessages();
        return E;
    }
    TEdit* Other = nullptr;
};

} // namespace

TEST_F(MaskEditTest, TypingSkipsLiteralsAndRefusesWhatDoesNotFit) {
    TMaskEdit* E = AddMaskEdit("(999) 000-0000;0;_");
    int Changes = 0;
    E->OnChange = [&](TObject*) { ++Changes; };
    // Fourteen positions are shown as "(___) ___-____": literals at 0, 4, 5 and 9, digits
    // elsewhere.
    EXPECT_EQ(E->GetSelStart(), 1); // past the opening literal
    Type("555");
    EXPECT_EQ(E->GetSelStart(), 6); // past ") "
    // The beep counter is compared with its value here, so earlier beeps do not matter.
    const int Beeps = win::headless::BeepCount();
    Type("x");
    EXPECT_EQ(win::headless::BeepCount(), Beeps + 1);
    Type("1234567");
    EXPECT_EQ(E->GetEditText(), "(555) 123-4567");
    EXPECT_EQ(E->GetText(), "5551234567");
    // Three digits and then seven were accepted, one change each; the refused "x" added none.
    EXPECT_EQ(Changes, 10);
    Type("8"); // no position left
    EXPECT_EQ(win::headless::BeepCount(), Beeps + 2);

    // Backspace blanks the position before the caret, stepping over literals.
    E->SetSelStart(10);
    Press(win::VK_BACK);
    // From 10, Backspace passes the hyphen at 9 and blanks the digit at 8. Right then jumps from 8
    // over the hyphen to 10, and Left twice goes to 8 and 7, where Delete blanks the 2.
    EXPECT_EQ(E->GetEditText(), "(555) 12_-4567");
    EXPECT_EQ(E->GetSelStart(), 8);
    Press(win::VK_RIGHT);
    EXPECT_EQ(E->GetSelStart(), 10);
    Press(win::VK_LEFT);
    Press(win::VK_LEFT);
    EXPECT_EQ(E->GetSelStart(), 7);
    Press(win::VK_DELETE);
    EXPECT_EQ(E->GetEditText(), "(555) 1__-4567");
    Press(win::VK_HOME);
    EXPECT_EQ(E->GetSelStart(), 1);
    Press(win::VK_END);
    EXPECT_EQ(E->GetSelStart(), 14);
}

TEST_F(MaskEditTest, CaseAndPasteFollowTheMask) {
    TMaskEdit* E = AddMaskEdit(">LL<ll-00;1;_");
    // The hyphen is not typed: the caret passes it after the fourth letter. The first two letters
    // become upper case and the next two lower case.
    Type("abcd12");
    EXPECT_EQ(E->GetText(), "ABcd-12");
    E->SetText("");
    // The clipboard text has the wrong case throughout and includes the hyphen, which has to fall
    // on the mask's own literal.
    win::SetClipboardText("xyZW-34");
    E->SetSelStart(0);
    E->PasteFromClipboard();
    EXPECT_EQ(E->GetEditText(), "XYzw-34");
}

TEST_F(MaskEditTest, LeavingWithATextThatBreaksTheMaskIsRefusedAndEscapeGoesBack) {
    TMaskEdit* E = AddMaskEdit("00/00;1;_");
    std::string Reported;
    // The refusal reaches the application as an exception while the Tab key is handled, so it is
    // caught through this handler. The handler refers to the local Reported and is removed again
    // before the test ends.
    Application->OnException = [&](TObject*, const std::exception& X) { Reported = X.what(); };
    Type("12/3");
    Press(win::VK_TAB);
    Application->OnException = nullptr;
    EXPECT_NE(Reported.find("Invalid input value"), std::string::npos) << Reported;
    EXPECT_TRUE(E->Focused());
    EXPECT_EQ(E->GetEditText(), "12/3_");
    // The caret is placed on the position that is still missing, index 4 of "12/3_".
    EXPECT_EQ(E->GetSelStart(), 4);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(E->GetEditText(), "__/__");
    // Unchanged, an empty edit may be left.
    Press(win::VK_TAB);
    EXPECT_TRUE(Other->Focused());
    // A refused mask must leave the one in use untouched.
    EXPECT_THROW(E->SetEditMask("0;9"), EInvalidMask);
    EXPECT_EQ(E->GetEditMask(), "00/00;1;_");
}

TEST_F(MaskEditTest, StoresTheMaskBeforeTheTextAndRefusesABadOne) {
    const char* Text =
        "object Form1: TForm\n  object MaskEdit1: TMaskEdit\n    Left = 8\n    Top = 8\n"
        "    Width = 121\n    Height = 21\n    EditMask = '!99/99/0000;1;_'\n    TabOrder = 0\n"
        "    Text = '01/02/2003'\n  end\nend\n";
    auto Root = ReadNewComponent<TForm>(Text);
    auto* E = dynamic_cast<TMaskEdit*>(Root->FindComponent("MaskEdit1"));
    ASSERT_TRUE(E);
    EXPECT_EQ(E->GetText(), "01/02/2003");
    // The description sets no MaxLength: the ten positions of 99/99/0000 give it.
    EXPECT_EQ(E->GetMaxLength(), 10);
    const std::string Written = WriteComponent(Root.get());
    // The mask's length is stored as MaxLength, after the mask, as the classic format has it.
    EXPECT_LT(Written.find("EditMask"), Written.find("MaxLength = 10"));
    EXPECT_LT(Written.find("MaxLength = 10"), Written.find("Text ="));
    EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Written).get()), Written);

    TReadOptions Options;
    Options.FileName = "mask.dfm";
    try {
        ReadNewComponent<TForm>(
            "object Form1: TForm\n  object M: TMaskEdit\n    EditMask = '0;x'\n  end\nend\n", Options);
        ADD_FAILURE() << "a bad mask was read";
    } catch (const EReadError& X) {
        // EditMask is on the third line, and the error has to name that line.
        EXPECT_EQ(std::string(X.what()).rfind("mask.dfm:3:", 0), 0u) << X.what();
    }
}
