// SPDX-License-Identifier: MIT
// Lenient reading: unknown classes as placeholders, unknown lines kept as text and written back
// in place, each skip reported once; malformed text still refused.

#include "stdctrls_fixture.h"

#include "vcl/Dialogs.h"
#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Forms.h"
#include "vcl/Placeholder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Reads descriptions holding classes and properties the library does not know, and checks what
// becomes of them. Each test goes through Read, which runs leniently unless told otherwise and
// collects skips both as text in Log and as records in Skips. The tests then look at the component
// tree, at the skips, or at the text WriteComponent gives back. Strict reading and malformed text
// mark the limits: there the read must throw.
class LenientRead : public FormFixture {
protected:
    // The text comes from memory; "f.dfm" only serves as the file name that prefixes positions in
    // messages. Nothing here clears Log or Skips, so a test that counts skips calls this once.
    std::unique_ptr<TForm> Read(const std::string& Text, bool Lenient = true) {
        TReadOptions O;
        O.FileName = "f.dfm";
        O.Lenient = Lenient;
        O.SkipLog = &Log;
        O.Skipped = &Skips;
        return ReadNewComponent<TForm>(Text, O);
    }
    std::ostringstream Log;
    std::vector<TReadSkip> Skips;
};

// Three unknown classes nested, a known control inside them, unknown lines on known classes.
const char* const Nested = R"(object Form1: TForm
  Left = 10
  Top = 20
  Frobnicate = 12
  Caption = 'Hi'
  ClientHeight = 200
  ClientWidth = 300
  object Panel1: TFancyPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 150
    BevelOuter = bvNone
    Items.Strings = (
      'a'
      'b')
    object Inner: TInnerThing
      Left = 4
      Top = 4
      Width = 100
      Height = 100
      object Deep: TDeepThing
        Left = 1
        Top = 1
        Width = 50
        Height = 20
        Glyph.Data = {
          0A0B0C}
      end
      object Button1: TButton
        Left = 2
        Top = 60
        Width = 40
        Height = 20
        Caption = 'B'
        Sparkle = True
        Glow = $FF
        TabOrder = 0
      end
    end
  end
  object OpenDialog1: TOpenDialog
    Left = 24
    Top = 16
  end
  object Images1: TImageStore
    Left = 56
    Top = 16
    Bitmap = {
      494C01}
    object Sub1: TImageItem
      Index = 1
    end
  end
end
)";

TEST_F(LenientRead, StrictRefusesWhatLenientKeeps) {
    try {
        Read(Nested, false);
        FAIL() << "strict read accepted an unknown property";
    } catch (const EReadError& E) {
        // Frobnicate stands before the first unknown class, so the strict read ends there and
        // TFancyPanel never comes up.
        EXPECT_STREQ(E.what(), "f.dfm:4:3: expected a property of TForm, found Frobnicate");
    }
    // A strict refusal is told by the exception alone; the skip log stays empty.
    EXPECT_TRUE(Log.str().empty());
}

TEST_F(LenientRead, UnknownClassesBecomePlaceholdersHoldingTheirChildren) {
    auto Form = Read(Nested);
    auto* Panel = dynamic_cast<TPlaceholderControl*>(Form->FindComponent("Panel1"));
    auto* Inner = dynamic_cast<TPlaceholderControl*>(Form->FindComponent("Inner"));
    auto* Deep = dynamic_cast<TPlaceholderControl*>(Form->FindComponent("Deep"));
    auto* Button = dynamic_cast<TButton*>(Form->FindComponent("Button1"));
    auto* Images = dynamic_cast<TPlaceholderComponent*>(Form->FindComponent("Images1"));
    ASSERT_TRUE(Panel && Inner && Deep && Button && Images);
    // ClassName gives the class named in the description, not the C++ placeholder class, which
    // lets the writer put the same header back.
    EXPECT_EQ(Panel->ClassName(), "TFancyPanel");
    EXPECT_EQ(Deep->ClassName(), "TDeepThing");
    EXPECT_EQ(Images->ClassName(), "TImageStore");
    EXPECT_EQ(Inner->GetParent(), Panel);
    EXPECT_EQ(Deep->GetParent(), Inner);
    EXPECT_EQ(Button->GetParent(), Inner);
    // Rect takes edges, not sizes: 8 + 200 = 208 and 8 + 150 = 158.
    EXPECT_EQ(Panel->GetBoundsRect(), Rect(8, 8, 208, 158));
    EXPECT_EQ(Button->GetCaption(), "B");
    // Images1 stores Left and Top but no Width or Height, and comes back as a component whose
    // position is a design position.
    EXPECT_EQ(Images->GetDesignLeft(), 56);
    // A component without a parent keeps its design position.
    auto* Dialog = dynamic_cast<TOpenDialog*>(Form->FindComponent("OpenDialog1"));
    ASSERT_TRUE(Dialog);
    EXPECT_EQ(Dialog->GetDesignTop(), 16);
    // The nested item of a non-visual placeholder is kept as text, not built.
    EXPECT_EQ(Form->FindComponent("Sub1"), nullptr);
}

TEST_F(LenientRead, EachSkipIsReportedOnceWithItsPlace) {
    Read(Nested);
    std::vector<std::string> Messages;
    for (const TReadSkip& S : Skips)
        Messages.push_back(S.Message());
    // Skips come in text order. An unknown property is placed at its name, an unknown class at the
    // class name after the colon, as in 8:18. Lines inside a placeholder, such as BevelOuter,
    // Glyph.Data or the nested Sub1, get no report of their own; the one for the class covers
    // them.
    const std::vector<std::string> Expected = {
        "f.dfm:4:3: skipped property Frobnicate of TForm",
        "f.dfm:8:18: skipped class TFancyPanel (kept as a placeholder)",
        "f.dfm:17:19: skipped class TInnerThing (kept as a placeholder)",
        "f.dfm:22:20: skipped class TDeepThing (kept as a placeholder)",
        "f.dfm:36:9: skipped property Sparkle of TButton",
        "f.dfm:37:9: skipped property Glow of TButton",
        "f.dfm:46:19: skipped class TImageStore (kept as a placeholder)",
    };
    EXPECT_EQ(Messages, Expected);
    std::string Joined;
    for (const std::string& M : Expected)
        Joined += M + "\n";
    EXPECT_EQ(Log.str(), Joined);
}

TEST_F(LenientRead, WritingBackLosesNoLine) {
    auto Form = Read(Nested);
    const std::string Written = WriteComponent(Form.get());
    // What was not understood comes back as written, in its place among the lines around it.
    const char* const Kept[] = {
        "  Top = 20\n  Frobnicate = 12\n",
        "    Height = 150\n    BevelOuter = bvNone\n    Items.Strings = (\n      'a'\n      'b')\n",
        "        Height = 20\n        Glyph.Data = {\n          0A0B0C}\n      end\n",
        "        Caption = 'B'\n        Sparkle = True\n        Glow = $FF\n        TabOrder = 0\n",
        "    Bitmap = {\n      494C01}\n    object Sub1: TImageItem\n      Index = 1\n    end\n  end\n",
        "  object OpenDialog1: TOpenDialog\n    Left = 24\n    Top = 16\n  end\n",
    };
    // Each fragment includes neighbouring lines, so a kept line that moved to another place fails
    // as surely as a lost one.
    for (const char* K : Kept)
        EXPECT_NE(Written.find(K), std::string::npos) << K << "\nin\n" << Written;
    // And the text written reads back to the same text.
    auto Again = Read(Written);
    // Compared with the first output and not with Nested: the written form has to be stable, not
    // identical to the source text.
    EXPECT_EQ(WriteComponent(Again.get()), Written);
}

TEST_F(LenientRead, RefusedValueSkipsThatPropertyOnly) {
    auto Form = Read(R"(object Form1: TForm
  object Edit1: TEdit
    Left = 3
    CharCase = ecSideways
    Color = clNoSuchColour
    Top = 4
    Text = 'kept'
  end
end
)");
    auto* Edit = dynamic_cast<TEdit*>(Form->FindComponent("Edit1"));
    ASSERT_TRUE(Edit);
    // Top follows both refused lines, so reading has to resume after them.
    EXPECT_EQ(Edit->GetTop(), 4);
    EXPECT_EQ(Edit->GetText(), "kept");
    // A refused value leaves the property as it was.
    EXPECT_EQ(Edit->GetCharCase(), ecNormal);
    ASSERT_EQ(Skips.size(), 2u);
    EXPECT_EQ(Skips[0].Pos.Line, 4);
    // Column 16 is where ecSideways starts. For a known property with a bad value the position is
    // that of the value, not of the name.
    EXPECT_EQ(Skips[0].Pos.Column, 16);
    const std::string Written = WriteComponent(Form.get());
    EXPECT_NE(
        Written.find("    Left = 3\n    CharCase = ecSideways\n    Color = clNoSuchColour\n    Top = 4\n"),
        std::string::npos)
        << Written;
}

TEST_F(LenientRead, ReferencesAndEventsThatCannotBeMadeAreKept) {
    auto Form = Read(R"(object Form1: TForm
  object Button1: TButton
    PopupMenu = NoSuchMenu
    OnClick = NoSuchHandler
  end
end
)");
    // A bare name may be a form read later: that reference waits, unreported, and is kept.
    ASSERT_EQ(Skips.size(), 1u);
    EXPECT_EQ(Skips[0].Pos.Line, 4);
    const std::string Written = WriteComponent(Form.get());
    EXPECT_NE(Written.find("PopupMenu = NoSuchMenu\n"), std::string::npos) << Written;
    EXPECT_NE(Written.find("OnClick = NoSuchHandler\n"), std::string::npos) << Written;
}

TEST_F(LenientRead, MalformedTextIsStillRefused) {
    // A property without a value, a text that stops before any "end", and a list that is never
    // closed. Each case also has an unknown class or property, so leniency is in play and still
    // must not hide the broken syntax.
    const char* const Cases[] = {
        "object Form1: TForm\n  object X: TUnknown\n    Left = \nend\n",
        "object Form1: TForm\n  object X: TUnknown\n",
        "object Form1: TForm\n  Foo = (1 2\nend\n",
    };
    for (const char* Text : Cases)
        EXPECT_THROW(Read(Text), EReadError) << Text;
}

TEST_F(LenientRead, Utf8NamesAndMessages) {
    // Strict, so the name has to be accepted as an ordinary identifier and not merely tolerated.
    auto Form =
        Read("object Form1: TForm\n  object Отмена: TButton\n    Caption = 'Отмена'\n  end\nend\n", false);
    EXPECT_NE(Form->FindComponent("Отмена"), nullptr);
    // A broken sequence is refused with a message that is itself valid UTF-8.
    try {
        // $D0 opens a two-byte UTF-8 sequence, but the colon after it is no continuation byte.
        Read("object Form1: TForm\n  object Bad\xD0: TButton\n  end\nend\n", false);
        FAIL();
    } catch (const EReadError& E) {
        // ValidUtf8 must find nothing to change in the message, so the bad byte may appear there
        // only in its spelled form, $D0.
        EXPECT_EQ(ValidUtf8(E.what()), E.what());
        EXPECT_NE(std::string(E.what()).find("byte $D0"), std::string::npos) << E.what();
    }
}

} // namespace

namespace {

TEST_F(LenientRead, APlaceholderControlIsAFrameAtItsStoredBounds) {
    auto F = Read("object Form1: TForm\n  object Gauge1: TGaugeOfSomeKind\n    Left = 10\n    Top = 20\n"
                  "    Width = 60\n    Height = 30\n  end\nend\n");
    auto* P = dynamic_cast<TPlaceholderControl*>(F->FindComponent("Gauge1"));
    ASSERT_TRUE(P);
    // The window has to be shown and its messages handled before there are painted pixels to read.
    F->Show();
    win::PumpMessages();
    win::HDC Dc = win::GetDC(P->GetHandle());
    EXPECT_EQ(win::GetPixel(Dc, 0, 0), test_support::Shadow);
    // The last pixel of a 60 by 30 control is 59, 29, so the two corners show that the frame spans
    // the full stored size.
    EXPECT_EQ(win::GetPixel(Dc, 59, 29), test_support::Shadow);
    EXPECT_EQ(win::GetPixel(Dc, 30, 25), test_support::Face);
    win::ReleaseDC(P->GetHandle(), Dc);
}

} // namespace
