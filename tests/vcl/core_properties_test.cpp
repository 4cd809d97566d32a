// SPDX-License-Identifier: MIT
// Published properties: stored order and defaults, and access by path as text.

#include "core_fixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace coretest;

namespace {

// The names stay in the order Properties() yields them, unsorted, so comparing two results checks
// the order as well as the contents.
std::vector<std::string> PropNames(const TClassInfo& Info) {
    std::vector<std::string> Names;
    for (const TPropInfo* P : Info.Properties())
        Names.push_back(P->Name());
    return Names;
}

// A redeclared property takes over the base entry at its old index. It is not appended, so Visible
// and Count appear once each and the derived list equals the base list.
TEST(CoreProperties, BaseFirstAndRedeclaredPropertiesKeepTheirPlace) {
    const std::vector<std::string> Expected = {
        "Name",   "Tag",        "Align", "Active", "Count", "Level", "Mark",    "Ratio",  "Caption",
        "Styles", "ParentFont", "Font",  "Items",  "Glyph", "Buddy", "Visible", "OnPing", "OnValue"};
    EXPECT_EQ(PropNames(TCoreItem::StaticClass()), Expected);
    EXPECT_EQ(PropNames(TCoreDerived::StaticClass()), Expected);

    // The redeclared Visible uses its own accessors and default.
    TCoreDerived D(nullptr);
    // Set by text, Visible reaches the accessors of the derived class, so GetListVisible changes.
    // GetVisible still reads the separate base flag.
    SetPropText(&D, "Visible", "True");
    EXPECT_TRUE(D.GetListVisible());
    EXPECT_TRUE(D.GetVisible()); // the inherited flag is untouched
    TPropContext Ctx;
    // The lookup ignores case. True is stored and False is not, so the redeclared default is
    // False.
    EXPECT_TRUE(TCoreDerived::StaticClass().FindProperty("visible")->IsStored(&D, Ctx));
    D.SetListVisible(false);
    EXPECT_FALSE(TCoreDerived::StaticClass().FindProperty("Visible")->IsStored(&D, Ctx));
    EXPECT_FALSE(
        TCoreDerived::StaticClass().FindProperty("Count")->IsStored(&D, Ctx)); // 5 is its default now
    TCoreItem I(nullptr);
    // The same value, 5, is left out for TCoreDerived and stored for TCoreItem. The difference
    // comes from the declared default, not from the value.
    I.SetCount(5);
    EXPECT_TRUE(TCoreItem::StaticClass().FindProperty("Count")->IsStored(&I, Ctx)); // no default: always
}

// Change is value text in the form-file syntax, so strings carry their own quotes while
// identifiers, sets and numbers are bare.
struct TStoredCase {
    const char* Prop;
    bool StoredWhenNew;
    const char* Change;
};

TEST(CoreProperties, StoredDefaults) {
    // A row passes if a new item leaves the property out and the item stores it once Change is
    // applied. Each Change therefore has to differ from the default: for Styles even the empty set
    // counts as a change.
    const TStoredCase Cases[] = {
        {"Align", false, "taMiddle"}, // a value default
        {"Active", false, "False"},    {"Level", false, "2"},
        {"Mark", false, "'x'"},        {"Ratio", false, "0.5"}, // no default: a float when not 0
        {"Caption", false, "'x'"},                              // a string when not empty
        {"Styles", false, "[]"},                                // a set default other than empty
        {"Buddy", false, "Other"},                              // a reference when assigned
        {"OnPing", false, "ItemPing"},
    };
    // The form owns the items, and two rows need it: Buddy finds Other among its components, and
    // OnPing finds ItemPing among its published methods.
    TCoreForm Form(nullptr);
    auto* Other = new TCoreItem(&Form);
    Other->SetName("Other");
    for (const auto& C : Cases) {
        auto* Item = new TCoreItem(&Form);
        TPropContext Ctx;
        Ctx.Root = &Form;
        const TPropInfo* P = TCoreItem::StaticClass().FindProperty(C.Prop);
        // An assertion rather than an expectation, since P is dereferenced on the next lines.
        ASSERT_NE(P, nullptr) << C.Prop;
        EXPECT_EQ(P->IsStored(Item, Ctx), C.StoredWhenNew) << C.Prop;
        // SetPropText receives no context, so the names in Change are resolved through the form
        // that owns the item.
        SetPropText(Item, C.Prop, C.Change);
        EXPECT_TRUE(P->IsStored(Item, Ctx)) << C.Prop << " after " << C.Change;
        delete Item;
    }
    // A Stored condition: the font is not stored while the parent's font is used.
    TCoreItem Item(nullptr);
    TPropContext Ctx;
    const TPropInfo* Font = TCoreItem::StaticClass().FindProperty("Font");
    EXPECT_TRUE(Font->IsStored(&Item, Ctx));
    // The field is written directly and no setter runs, so the flag alone has to turn storing off.
    Item.FParentFont = true;
    EXPECT_FALSE(Font->IsStored(&Item, Ctx));
}

// Get differs from Set where reading back gives a normalized form instead of the text that was
// written.
struct TTextCase {
    const char* Path;
    const char* Set;
    const char* Get;
};

TEST(CoreProperties, SetAndGetAsTextForEveryKind) {
    // Several spellings are read, but one is written. $1F comes back as 31, 3 as 3.0, and #$41#66
    // as 'AB' because the codes are 65 and 66. Code 233 becomes the two UTF-8 bytes C3 A9. Sets
    // come back in declaration order, and binary data as upper-case hex without the blanks.
    const TTextCase Cases[] = {
        {"Align", "taRight", "taRight"},
        {"Align", "TAMIDDLE", "taMiddle"}, // names compare without regard to case
        {"Active", "false", "False"},
        {"Count", "-12", "-12"},
        {"Count", "$1F", "31"},
        {"Level", "255", "255"},
        {"Tag", "7", "7"},
        {"Mark", "'x'", "'x'"},
        {"Mark", "#9", "#9"},
        {"Ratio", "0.1", "0.1"},
        {"Ratio", "3", "3.0"},
        {"Ratio", "-1.5e-7", "-1.5e-07"},
        {"Caption", "'it''s'#13#10'x'", "'it''s'#13#10'x'"},
        {"Caption", "'a' + 'b'", "'ab'"},
        {"Caption", "#$41#66", "'AB'"},
        {"Caption", "'h\xC3\xA9llo'", "'h\xC3\xA9llo'"},
        {"Caption", "#233", "'\xC3\xA9'"},
        {"Styles", "[tsUnder, tsBold]", "[tsBold, tsUnder]"},
        {"Styles", "[]", "[]"},
        {"Font.Name", "'Arial'", "'Arial'"},
        {"Font.Style", "[tsItalic]", "[tsItalic]"},
        {"Items", "('one' 'two' '')", "('one' 'two' '')"},
        {"Items.Strings", "('x')", "('x')"},
        {"Glyph.Data", "{0A0b FF}", "{0A0BFF}"},
        {"Name", "'Renamed'", "'Renamed'"},
    };
    for (const auto& C : Cases) {
        // A new item for each row keeps one row's value from showing up in the next. It has no
        // owner, so rows that need names from a form belong in the tests below.
        TCoreItem Item(nullptr);
        SetPropText(&Item, C.Path, C.Set);
        EXPECT_EQ(GetPropText(&Item, C.Path), C.Get) << C.Path << " = " << C.Set;
    }
}

// Message is the complete exception text and is compared exactly, so rewording a message means
// changing its row.
struct TErrorCase {
    const char* Path;
    const char* Set;
    const char* Message;
};

TEST(CoreProperties, BadValuesAreRefusedWithWhatWasExpected) {
    // The number rows sit just past the limits: Level takes 255 but refuses 256 and -1, and
    // 2147483648 is one more than the largest 32-bit integer. Messages about a value give what was
    // expected and then what was found, while path errors name the class or sub-object where the
    // walk stopped.
    const TErrorCase Cases[] = {
        {"Align", "taNowhere", "expected TCoreAlign (taLeft, taRight, taMiddle), found identifier taNowhere"},
        {"Active", "1", "expected Boolean (True or False), found integer 1"},
        {"Level", "256", "expected Byte (0..255), found integer 256"},
        {"Level", "-1", "expected Byte (0..255), found integer -1"},
        {"Count", "'x'", "expected Integer (-2147483648..2147483647), found string 'x'"},
        {"Count", "2147483648", "expected Integer (-2147483648..2147483647), found integer 2147483648"},
        {"Mark", "'ab'", "expected one character with a code up to 255, found string 'ab'"},
        {"Mark", "#256", "expected one character with a code up to 255, found string '\xC4\x80'"},
        {"Styles", "[tsBold, tsWide]",
         "expected a set of TCoreStyle (tsBold, tsItalic, tsUnder), found identifier tsWide"},
        {"Styles", "tsBold",
         "expected a set of TCoreStyle (tsBold, tsItalic, tsUnder), found identifier tsBold"},
        {"Ratio", "abc", "expected a number, found identifier abc"},
        {"Caption", "12", "expected a string, found integer 12"},
        {"Items", "('a' 3)", "expected a string in the list, found integer 3"},
        {"Font", "'Arial'", "expected sub-properties (Font.Name = value), found string 'Arial'"},
        {"Glyph.Data", "'x'", "expected binary data, found string 'x'"},
        {"NoSuch", "1", "TCoreItem has no property NoSuch"},
        {"Font.NoSuch", "1", "Font has no property NoSuch"},
        {"Caption.X", "1", "Caption of TCoreItem has no properties of its own"},
        {"Buddy", "Missing", "expected the name of a component, found identifier Missing"},
        {"Buddy", "'Item2'", "expected a component name, found string 'Item2'"},
        {"Buddy", "Form", "Buddy cannot refer to Form: a TCoreForm is not a TCoreItem"},
        {"OnPing", "NoMethod", "expected a published method of TCoreForm, found identifier NoMethod"},
        {"OnPing", "ItemValue", "method ItemValue does not have the parameters of OnPing"},
        {"OnPing", "12", "expected a method name, found integer 12"},
    };
    for (const auto& C : Cases) {
        TCoreForm Form(nullptr);
        // With this name the row "Buddy = Form" finds an existing component, so it is refused for
        // its class and not as an unknown name.
        Form.SetName("Form");
        auto* Item = new TCoreItem(&Form);
        try {
            SetPropText(Item, C.Path, C.Set);
            // Reached only when the assignment did not throw. Without it an accepted bad value
            // would pass unnoticed.
            ADD_FAILURE() << C.Path << " = " << C.Set << " was accepted";
        } catch (const EPropertyError& E) {
            EXPECT_EQ(std::string(E.what()), C.Message) << C.Path << " = " << C.Set;
        }
    }
}

// Text that cannot be parsed raises EReadError with a position, whereas well-formed text that does
// not suit the property raises EPropertyError.
TEST(CoreProperties, MalformedValueTextIsAReadError) {
    TCoreItem Item(nullptr);
    try {
        SetPropText(&Item, "Caption", "'open");
        ADD_FAILURE();
    } catch (const EReadError& E) {
        // The position 1:1 is where the string opens, not where the text runs out.
        EXPECT_STREQ(E.what(), "<value>:1:1: expected a closing quote for the string, found end of line");
    }
    // One value has to use up the whole text, so the 2 left over after a valid 1 is an error.
    EXPECT_THROW(SetPropText(&Item, "Count", "1 2"), EReadError);
}

TEST(CoreProperties, ReferencesAndEventsByNameThroughTheRoot) {
    TCoreForm Form(nullptr);
    Form.SetName("Form");
    auto* Item1 = new TCoreItem(&Form);
    Item1->SetName("Item1");
    auto* Item2 = new TCoreItem(&Form);
    Item2->SetName("Item2");

    // A reference is written as a bare component name. Both items belong to the form, and that is
    // where Item2 is looked up.
    SetPropText(Item1, "Buddy", "Item2");
    EXPECT_EQ(Item1->GetBuddy(), Item2);
    EXPECT_EQ(GetPropText(Item1, "Buddy"), "Item2");

    SetPropText(Item1, "OnPing", "ItemPing");
    EXPECT_EQ(GetPropText(Item1, "OnPing"), "ItemPing");
    // Calling the event shows that the name was bound to the method of this very form: its Pinged
    // list receives the sender.
    Item1->OnPing(Item1);
    EXPECT_EQ(Form.Pinged, (std::vector<TObject*>{Item1}));

    SetPropText(Item1, "OnValue", "itemvalue");
    // V starts at 0, so the 42 can only have come from the bound method, through its reference
    // parameter. The method was found although its name was given in lower case.
    int V = 0;
    Item1->OnValue(Item1, V);
    EXPECT_EQ(V, 42);

    // A lambda has no published name to write, so reading the event gives a fixed marker instead
    // of a method name.
    Item1->OnPing = [](TObject*) {};
    EXPECT_EQ(GetPropText(Item1, "OnPing"), "'(code)'");
    SetPropText(Item1, "OnPing", "nil");
    EXPECT_FALSE(Item1->OnPing);
    EXPECT_EQ(GetPropText(Item1, "OnPing"), "nil");

    SetPropText(Item1, "Buddy", "nil");
    EXPECT_EQ(GetPropText(Item1, "Buddy"), "nil");
}

// Each step of a path is looked up in the object reached so far: Item1 through a field, Font and
// Buddy through properties, Item2 through the owned components.
TEST(CoreProperties, PathsWalkSubObjectsFieldsReferencesAndOwnedComponents) {
    TCoreForm Form(nullptr);
    auto* Item1 = new TCoreItem(&Form);
    Item1->SetName("Item1"); // also the published field Item1
    auto* Item2 = new TCoreItem(&Form);
    Item2->SetName("Item2"); // no field: found among the components
    Item1->SetBuddy(Item2);

    SetPropText(&Form, "Item1.Font.Name", "'Arial'");
    EXPECT_EQ(Item1->GetFont()->GetName(), "Arial");
    SetPropText(&Form, "Item2.Caption", "'two'");
    // The caption was set by way of Item2 and is read by way of Item1.Buddy, so both paths have to
    // end at the same object.
    EXPECT_EQ(GetPropText(&Form, "Item1.Buddy.Caption"), "'two'");
    EXPECT_EQ(GetPropText(&Form, "ITEM1.font.name"), "'Arial'");

    try {
        GetPropText(&Form, "Item3.Caption");
        ADD_FAILURE();
    } catch (const EPropertyError& E) {
        EXPECT_STREQ(E.what(), "TCoreForm has no property, field or component Item3");
    }
    Item1->SetBuddy(nullptr);
    try {
        // A nil in the middle of a path is an error, and the message gives the path up to the nil.
        GetPropText(&Form, "Item1.Buddy.Caption");
        ADD_FAILURE();
    } catch (const EPropertyError& E) {
        EXPECT_STREQ(E.what(), "Item1.Buddy is nil");
    }
    // Two dots in a row leave an empty step, which is refused rather than skipped.
    EXPECT_THROW(GetPropText(&Form, "Item1..Caption"), EPropertyError);
}

TEST(CoreProperties, EnumerationAndSetNames) {
    EXPECT_EQ(EnumName(taMiddle), "taMiddle");
    EXPECT_EQ(EnumValue<TCoreAlign>("taright"), taRight);
    // EnumValue returns an optional, so an unknown name gives no value instead of an exception.
    EXPECT_FALSE(EnumValue<TCoreAlign>("nope").has_value());
    EXPECT_EQ(EnumInfoOf<TCoreStyle>().Count(), 3);
    // With three names the valid ordinals are 0 to 2. Ordinal 3 is the first one outside and gives
    // an empty name without throwing.
    EXPECT_EQ(EnumInfoOf<TCoreStyle>().Name(3), "");
    TCoreStyles S{tsBold, tsUnder};
    EXPECT_TRUE(S.Contains(tsUnder));
    EXPECT_FALSE(S.Contains(tsItalic));
    // Minus is set difference and <= is the subset test: taking tsBold from {tsBold, tsUnder}
    // leaves {tsUnder}.
    EXPECT_EQ(S - TCoreStyles{tsBold}, TCoreStyles{tsUnder});
    EXPECT_TRUE(TCoreStyles{tsBold} <= S);
}

} // namespace
