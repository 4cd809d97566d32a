// SPDX-License-Identifier: MIT
// TFontComboBox97 with faces injected through the font source: the list built
// at window creation (entries per character set, the mark, TrueType only),
// rebuilding, the mark stripped from picks and typing with OnFontChange, the
// handlers it takes over, the drawing of entries pixel by pixel, and stored
// forms.
#include "plusedit_fixture.h"

#include "components/FontComboBox97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "win/Fonts.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

// Each set bit of CodePages yields one list entry: 0x7 gives three, 0xFF eight, and the default 1
// a single one. Zero still gives one entry, as the Marlett row below expects.
win::TFontFaceInfo FaceOf(const std::string& Family, win::DWORD Type, win::DWORD CodePages = 1) {
    win::TFontFaceInfo F;
    F.Family = Family;
    F.FontType = Type;
    F.CodePageRange1 = CodePages;
    return F;
}

constexpr win::DWORD Raster = win::RASTER_FONTTYPE;
constexpr win::DWORD TrueType = win::TRUETYPE_FONTTYPE;

// Two TrueType faces and one raster face, enough for picking.
std::vector<win::TFontFaceInfo> SmallSet() {
    // Given out of order on purpose for the sorted list: it comes out as "Arial*", "Courier New*",
    // "System", so indexes 0 and 1 are marked and 2 is not. Several tests pick by these numbers.
    return {FaceOf("System", Raster), FaceOf("Arial", TrueType), FaceOf("Courier New", TrueType)};
}

std::vector<std::string> Texts(TStrings* S) {
    return S->ToVector();
}

std::vector<std::string> Repeat(const std::string& S, int N) {
    return std::vector<std::string>(static_cast<std::size_t>(N), S);
}

// Shared by the picking, typing, re-creation and stored-form tests. An injected font source has to
// be in place before the picker gets its window, because the list is read from it at that moment.
class FontComboTest : public EditFixture {
protected:
    // Leaves the picker without a window, so a test can still set properties or handlers that
    // window creation is expected to act on or replace.
    TFontComboBox97* AddPicker() {
        auto* P = Add<TFontComboBox97>(20, 20, 200, 19);
        P->SetName("Picker");
        return P;
    }
    // A picker on the shown form whose OnFontChange records the text it sees.
    TFontComboBox97* ShownPicker() {
        // OnFontChange is assigned after the form is shown, so nothing raised while the window is
        // set up gets into Seen. The text is read inside the handler, which shows whether the mark
        // was already gone when the application was told.
        auto* P = AddPicker();
        ShowForm();
        P->OnFontChange = [this, P](TObject* Sender) {
            EXPECT_EQ(Sender, P);
            Seen.push_back(P->GetText());
        };
        return P;
    }
    // Over a row of the open list first (the list takes the pointer's
    // entry), then a click there.
    static void ClickRow(TFontComboBox97* P, int Index) {
        // Rows are 14 pixels high, the item height the picker forces, and 7 is the middle of a
        // row: index 2 gives y = 35. If that height changes, this arithmetic has to follow.
        win::POINT Pt{20, Index * 14 + 7};
        win::ClientToScreen(P->List->GetHandle(), &Pt);
        win::headless::MovePointer(Pt.x, Pt.y);
        win::headless::Click(Pt.x, Pt.y);
    }

    // Grows in the order of the OnFontChange calls. Tests clear it after their preparation, since
    // writing the text or the index there is recorded as well.
    std::vector<std::string> Seen;
};

} // namespace

// The list, the sorting, the owner-draw style and the handlers belong to window creation, so
// before it the control still shows its plain defaults even though a source with three faces is
// ready.
TEST_F(FontComboTest, ConstructionBuildsNothing) {
    win::TScopedFontSource Source(SmallSet());
    auto* P = AddPicker();
    EXPECT_FALSE(P->HandleAllocated());
    EXPECT_EQ(P->GetItems()->GetCount(), 0);
    EXPECT_FALSE(P->GetTrueTypeFontsOnly());
    EXPECT_FALSE(P->OnChange);
    EXPECT_FALSE(P->OnDrawItem);
    EXPECT_FALSE(P->OnFontChange);
    EXPECT_FALSE(P->GetSorted());
    EXPECT_EQ(P->GetStyle(), csDropDown);
}

TEST_F(FontComboTest, WindowCreationSetsUpAndBuilds) {
    win::TScopedFontSource Source(SmallSet());
    auto* P = AddPicker();
    int AppChanges = 0, AppDraws = 0;
    P->OnChange = [&](TObject*) { ++AppChanges; };
    P->OnDrawItem = [&](TWinControl*, int, TRect, TOwnerDrawState) { ++AppDraws; };
    // A height other than 14, so that the check below proves window creation overwrites what was
    // set before.
    P->SetItemHeight(20);
    ShowForm();
    ASSERT_TRUE(P->HandleAllocated());
    EXPECT_TRUE(P->GetSorted());
    EXPECT_EQ(P->GetStyle(), csOwnerDrawFixed);
    EXPECT_EQ(P->GetItemHeight(), 14);
    EXPECT_EQ(P->List->GetStyle(), lbOwnerDrawFixed);
    EXPECT_TRUE(P->GetEditorEnabled());
    EXPECT_EQ(P->GetKeyboardFilter(), kfNone);
    EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Arial*", "Courier New*", "System"}));

    // The handlers assigned before the window were replaced: only
    // OnFontChange reaches the application.
    int FontChanges = 0;
    P->OnFontChange = [&](TObject*) { ++FontChanges; };
    // This write accounts for the one expected font change: "Courier" has no trailing mark, so
    // nothing is stripped and no second run follows. Opening the list afterwards must add none and
    // must leave the text alone.
    P->SetText("Courier");
    // Opening the list makes it paint its entries, which is when a surviving application
    // OnDrawItem would be counted.
    P->BtnClick(P);
    win::PumpMessages();
    EXPECT_EQ(AppChanges, 0);
    EXPECT_EQ(AppDraws, 0);
    EXPECT_EQ(FontChanges, 1);
    EXPECT_EQ(P->GetText(), "Courier");
}

TEST_F(FontComboTest, EntriesFromTheEnumeration) {
    // 32 bytes: the whole face-name field.
    const std::string Long = "Thirty Two Characters Long Face!";
    // Guards the literal: with another length, the row that uses it would no longer test a name
    // that fills the field.
    ASSERT_EQ(Long.size(), 32u);
    struct Row {
        const char* Name;
        std::vector<win::TFontFaceInfo> Faces;
        std::vector<std::string> All;
        std::vector<std::string> TrueTypeOnly;
    };
    // The mark takes part in the sorting. "Arial Black*" comes before "Arial*" because at the
    // sixth character a blank sorts ahead of the star, while the unmarked "Courier" is a true
    // prefix of "Courier New*" and so comes first.
    const std::vector<Row> Rows = {
        {"a face in eight character sets gives eight entries",
         {FaceOf("Tahoma", TrueType, 0xFF)},
         Repeat("Tahoma*", 8),
         Repeat("Tahoma*", 8)},
        {"three character sets of a raster face, unmarked",
         {FaceOf("Small Fonts", Raster, 0x7)},
         Repeat("Small Fonts", 3),
         {}},
        {"type 6 is not TrueType: no mark, and left out",
         {FaceOf("Odd Device", win::DEVICE_FONTTYPE | TrueType)},
         {"Odd Device"},
         {}},
        {"a 32-character TrueType name gives 33 characters",
         {FaceOf(Long, TrueType)},
         {Long + "*"},
         {Long + "*"}},
        {"a symbol face without code pages, once",
         {FaceOf("Marlett", TrueType, 0)},
         {"Marlett*"},
         {"Marlett*"}},
        {"sorted without case, a blank before the mark, a prefix first",
         {FaceOf("MS Outlook", TrueType), FaceOf("Monotype Sorts", TrueType), FaceOf("Arial", TrueType),
          FaceOf("Arial Narrow", TrueType), FaceOf("Arial Black", TrueType), FaceOf("Lucida Sans", TrueType),
          FaceOf("Lucida Sans Unicode", TrueType), FaceOf("Courier New", TrueType),
          FaceOf("Courier", Raster)},
         {"Arial Black*", "Arial Narrow*", "Arial*", "Courier", "Courier New*", "Lucida Sans Unicode*",
          "Lucida Sans*", "Monotype Sorts*", "MS Outlook*"},
         {"Arial Black*", "Arial Narrow*", "Arial*", "Courier New*", "Lucida Sans Unicode*", "Lucida Sans*",
          "Monotype Sorts*", "MS Outlook*"}},
        {"no faces, no entries", {}, {}, {}},
    };
    for (const Row& R : Rows) {
        for (bool Only : {false, true}) {
            SCOPED_TRACE(std::string(R.Name) + (Only ? ", TrueType only" : ""));
            // Source is declared inside the loop, so each pass injects its own faces, and it stays
            // alive until after the picker is deleted at the end of the pass.
            win::TScopedFontSource Source(R.Faces);
            auto* P = AddPicker();
            // Set before the window exists, so the first build already has to honour the flag;
            // switching it on a live window is tested separately below.
            P->SetTrueTypeFontsOnly(Only);
            ShowForm();
            EXPECT_EQ(Texts(P->GetItems()), Only ? R.TrueTypeOnly : R.All);
            // The same form serves every pass, so the picker is removed before the next one is
            // added under the same name.
            delete P;
        }
    }
}

// The hand-added entry serves as a probe: it survives as long as the list is left alone and
// disappears with a rebuild, because a rebuild takes its entries from the font source.
TEST_F(FontComboTest, TrueTypeOnlyRebuildsOnAChangeOnly) {
    win::TScopedFontSource Source(SmallSet());
    auto* P = ShownPicker();
    P->GetItems()->Add("Added");
    P->SetText("Kept");
    // "Added" sorts to index 0, so this selects it and replaces the text "Kept" with "Added". That
    // is the text expected to outlive the rebuild below.
    P->SetItemIndex(0);
    // The current value again: no rebuild, the added entry stays.
    P->SetTrueTypeFontsOnly(false);
    EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Added", "Arial*", "Courier New*", "System"}));
    EXPECT_EQ(P->GetItemIndex(), 0);

    Seen.clear();
    P->SetTrueTypeFontsOnly(true);
    EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Arial*", "Courier New*"}));
    // A rebuild leaves the text and no selection.
    EXPECT_EQ(P->GetText(), "Added");
    EXPECT_EQ(P->GetItemIndex(), -1);
    // Rebuilding is silent: the text did not change, so the application hears nothing, even though
    // the selection was lost.
    EXPECT_TRUE(Seen.empty());
    P->SetTrueTypeFontsOnly(false);
    EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Arial*", "Courier New*", "System"}));
}

TEST_F(FontComboTest, PickingStripsTheMarkAndRaisesOnFontChange) {
    struct Row {
        const char* Name;
        const char* Before; // the text before the pick
        int Pick;           // in "Arial*", "Courier New*", "System"
        std::vector<std::string> Seen;
    };
    // A marked pick first puts "Arial*" in the text. The change handler writes back "Arial", and
    // that write runs the handler again, which reports "Arial"; then the outer run reports it too.
    // This happens even when "Arial" was shown before, since the text passes through "Arial*".
    // Picking "System" over "System" changes nothing, so nothing is reported.
    const std::vector<Row> Rows = {
        {"a TrueType entry: twice, bare", "Courier", 0, {"Arial", "Arial"}},
        {"a TrueType entry already shown: twice all the same", "Arial", 0, {"Arial", "Arial"}},
        {"an unmarked entry: once", "Courier", 2, {"System"}},
        {"an unmarked entry already shown: not at all", "System", 2, {}},
    };
    // The three ways must give the same reports, so each row is run through setting the index, the
    // keyboard and the open list.
    enum TWay { ByIndex, ByKey, ByClick };
    for (const Row& R : Rows) {
        for (TWay Way : {ByIndex, ByKey, ByClick}) {
            SCOPED_TRACE(std::string(R.Name) + (Way == ByIndex ? ", ItemIndex"
                                                : Way == ByKey ? ", key"
                                                               : ", click"));
            win::TScopedFontSource Source(SmallSet());
            auto* P = ShownPicker();
            P->SetFocus();
            // Down moves one entry on, so the key starts from the entry before the pick: index 1
            // for pick 2, and -1 for pick 0.
            if (Way == ByKey) P->SetItemIndex(R.Pick - 1); // Down selects the pick; -1 is no selection
            // Comes after the index is set, because setting the index writes the entry into the
            // text. The index has to survive this write, or Down would land elsewhere.
            P->SetText(R.Before);
            Seen.clear();
            switch (Way) {
            case ByIndex: P->SetItemIndex(R.Pick); break;
            case ByKey: Press(win::VK_DOWN); break;
            case ByClick:
                P->BtnClick(P);
                win::PumpMessages();
                // The messages are pumped before this click so that the list is open and its rows
                // can be hit. The click is also expected to close it.
                ClickRow(P, R.Pick);
                EXPECT_FALSE(P->List->GetVisible());
                break;
            }
            // The index stays on the picked entry although the stripped text "Arial" no longer
            // equals the entry "Arial*".
            EXPECT_EQ(P->GetItemIndex(), R.Pick);
            EXPECT_EQ(Seen, R.Seen);
            EXPECT_EQ(P->GetText(), R.Pick == 2 ? "System" : "Arial");
            delete P;
        }
    }
}

// Stripping goes by the trailing star alone and not by where the entry came from: "My Own*"
// matches no injected face, yet it is treated like a TrueType entry.
TEST_F(FontComboTest, AnAddedMarkedEntryLosesItsMarkWhenPicked) {
    win::TScopedFontSource Source(SmallSet());
    auto* P = ShownPicker();
    P->GetItems()->Add("My Own*");
    ASSERT_EQ(P->GetItems()->IndexOf("My Own*"), 2);
    P->SetItemIndex(2);
    EXPECT_EQ(Seen, (std::vector<std::string>{"My Own", "My Own"}));
}

TEST_F(FontComboTest, TypingStripsATrailingMark) {
    win::TScopedFontSource Source(SmallSet());
    auto* P = ShownPicker();
    P->SetText("");
    P->SetFocus();
    Seen.clear();
    // Three keystrokes give four reports: "A", "Ar", and then two for the star, whose "Ar*" is cut
    // back to "Ar" before either of them is raised.
    Type("Ar*");
    EXPECT_EQ(P->GetText(), "Ar");
    // The star's keystroke: the nested run and the outer run.
    EXPECT_EQ(Seen, (std::vector<std::string>{"A", "Ar", "Ar", "Ar"}));
    // A mark inside the text stays; only a trailing one goes.
    Press(win::VK_HOME);
    // Typed at the front, the star gives "*Ar", which ends in "r", so the handler leaves it alone.
    Type("*");
    EXPECT_EQ(P->GetText(), "*Ar");
    // An empty text passes unchanged and is still reported.
    Seen.clear();
    P->SetText("");
    EXPECT_EQ(Seen, (std::vector<std::string>{""}));
}

TEST_F(FontComboTest, ReCreationSetsUpAndRebuildsAgain) {
    win::TScopedFontSource Source(SmallSet());
    auto* P = ShownPicker();
    P->GetItems()->Add("Added");
    int AppChanges = 0;
    // Once the window exists, this assignment displaces the picker's own change handler. Making
    // the window again has to take the event back, together with the style and sorting undone
    // next.
    P->OnChange = [&](TObject*) { ++AppChanges; };
    P->SetStyle(csDropDown);
    P->SetSorted(false);
    // A change that makes the window again.
    P->SetAlignment(taCenter);
    ASSERT_TRUE(P->HandleAllocated());
    EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Arial*", "Courier New*", "System"}));
    EXPECT_EQ(P->GetStyle(), csOwnerDrawFixed);
    EXPECT_TRUE(P->GetSorted());
    Seen.clear();
    // A marked text tests the handler directly: only if the picker's own is back in force is the
    // star removed and the change reported twice.
    P->SetText("Arial*");
    EXPECT_EQ(AppChanges, 0);
    EXPECT_EQ(Seen, (std::vector<std::string>{"Arial", "Arial"}));
}

TEST_F(FontComboTest, ThisMachinesFontsOncePerCharacterSet) {
    // No injected source: fontconfig's faces. DejaVu Sans is a build
    // dependency; its reports under its own name give the count to expect.
    win::LOGFONT Query;
    win::SetFaceNameField(Query.lfFaceName, "DejaVu Sans");
    int Reports = 0;
    // A lambda without captures converts to the plain callback pointer this call needs, so the
    // counter travels through the LPARAM instead. Returning 1 keeps the enumeration going; 0 would
    // end it after the first report.
    win::EnumFontFamiliesEx(
        nullptr, &Query,
        [](const win::ENUMLOGFONTEX*, const win::NEWTEXTMETRICEX*, win::DWORD Type, win::LPARAM Data) {
            EXPECT_EQ(Type, win::TRUETYPE_FONTTYPE);
            ++*reinterpret_cast<int*>(Data);
            return 1;
        },
        reinterpret_cast<win::LPARAM>(&Reports), 0);
    if (Reports == 0) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto* P = AddPicker();
    ShowForm();
    const std::vector<std::string> Entries = Texts(P->GetItems());
    // The expected count is taken from the enumeration itself and not written as a number, because
    // the character sets reported depend on the installed font.
    EXPECT_EQ(std::count(Entries.begin(), Entries.end(), "DejaVu Sans*"), Reports);
    // The comparison must be strict. A face listed several times gives neighbours that compare
    // equal, and is_sorted accepts those only if equal strings do not count as less.
    EXPECT_TRUE(
        std::is_sorted(Entries.begin(), Entries.end(), [](const std::string& A, const std::string& B) {
            return CompareListStrings(A, B) < 0;
        }));
}

// ---- Drawing ------------------------------------------------------------------------

namespace {

constexpr win::COLORREF Highlight = win::RGB(0, 0, 128);
constexpr win::COLORREF Grey = win::RGB(128, 128, 128);
constexpr win::COLORREF Black = win::RGB(0, 0, 0);

// Flips all 24 colour bits, as a focus rectangle does: RGB(0, 0, 128) becomes RGB(255, 255, 127).
// Doing it twice gives the first colour back, so two rectangles over each other would vanish.
win::COLORREF Inverted(win::COLORREF C) {
    return C ^ 0xFFFFFF;
}

// Adds an open, painted list to the picker fixture, so that tests can draw into the list or let it
// paint and then read single pixels back.
class FontComboDrawTest : public FontComboTest {
protected:
    // An open list of two entries, a marked and an unmarked one.
    void SetUp() override {
        FontComboTest::SetUp();
        // Held in a member because the source must outlive SetUp, and created before ShownPicker
        // because the list is built when the form is shown.
        FSource = std::make_unique<win::TScopedFontSource>(
            std::vector<win::TFontFaceInfo>{FaceOf("Arial", TrueType), FaceOf("System", Raster)});
        Picker = ShownPicker();
        Picker->BtnClick(Picker);
        win::PumpMessages();
        List = Picker->List;
        ASSERT_TRUE(List->GetVisible());
        // The client width leaves out the list's border, so Width - 1 is the last column an entry
        // can reach and the right edge of its focus rectangle.
        Width = List->GetClientRect().right;
    }
    void TearDown() override {
        FSource.reset();
        FontComboTest::TearDown();
    }
    // Reads in the list's client coordinates, where row 0 is the top of the first visible entry. A
    // fresh DC is taken and released for each pixel.
    win::COLORREF At(int X, int Y) {
        win::HDC DC = win::GetDC(List->GetHandle());
        const win::COLORREF C = win::GetPixel(DC, X, Y);
        win::ReleaseDC(List->GetHandle(), DC);
        return C;
    }

    std::unique_ptr<win::TScopedFontSource> FSource;
    TFontComboBox97* Picker = nullptr;
    TListBox* List = nullptr;
    int Width = 0;
};

} // namespace

TEST_F(FontComboDrawTest, EntriesByState) {
    // OwnFocusRect is true only for a selection that is neither focused nor grayed. With odFocused
    // the list draws the rectangle itself, and a second one from the picker would invert the same
    // pixels back.
    struct Row {
        const char* Name;
        TOwnerDrawState State;
        bool OwnFocusRect;
    };
    const std::vector<Row> Rows = {
        {"selected only: the picker draws the focus rectangle", {odSelected}, true},
        {"selected and focused: the list's rectangle, not the picker's", {odSelected, odFocused}, false},
        {"selected and grayed: none", {odSelected, odGrayed}, false},
        {"not selected: none", {}, false},
    };
    for (const Row& R : Rows) {
        for (int Index : {0, 1}) {
            SCOPED_TRACE(std::string(R.Name) + (Index == 0 ? ", marked entry" : ", unmarked entry"));
            const bool Selected = R.State.Contains(odSelected);
            const win::COLORREF Ground = Selected ? Highlight : win::RGB(255, 255, 255);
            // The second row, so that every offset counts from the entry's top.
            const TRect Rect{0, 14, Width, 28};
            // Repaints the whole list so that the sign, text or inverted pixels of the previous
            // pass cannot satisfy or spoil the checks of this one.
            win::InvalidateRect(List->GetHandle(), nullptr, win::TRUE);
            win::PumpMessages();
            // The list prepares the canvas so before the call.
            TCanvas* Canvas = static_cast<TCustomListBox*>(List)->GetCanvas();
            Canvas->GetBrush()->SetColor(Selected ? clHighlight : clWindow);
            // Calling the handler directly lets the test choose the state set and draw either
            // entry in the second row, whichever row the list itself would give it.
            Picker->OnDrawItem(List, Index, Rect, R.State);
            // Lets go of the canvas's device context before the pixels are read through another
            // one.
            dynamic_cast<TControlCanvas*>(Canvas)->FreeHandle();

            // The focus rectangle: every other pixel of the frame inverted.
            EXPECT_EQ(At(0, 14), R.OwnFocusRect ? Inverted(Ground) : Ground);
            EXPECT_EQ(At(1, 14), Ground);
            EXPECT_EQ(At(0, 27), Ground);
            EXPECT_EQ(At(0, 26), R.OwnFocusRect ? Inverted(Ground) : Ground);
            // The inverted pixels are those whose column and row add up to an even number: (0, 14)
            // and (0, 26) are, (1, 14) and (0, 27) are not. The row on the right edge is chosen to
            // match: a last column of 199 is odd, so row 15 makes 214.
            const int RightY = (Width - 1) % 2 == 0 ? 16 : 15;
            EXPECT_EQ(At(Width - 1, RightY), R.OwnFocusRect ? Inverted(Ground) : Ground);
            if (Index == 0) {
                // The 12 x 12 sign stretched into 13 x 13 at (2, 2) of the entry.
                EXPECT_EQ(At(2, 16), Grey) << "top-left of the grey bar";
                // Eight of twelve columns stretched to thirteen come to about 8.7, so the bar
                // fills offsets 0 to 8 and offset 9 is the first one past it.
                EXPECT_EQ(At(2 + 8, 16), Grey) << "the bar's eight columns take nine";
                EXPECT_EQ(At(2 + 9, 16), Ground) << "the white takes the entry's background";
                EXPECT_EQ(At(2 + 12, 16 + 3), Black) << "the black bar reaches the 13th column";
                // Row 16 + 12 = 28 equals Rect's exclusive bottom, so the handler draws one row
                // past the entry and is not clipped to it.
                EXPECT_EQ(At(2 + 11, 16 + 12), Black) << "the black foot, one below the entry";
                EXPECT_EQ(At(2 + 12, 16 + 12), Ground);
            } else {
                // Covers rows 15 to 26 and columns 1 to 16, which leaves out the frame's own
                // pixels and stops where the text begins. ASSERT ends the test at the first stray
                // pixel instead of reporting up to 192 of them.
                for (int Y = 15; Y < 27; ++Y)
                    for (int X = 1; X < 17; ++X)
                        ASSERT_EQ(At(X, Y), Ground) << "no sign at " << X << "," << Y;
            }
            // Column 15 lies in the gap between the sign, whose last column is 14, and the text.
            EXPECT_EQ(At(15, 20), Ground) << "the text starts at 17";
        }
    }
}

TEST_F(FontComboDrawTest, AnOpenListShowsOneFocusRectangleOnTheSelection) {
    Picker->SetItemIndex(0);
    // Here the list paints by itself, with its own states and order, which the direct calls of the
    // previous test bypass.
    List->Invalidate();
    win::PumpMessages();
    // The selected row has the list's focus flag too: one rectangle, by the list.
    EXPECT_EQ(At(0, 0), Inverted(Highlight));
    EXPECT_EQ(At(1, 0), Highlight);
    EXPECT_EQ(At(2, 2), Grey);
    EXPECT_EQ(At(2 + 9, 2), Highlight);
    // The sign's last row falls on the next entry, which covers it.
    EXPECT_EQ(At(2 + 11, 14), win::RGB(255, 255, 255));
    EXPECT_EQ(At(0, 14), win::RGB(255, 255, 255));
    EXPECT_EQ(At(2, 16), win::RGB(255, 255, 255)) << "an unmarked entry has no sign";
}

// ---- Stored forms -------------------------------------------------------------------

TEST_F(FontComboTest, StoredItemsReplaceTheBuiltList) {
    win::TScopedFontSource Source(SmallSet());
    // The index is stored ahead of the items on purpose, which brings the window into being before
    // the entries are read. The doubled 'Mine*' checks that the sorted list keeps duplicates, and
    // Fresh, with no items stored, shows that the machine's list still appears beside it.
    const char* Description = R"(object Host: TForm
  Left = 10
  Top = 10
  ClientWidth = 300
  ClientHeight = 100
  object Stored: TFontComboBox97
    Left = 8
    Top = 8
    Width = 200
    Height = 19
    Text = 'Stored'
    BtnLayout = blGlyphLeft
    ItemIndex = -1
    Items.Strings = (
      'Zed*'
      'Mine*'
      'Mine*'
      'Plain')
    ItemHeight = 14
    Sorted = True
    Style = csOwnerDrawFixed
    TrueTypeFontsOnly = False
  end
  object Fresh: TFontComboBox97
    Left = 8
    Top = 40
    Width = 200
    Height = 19
    BtnLayout = blGlyphLeft
    ItemIndex = -1
  end
end
)";
    TForm Host(nullptr);
    ReadComponent(&Host, Description);
    auto* Stored = dynamic_cast<TFontComboBox97*>(Host.FindComponent("Stored"));
    auto* Fresh = dynamic_cast<TFontComboBox97*>(Host.FindComponent("Fresh"));
    ASSERT_TRUE(Stored && Fresh);
    // The window was made while the stored index was applied, so the list
    // built then gave way to the stored entries.
    EXPECT_TRUE(Stored->HandleAllocated());
    const std::vector<std::string> Want{"Mine*", "Mine*", "Plain", "Zed*"};
    EXPECT_EQ(Texts(Stored->GetItems()), Want);
    EXPECT_EQ(Stored->GetText(), "Stored");
    EXPECT_EQ(Stored->GetItemIndex(), -1);
    Host.Show();
    win::PumpMessages();
    // The same check as before Show: showing the form must not build the machine's list over the
    // stored entries.
    EXPECT_EQ(Texts(Stored->GetItems()), Want);
    EXPECT_EQ(Stored->GetStyle(), csOwnerDrawFixed);
    EXPECT_EQ(Texts(Fresh->GetItems()), (std::vector<std::string>{"Arial*", "Courier New*", "System"}));
    // The handlers of the window creation stay in force.
    Stored->SetItemIndex(0);
    EXPECT_EQ(Stored->GetText(), "Mine");
}

// However the description reaches the items, and whatever comes before or
// after them, the stored entries are what the list holds once shown.
TEST_F(FontComboTest, StoredItemsWinInAnyOrder) {
    struct TRow {
        const char* Name;
        const char* Lines;
    };
    // In the row with the flag last, switching it would rebuild a live list from the fonts. The
    // stored entries must win there too, and "Plain" stays although it has no mark, so the flag
    // does not filter stored entries.
    const TRow Rows[] = {
        {"strings without an index", "Items.Strings = ('Zed*' 'Mine*' 'Plain')"},
        {"strings before the index", "Items.Strings = ('Zed*' 'Mine*' 'Plain')\n    ItemIndex = -1"},
        {"the whole list", "Items = ('Zed*' 'Mine*' 'Plain')"},
        {"the flag after the strings",
         "Items.Strings = ('Zed*' 'Mine*' 'Plain')\n    TrueTypeFontsOnly = True"},
        {"the index before the strings", "ItemIndex = -1\n    Items.Strings = ('Zed*' 'Mine*' 'Plain')"},
    };
    win::TScopedFontSource Source(SmallSet());
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TForm Host(nullptr);
        ReadComponent(&Host, std::string("object Host: TForm\n  object Stored: TFontComboBox97\n    ") +
                                 Row.Lines + "\n  end\nend\n");
        auto* P = dynamic_cast<TFontComboBox97*>(Host.FindComponent("Stored"));
        ASSERT_NE(P, nullptr);
        Host.Show();
        win::PumpMessages();
        ASSERT_TRUE(P->HandleAllocated());
        EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Mine*", "Plain", "Zed*"}));
        // The window's set-up stands all the same.
        EXPECT_EQ(P->GetStyle(), csOwnerDrawFixed);
        P->SetItemIndex(0);
        EXPECT_EQ(P->GetText(), "Mine");
        // A window made anew builds the machine's list again.
        P->RecreateWnd();
        // Makes sure the new window exists before the items are read, since the rebuilding happens
        // when it is created.
        P->HandleNeeded();
        // The row that sets TrueTypeFontsOnly gets 2 entries, "Arial*" and "Courier New*"; the
        // others also get "System".
        EXPECT_EQ(P->GetItems()->GetCount(), P->GetTrueTypeFontsOnly() ? 2 : 3);
        EXPECT_EQ(P->GetItems()->IndexOf("Zed*"), -1);
    }
}

// The list of this machine's fonts is not the form's: a description keeps the
// entries only when it had them, or a program gave or changed them.
TEST_F(FontComboTest, OnlyAListTheFormWasGivenIsStored) {
    win::TScopedFontSource Source(SmallSet());
    // One full round trip: read, show, write. Showing matters, because it ensures that the
    // machine's list has been built and could have leaked into the written text.
    const auto saved = [](const std::string& Text) {
        TForm Host(nullptr);
        ReadComponent(&Host, Text);
        Host.Show();
        win::PumpMessages();
        return WriteComponent(&Host);
    };
    const std::string Bare = "object Host: TForm\n  object Picker: TFontComboBox97\n  end\nend\n";
    const std::string First = saved(Bare);
    // Searching for "Items" does not trip over a stored ItemIndex, whose fifth letter is a capital
    // I.
    EXPECT_EQ(First.find("Items"), std::string::npos) << First;
    // Storing must settle: reading the result back and writing it again may not add or drop
    // anything.
    EXPECT_EQ(saved(First), First);

    std::string Given = Bare;
    // The first "  end" in Bare closes the picker, so the strings land inside its block. They
    // equal the machine's list exactly, which shows that being given counts, not being different.
    Given.insert(Given.find("  end"),
                 "    Items.Strings = (\n      'Arial*'\n      'Courier New*'\n      'System')\n");
    const std::string Kept = saved(Given);
    EXPECT_NE(Kept.find("'Courier New*'"), std::string::npos) << Kept; // as given, though the machine's too
    EXPECT_EQ(saved(Kept), Kept);

    auto* P = AddPicker();
    ShowForm();
    EXPECT_EQ(WriteComponent(Form.get()).find("Items.Strings"), std::string::npos);
    // A change by the program turns the built list into one the form has to store, so the whole
    // list is written from here on.
    P->GetItems()->Add("Extra");
    EXPECT_NE(WriteComponent(Form.get()).find("'Extra'"), std::string::npos);
    P->RecreateWnd(); // the machine's list again
    P->HandleNeeded();
    EXPECT_EQ(WriteComponent(Form.get()).find("Items.Strings"), std::string::npos);
}

TEST_F(FontComboTest, StoredTrueTypeOnly) {
    win::TScopedFontSource Source(SmallSet());
    TForm Host(nullptr);
    // The index line comes before the flag, so the flag has to take effect on a list that may
    // already be built. The form is never shown, yet "System" must be gone once reading ends.
    ReadComponent(&Host, R"(object Host: TForm
  object Picker: TFontComboBox97
    BtnLayout = blGlyphLeft
    ItemIndex = -1
    TrueTypeFontsOnly = True
  end
end
)");
    auto* P = dynamic_cast<TFontComboBox97*>(Host.FindComponent("Picker"));
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(P->GetTrueTypeFontsOnly());
    EXPECT_EQ(Texts(P->GetItems()), (std::vector<std::string>{"Arial*", "Courier New*"}));
}
