// SPDX-License-Identifier: MIT
// Text form descriptions: writing, reading back, loading order, references, events, and errors.

#include "core_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace vcl;
using namespace coretest;

namespace {

// A form with a component of every kind of setting, nested two levels deep.
std::unique_ptr<TCoreForm> BuildSample() {
    auto Form = std::make_unique<TCoreForm>(nullptr);
    Form->SetName("Form1");
    Form->SetTag(3);
    // The form owns the components made here and deletes them with itself, so the raw pointers
    // need no cleanup.
    auto* Item = new TCoreItem(Form.get());
    Item->SetName("Item1");
    Item->SetAlign(taRight);
    Item->SetActive(false);
    Item->SetCount(-5);
    Item->SetLevel(200);
    Item->SetMark('\t');
    Item->SetRatio(0.1);
    // The quote and the line break force escapes in the text: the quote is doubled and CR LF
    // becomes #13#10, giving 'it''s'#13#10'ok'.
    Item->SetCaption("it's\r\nok");
    // Differs from the default [tsBold], so the empty set must appear in the text as Styles = [].
    Item->SetStyles({});
    Item->GetFont()->SetName("Arial");
    Item->GetFont()->SetStyle({tsBold, tsUnder});
    Item->GetItems()->Add("one");
    Item->GetItems()->Add("");
    // Forty bytes are more than one line of hexadecimal holds: the text shows 32 bytes, then the
    // remaining 8. The products wrap at 256, so index 37 gives 259 - 256 = 3, written as 03.
    std::vector<std::uint8_t> Data(40);
    for (size_t I = 0; I < Data.size(); ++I)
        Data[I] = static_cast<std::uint8_t>(I * 7);
    Item->GetGlyph()->SetData(Data);
    // Binds the handler through its published name, the same name the writer has to find again for
    // the line OnPing = ItemPing.
    SetPropText(Item, "OnPing", "ItemPing");
    auto* Panel = new TCoreControl(Form.get());
    Panel->SetName("Panel1");
    // Parent and owner are set separately: the form owns both controls, but Inner is later
    // parented to Panel, which is what nests its block.
    Panel->SetParentComponent(Form.get());
    auto* Inner = new TCoreDerived(Form.get());
    Inner->SetName("Inner");
    Inner->SetParentComponent(Panel);
    Inner->SetListVisible(true);
    // The two refer to each other, so whichever comes first in the text names a component that
    // does not exist yet. Here Item1 names Inner before the Inner block is reached.
    Inner->SetBuddy(Item);
    Item->SetBuddy(Inner);
    Item->FParentFont = false;
    Panel->FParentFont = true; // its font is not stored
    Inner->FParentFont = true;
    return Form;
}

// Compared character by character, including indentation and the final line break. Values equal to
// their defaults are absent, such as Level for Panel1, and ParentFont = True suppresses the Font
// lines of both controls.
const char* const SampleText = R"(object Form1: TCoreForm
  Tag = 3
  object Item1: TCoreItem
    Align = taRight
    Active = False
    Count = -5
    Level = 200
    Mark = #9
    Ratio = 0.1
    Caption = 'it''s'#13#10'ok'
    Styles = []
    Font.Name = 'Arial'
    Font.Style = [tsBold, tsUnder]
    Items.Strings = (
      'one'
      '')
    Glyph.Data = {
      00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9
      E0E7EEF5FC030A11}
    Buddy = Inner
    OnPing = ItemPing
  end
  object Panel1: TCoreControl
    Count = 0
    ParentFont = True
    object Inner: TCoreDerived
      Count = 0
      ParentFont = True
      Buddy = Item1
      Visible = True
    end
  end
end
)";

TEST(CoreForms, WriterStoresWhatDiffersFromTheDefaultsInStoredOrder) {
    auto Form = BuildSample();
    // Inner's Count was set to 0 below its redeclared default of 5, so it is stored.
    static_cast<TCoreDerived*>(Form->FindComponent("Inner"))->SetCount(0);
    EXPECT_EQ(WriteComponent(Form.get()), SampleText);
}

// Files: what is written reads back into an equal tree, a fault is reported
// at its line in the named file, and a file that cannot be opened or written
// is an error rather than an empty form.
TEST(CoreForms, ComponentFilesRoundTripAndNameTheirFaults) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path Dir = fs::temp_directory_path() / ("vantrel-formfile-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    const std::string Good = (Dir / "form.txt").string();
    const std::string Bad = (Dir / "bad.txt").string();

    std::string Text;
    {
        // This form goes out of scope before the file is read, so that the copy can take the name
        // Form1 without a second root of that name existing.
        auto Form = BuildSample();
        static_cast<TCoreDerived*>(Form->FindComponent("Inner"))->SetCount(0);
        WriteComponentFile(Form.get(), Good);
        Text = WriteComponent(Form.get());
    }
    {
        TCoreForm Copy(nullptr);
        ReadComponentFile(&Copy, Good);
        // Writing the copy again compares the whole tree at once: names, nesting, references and
        // events as well as plain values.
        EXPECT_EQ(WriteComponent(&Copy), Text);
    }

    std::ofstream(Bad) << "object Form1: TCoreForm\n  Tag = 'x'\nend\n";
    TCoreForm Form(nullptr);
    try {
        ReadComponentFile(&Form, Bad);
        // Records a failure without leaving the function, so the directory is still removed at the
        // end.
        ADD_FAILURE() << "accepted";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.File, Bad);
        EXPECT_EQ(E.Line, 2);
    }
    try {
        ReadComponentFile(&Form, (Dir / "missing.txt").string());
        ADD_FAILURE() << "accepted";
    } catch (const EReadError& E) {
        EXPECT_NE(E.Reason.find("cannot open the file"), std::string::npos) << E.Reason;
    }
    // The parent directories do not exist, so the file cannot be created. Writing reports
    // EInvalidOperation, whereas reading problems are EReadError.
    EXPECT_THROW(WriteComponentFile(&Form, (Dir / "no" / "such" / "form.txt").string()), EInvalidOperation);
    fs::remove_all(Dir);
}

TEST(CoreForms, ReadingWhatWasWrittenGivesAnEqualTree) {
    auto Form = BuildSample();
    static_cast<TCoreDerived*>(Form->FindComponent("Inner"))->SetCount(0);
    const std::string Text = WriteComponent(Form.get());
    Form.reset(); // Form1 leaves the global roots before its copy arrives

    // Creates the root as well as its contents, unlike ReadComponent, which fills a root the
    // caller already has.
    auto Copy = ReadNewComponent<TCoreForm>(Text);
    EXPECT_EQ(WriteComponent(Copy.get()), Text);
    // Stops the test here if the published field was not filled, since the following lines
    // dereference it.
    ASSERT_NE(Copy->Item1, nullptr);
    EXPECT_EQ(Copy->Item1->GetCaption(), "it's\r\nok");
    EXPECT_EQ(Copy->Item1->GetMark(), '\t');
    EXPECT_EQ(Copy->Item1->GetRatio(), 0.1);
    EXPECT_EQ(Copy->Item1->GetItems()->ToVector(), (std::vector<std::string>{"one", ""}));
    EXPECT_EQ(Copy->Item1->GetGlyph()->GetData().size(), 40u);
    ASSERT_NE(Copy->Panel1, nullptr);
    // The child list is built by SetParentComponent during the read, so one entry shows that Inner
    // was attached once, and to the panel rather than the form.
    ASSERT_EQ(Copy->Panel1->FChildren.size(), 1u);
    TCoreControl* Inner = Copy->Panel1->FChildren[0];
    EXPECT_EQ(Inner->ClassName(), "TCoreDerived");
    // Item1 names Inner before Inner exists, so this checks the forward reference; the next line
    // checks the backward one.
    EXPECT_EQ(Copy->Item1->GetBuddy(), Inner);
    EXPECT_EQ(Inner->GetBuddy(), Copy->Item1);
    EXPECT_EQ(Inner->GetOwner(), Copy.get()); // the root owns every component it reads
    // Firing the event shows which object the handler is bound to: the copy's own list grows, and
    // the first form is already gone.
    Copy->Item1->OnPing(Copy->Item1);
    EXPECT_EQ(Copy->Pinged.size(), 1u);
}

TEST(CoreForms, LoadingOrderStatesReferencesAndEvents) {
    // Other tests parent and load components too, and their lines stay in the shared log.
    Log().Lines.clear();
    TCoreForm Form(nullptr);
    ReadComponent(&Form, R"(object Form2: TCoreForm
  object Item1: TCoreItem
    Caption = 'first'
    Buddy = Panel1
    OnPing = ItemPing
  end
  object Panel1: TCoreControl
    Caption = 'panel'
    object Child: TCoreControl
      Caption = 'child'
    end
  end
end
)");
    EXPECT_EQ(Form.GetName(), "Form2");
    // Parents come before properties; references (also forward ones) and events before Loaded,
    // which runs in creation order.
    EXPECT_EQ(Log().Lines,
              (std::vector<std::string>{"Parent Panel1 = Form2 (no properties yet)",
                                        "Parent Child = Panel1 (no properties yet)",
                                        "Loaded Item1 bound buddy=Panel1", "Loaded Panel1", "Loaded Child"}));
    // Taken inside the Caption setter, so these show the state during the read; the loop below
    // shows that both flags are gone once it returns.
    EXPECT_TRUE(Form.Item1->SawLoading);
    EXPECT_TRUE(Form.Item1->SawReading);
    for (int I = 0; I < Form.ComponentCount(); ++I)
        EXPECT_TRUE(Form.Components(I)->GetComponentState().Empty()) << I;
    EXPECT_TRUE(Form.GetComponentState().Empty());
    // The name was read as Form2 but is looked up in lower case, so the search ignores case. It
    // also shows that a root that was read is registered globally.
    EXPECT_EQ(FindGlobalComponent("form2"), &Form);
}

TEST(CoreForms, ReferencesToAnotherFormWaitUntilItIsRead) {
    TCoreForm A(nullptr);
    // FormB does not exist yet. A name qualified with another root is no error at this point; the
    // reference stays empty and waits.
    ReadComponent(&A, "object FormA: TCoreForm\n object Item1: TCoreItem\n  Buddy = FormB.Target\n end\nend");
    EXPECT_EQ(A.Item1->GetBuddy(), nullptr);
    {
        // Lives in its own scope so that FormB and its Target are destroyed while FormA still
        // refers to them.
        TCoreForm B(nullptr);
        ReadComponent(&B,
                      "object FormB: TCoreForm\n object Target: TCoreItem\n  Buddy = FormA.Item1\n end\nend");
        auto* Target = static_cast<TCoreItem*>(B.FindComponent("Target"));
        EXPECT_EQ(A.Item1->GetBuddy(), Target); // resolved when FormB arrived
        EXPECT_EQ(Target->GetBuddy(), A.Item1); // FormA was there already
        // Target belongs to another root, so the text form of the reference carries that root's
        // name in front.
        EXPECT_EQ(GetPropText(A.Item1, "Buddy"), "FormB.Target");
    }
    EXPECT_EQ(A.Item1->GetBuddy(), nullptr); // the free notification cleared it
}

TEST(CoreForms, ABareNameOfNoComponentWaitsForARootOfThatName) {
    TCoreForm A(nullptr);
    // Neither Far nor Later is a component of FormA, so both could still be the names of roots
    // read later on.
    ReadComponent(&A, "object FormA: TCoreForm\n object Item1: TCoreItem\n  Buddy = Far\n end\n"
                      " object Item2: TCoreItem\n  Buddy = Later\n end\nend");
    EXPECT_EQ(A.Item1->GetBuddy(), nullptr);
    {
        // A holder gone before the root arrives leaves nothing waiting.
        TCoreForm C(nullptr);
        // The form and its waiting item are destroyed at the end of this block. An entry left
        // behind would make the arrival of Far write through a dead pointer.
        ReadComponent(&C, "object FormC: TCoreForm\n object Item1: TCoreItem\n  Buddy = Far\n end\nend");
    }
    {
        // The awaited root is a plain item rather than a form, so the bare name refers to the root
        // itself and not to something inside it.
        std::unique_ptr<TCoreItem> Far = ReadNewComponent<TCoreItem>("object Far: TCoreItem\nend");
        EXPECT_EQ(A.Item1->GetBuddy(), Far.get());
        EXPECT_EQ(GetPropText(A.Item1, "Buddy"), "Far");
        // A root of the wrong class under the awaited name leaves the reference empty.
        std::unique_ptr<TComponent> Later = ReadNewComponent("object Later: TCoreForm\nend");
        // A TCoreForm cannot be stored in a TCoreItem reference; the read of Later still succeeds,
        // because the mismatch lies in FormA and not in the text being read.
        EXPECT_EQ(static_cast<TCoreItem*>(A.FindComponent("Item2"))->GetBuddy(), nullptr);
    }
    EXPECT_EQ(A.Item1->GetBuddy(), nullptr); // the free notification cleared it
}

TEST(CoreForms, InheritedBlocksFillExistingComponentsAndEventsCanBeIgnored) {
    TCoreForm Form(nullptr);
    // Made before the read under the name that the inherited block uses, which is how the block
    // finds it.
    auto* Existing = new TCoreItem(&Form);
    Existing->SetName("Item1");
    TReadOptions Options;
    // The text names a handler the form does not have. With events applied that is an error, as
    // the "unknown method" case below shows; here the assignment is dropped.
    Options.IgnoreEvents = true;
    ReadComponent(&Form,
                  "inherited Form3: TCoreForm\n"
                  "  inherited Item1: TCoreItem\n    Caption = 'again'\n    OnPing = NotThere\n  end\nend",
                  Options);
    // Still one component: the inherited block filled the existing item and did not add a second.
    EXPECT_EQ(Form.ComponentCount(), 1);
    EXPECT_EQ(Existing->GetCaption(), "again");
    EXPECT_FALSE(Existing->OnPing);
}

struct TBadForm {
    // Becomes part of the test's name after characters other than letters and digits turn into
    // underscores, so two cases must still differ after that change.
    const char* Name;
    const char* Text;
    int Line;
    int Column;
    // Compared in full and without the place, which what() puts in front.
    const char* Reason;
};

// Each text is read into a form that already holds one component.
const TBadForm BadForms[] = {
    {"empty text", "", 1, 1, "expected object, inherited or inline, found end of text"},
    {"missing equals", "object F: TCoreForm\n  Tag 5\nend", 2, 7, "expected '=', found integer 5"},
    {"missing value", "object F: TCoreForm\n  Tag =\nend", 3, 1, "expected a value, found identifier end"},
    {"open string", "object F: TCoreForm\n  object A: TCoreItem\n    Caption = 'abc\n  end\nend", 3, 15,
     "expected a closing quote for the string, found end of line"},
    {"letters after a number", "object F: TCoreForm\n  Tag = 12abc\nend", 2, 11,
     "expected a blank or delimiter after a number, found 'a'"},
    {"integer too large", "object F: TCoreForm\n  Tag = 99999999999999999999\nend", 2, 9,
     "expected an integer within 64 bits, found 99999999999999999999"},
    {"exponent without digits", "object F: TCoreForm\n  Tag = 1.5e\nend", 2, 13,
     "expected a digit of the exponent, found end of line"},
    {"set without comma",
     "object F: TCoreForm\n  object A: TCoreItem\n    Styles = [tsBold tsItalic]\n  end\nend", 3, 22,
     "expected ',' or ']', found identifier tsItalic"},
    {"odd binary", "object F: TCoreForm\n  object A: TCoreItem\n    Glyph.Data = {ABC}\n  end\nend", 3, 22,
     "expected an even number of hexadecimal digits, found '}'"},
    {"bad binary digit", "object F: TCoreForm\n  object A: TCoreItem\n    Glyph.Data = {AG}\n  end\nend", 3,
     20, "expected a hexadecimal digit, found 'G'"},
    {"hash without code", "object F: TCoreForm\n  object A: TCoreItem\n    Caption = 'a'#\n  end\nend", 3, 19,
     "expected a character code after '#', found end of line"},
    {"code beyond unicode", "object F: TCoreForm\n  object A: TCoreItem\n    Caption = #1114112\n  end\nend",
     3, 15, "expected a character code up to 1114111 outside the surrogates, found 1114112"},
    {"plus without string", "object F: TCoreForm\n  object A: TCoreItem\n    Caption = 'a' + 3\n  end\nend",
     3, 21, "expected a string after '+', found integer 3"},
    {"missing end", "object F: TCoreForm\n  Tag = 1\n", 3, 1,
     "expected a property, object or end, found end of text"},
    {"text after the end", "object F: TCoreForm\nend\nxyz", 3, 1,
     "expected end of text, found identifier xyz"},
    {"number as name", "object F: TCoreForm\n  object 12: TCoreItem\n  end\nend", 2, 10,
     "expected a component name or class name, found integer 12"},
    {"unknown class", "object F: TCoreForm\n  object A: TNoSuch\n  end\nend", 2, 13,
     "expected a registered class, found TNoSuch"},
    {"abstract class", "object F: TCoreForm\n  object A: TStrings\n  end\nend", 2, 13,
     "expected a class that can be created, found TStrings"},
    {"root of another class", "object F: TCoreItem\nend", 1, 11, "expected TCoreForm, found class TCoreItem"},
    {"unknown property", "object F: TCoreForm\n  object A: TCoreItem\n    Colour = 1\n  end\nend", 3, 5,
     "expected a property of TCoreItem, found Colour"},
    {"unknown sub-property", "object F: TCoreForm\n  object A: TCoreItem\n    Font.Colour = 1\n  end\nend", 3,
     10, "expected a property of TCoreFont, found Colour"},
    {"sub-property of a plain value",
     "object F: TCoreForm\n  object A: TCoreItem\n    Count.X = 1\n  end\nend", 3, 5,
     "expected a property with sub-properties, found Count (Integer)"},
    {"value of the wrong type", "object F: TCoreForm\n  object A: TCoreItem\n    Active = 1\n  end\nend", 3,
     14, "Active: expected Boolean (True or False), found integer 1"},
    {"enumeration value unknown", "object F: TCoreForm\n  object A: TCoreItem\n    Align = taUp\n  end\nend",
     3, 13, "Align: expected TCoreAlign (taLeft, taRight, taMiddle), found identifier taUp"},
    {"duplicate name", "object F: TCoreForm\n  object A: TCoreItem\n  end\n  object a: TCoreItem\n  end\nend",
     4, 10, "A component named a already exists"},
    {"name taken before the read", "object F: TCoreForm\n  object Old: TCoreItem\n  end\nend", 2, 10,
     "A component named Old already exists"},
    {"field of another class", "object F: TCoreForm\n  object Item1: TCoreForm\n  end\nend", 2, 17,
     "expected TCoreItem for the field Item1, found class TCoreForm"},
    {"unknown component of this form",
     "object F: TCoreForm\n  object A: TCoreItem\n    Buddy = F.Nobody\n  end\nend", 3, 13,
     "Buddy: expected the name of a component, found identifier F.Nobody"},
    {"reference of the wrong class", "object F: TCoreForm\n  object A: TCoreItem\n    Buddy = F\n  end\nend",
     3, 13, "Buddy cannot refer to F: a TCoreForm is not a TCoreItem"},
    {"unknown method",
     "object F: TCoreForm\n  object A: TCoreItem\n  end\n  object B: TCoreItem\n    OnPing = Nope\n  "
     "end\nend",
     5, 14, "OnPing: expected a published method of TCoreForm, found identifier Nope"},
    {"method of other parameters",
     "object F: TCoreForm\n  object A: TCoreItem\n    OnValue = ItemPing\n  end\nend", 3, 15,
     "OnValue: method ItemPing does not have the parameters of OnValue"},
};

class CoreBadForms : public testing::TestWithParam<TBadForm> {};

TEST_P(CoreBadForms, AreRefusedAtTheirPlaceAndLeaveNothingBehind) {
    const TBadForm& Bad = GetParam();
    // A baseline rather than zero, so the check does not depend on what other tests left alive.
    const int LiveBefore = TCoreItem::Live;
    {
        TCoreForm Form(nullptr);
        // Stands for content the form had before the read. It also causes the clash in the case
        // "name taken before the read", whose text declares another Old.
        auto* Old = new TCoreItem(&Form);
        Old->SetName("Old");
        TReadOptions Options;
        Options.FileName = "bad.txt";
        try {
            ReadComponent(&Form, Bad.Text, Options);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.File, "bad.txt");
            EXPECT_EQ(E.Line, Bad.Line);
            EXPECT_EQ(E.Column, Bad.Column);
            EXPECT_EQ(E.Reason, Bad.Reason);
            // The full message is file, line, column and reason, for example "bad.txt:2:7:
            // expected '=', found integer 5".
            EXPECT_EQ(std::string(E.what()), "bad.txt:" + std::to_string(Bad.Line) + ":" +
                                                 std::to_string(Bad.Column) + ": " + Bad.Reason);
        }
        // The root survives with what it had; none of the new components does.
        ASSERT_EQ(Form.ComponentCount(), 1);
        EXPECT_EQ(Form.Components(0), Old);
        // The case "field of another class" declares an Item1 of the wrong class, so a field
        // filled too early would show here.
        EXPECT_EQ(Form.Item1, nullptr);
        EXPECT_FALSE(Form.GetComponentState().Contains(csLoading));
        // The one extra instance is Old. Anything more would be a component that the failed read
        // created and did not delete.
        EXPECT_EQ(TCoreItem::Live, LiveBefore + 1);
        // A root whose read failed must not stay registered, or later references could resolve to
        // it.
        EXPECT_EQ(std::count(GlobalRoots().begin(), GlobalRoots().end(), &Form), 0);
    }
    EXPECT_EQ(TCoreItem::Live, LiveBefore);
}

INSTANTIATE_TEST_SUITE_P(Table, CoreBadForms, testing::ValuesIn(BadForms), [](const auto& Info) {
    std::string N = Info.param.Name;
    // GoogleTest allows letters, digits and underscores in these names, so "missing equals"
    // becomes "missing_equals". The cast matters because isalnum is undefined for negative char
    // values.
    for (char& C : N)
        if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
    return N;
});

TEST(CoreForms, AFailedNewRootIsDeletedWithEverythingItMade) {
    const int LiveBefore = TCoreItem::Live;
    TComponent Owner(nullptr);
    // F is the form being read, so F.Missing can never be supplied by a later root and fails at
    // once, unlike the waiting references above. By then the controls exist, which gives the
    // cleanup something to undo.
    EXPECT_THROW(ReadOwnedComponent("object F: TCoreForm\n object A: TCoreControl\n  object B: TCoreControl\n"
                                    "   Buddy = F.Missing\n  end\n end\nend",
                                    &Owner),
                 EReadError);
    // The new root was to belong to Owner, so the failed read has to take it out of Owner's list
    // as well as delete it.
    EXPECT_EQ(Owner.ComponentCount(), 0);
    EXPECT_EQ(TCoreItem::Live, LiveBefore);
    // The same name works again after the failure. Owner deletes this component when it goes out
    // of scope.
    TComponent* Made = ReadOwnedComponent("object F: TCoreForm\nend", &Owner);
    EXPECT_EQ(Made->GetOwner(), &Owner);
    EXPECT_EQ(Made->GetName(), "F");
}

TEST(CoreForms, ParserAcceptsTheWholeNotation) {
    TFormObject Root = ParseForm("object F: TX [2]\n"
                                 "  A = -$10\n"
                                 "  B = -1.5E+3\n"
                                 "  C = 'a''b'#65#$42 +\n    'c'\n"
                                 "  D = (1 'two' three [x] (4))\n"
                                 "  E = <\n    item\n      W = 1\n    end\n    item\n    end>\n"
                                 "  G = -9223372036854775808\n"
                                 "  inline I: TY\n  end\n"
                                 "  inherited J: TZ\n  end\n"
                                 "end");
    // The number in brackets after the class name of the root block.
    EXPECT_EQ(Root.Index, 2);
    ASSERT_EQ(Root.Properties.size(), 6u);
    // The dollar sign marks hexadecimal, so -$10 is -16.
    EXPECT_EQ(Root.Properties[0].Value.Int, -16);
    EXPECT_EQ(Root.Properties[1].Value.Float, -1500.0);
    // The pieces join into one string: 'a''b' gives a'b, #65 is A, #$42 is 66 and so B, and the
    // plus sign carries on to 'c' on the next line.
    EXPECT_EQ(Root.Properties[2].Value.Str, "a'bABc");
    const TFormValue& D = Root.Properties[3].Value;
    ASSERT_EQ(D.Items.size(), 5u);
    EXPECT_EQ(D.Items[2], TFormValue::MakeIdent("three"));
    // A bracketed set keeps its members as names, whereas the nested list after it keeps its
    // members as values.
    EXPECT_EQ(D.Items[3].Names, std::vector<std::string>{"x"});
    EXPECT_EQ(D.Items[4].Items[0], TFormValue::MakeInt(4));
    const TFormValue& E = Root.Properties[4].Value;
    ASSERT_EQ(E.Rows.size(), 2u);
    EXPECT_EQ(E.Rows[0][0].Name, "W");
    // An item with no properties still counts as a row.
    EXPECT_TRUE(E.Rows[1].empty());
    // The digits alone exceed the largest signed 64-bit value by one, so the sign has to be taken
    // into account before the range is checked.
    EXPECT_EQ(Root.Properties[5].Value.Int, INT64_MIN);
    ASSERT_EQ(Root.Children.size(), 2u);
    EXPECT_EQ(Root.Children[0].Kind, TBlockKind::Inline);
    EXPECT_EQ(Root.Children[1].Kind, TBlockKind::Inherited);
    EXPECT_EQ(Root.Children[1].ClassPos.Line, 16);
    EXPECT_EQ(Root.Children[1].ClassPos.Column, 16);
    // The writer's notation reads back to the same values.
    for (const TFormProperty& P : Root.Properties)
        EXPECT_EQ(ParseValue(FormatValue(P.Value)), P.Value) << P.Name;
}

// Objects, lists and collections nest up to 256 deep; one more is refused where it
// opens, and far deeper text is refused the same way instead of exhausting the stack.
TEST(CoreForms, NestingIsLimitedAndRefusedWhereItGoesTooDeep) {
    auto Repeat = [](std::string_view Piece, int N) {
        std::string S;
        for (int I = 0; I < N; ++I)
            S += Piece;
        return S;
    };
    struct {
        const char* Name;
        std::function<std::string(int)> Text;
        bool Form;        // ParseForm rather than ParseValue
        int Line, Column; // where level 257 opens
    } Cases[] = {
        {"objects", [&](int N) { return Repeat("object A: T\n", N) + Repeat("end\n", N); }, true, 257, 1},
        {"lists", [&](int N) { return Repeat("(", N) + "1" + Repeat(")", N); }, false, 1, 257},
        {"collections", [&](int N) { return Repeat("<item V = ", N) + "1" + Repeat(" end>", N); }, false, 1,
         2561},
    };
    for (auto& C : Cases) {
        auto Parse = [&](int Depth) {
            const std::string Text = C.Text(Depth);
            if (C.Form)
                ParseForm(Text, "deep.dfm");
            else
                ParseValue(Text, "deep.dfm");
        };
        // The deepest nesting allowed must pass, which fixes the limit from below.
        EXPECT_NO_THROW(Parse(256)) << C.Name;
        // Both depths must report the same place, since parsing stops at level 257 however much
        // follows. The large depth would overflow the stack if the parser descended first and
        // checked later.
        for (int Depth : {257, 100000}) {
            try {
                Parse(Depth);
                ADD_FAILURE() << C.Name << " " << Depth << " accepted";
            } catch (const EReadError& E) {
                EXPECT_EQ(E.Line, C.Line) << C.Name;
                EXPECT_EQ(E.Column, C.Column) << C.Name;
                EXPECT_EQ(E.Reason,
                          "expected at most 256 levels of nested objects, lists and collections, found more")
                    << C.Name;
            }
        }
    }
}

TEST(CoreForms, FloatsAreWrittenToReadBackExactly) {
    // Includes a fraction without an exact binary form, a whole number, and the smallest and
    // largest positive doubles, where lost digits or a wrong exponent would show.
    for (double V : {0.1, 1.0 / 3, 123456789.0, -2.5e-300, 1e21, 5e-324, 1.7976931348623157e308}) {
        TFormValue Read = ParseValue(FormatFloat(V));
        // A whole number such as 123456789.0 must keep a mark of being a float, or it would read
        // back as an integer.
        EXPECT_EQ(Read.Kind, TValueKind::Float) << FormatFloat(V);
        EXPECT_EQ(Read.Float, V) << FormatFloat(V);
    }
    // The added ".0" is that mark; without it the text would be the integer 100.
    EXPECT_EQ(FormatFloat(100), "100.0");
    EXPECT_EQ(FormatFloat(0.1), "0.1");
}

} // namespace
