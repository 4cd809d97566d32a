// SPDX-License-Identifier: MIT
// The opt-in behaviour of the font picker: entries previewed in their own
// faces, the recent faces above the sorted list, and their storing. Each
// default keeps the picker as it always was.
#include "plusedit_fixture.h"

#include "components/FontComboBox97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "win/Fonts.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

win::TFontFaceInfo TrueTypeFace(const std::string& Family) {
    win::TFontFaceInfo F;
    F.Family = Family;
    F.FontType = win::TRUETYPE_FONTTYPE;
    F.CodePageRange1 = 1;
    return F;
}

// Whether the machine draws Family in itself rather than in a stand-in.
bool MachineHas(const std::string& Family) {
    win::LOGFONT Log{};
    Log.lfHeight = -11;
    win::SetFaceNameField(Log.lfFaceName, Family);
    const win::HFONT Font = win::CreateFontIndirect(&Log);
    win::TFontMatch Match;
    const bool Has = win::GetFontMatch(Font, Match) && Match.Family == Family;
    win::DeleteObject(Font);
    return Has;
}

class FontComboOptionsTest : public EditFixture {
protected:
    // Faces of this machine's required fonts, and one it does not have.
    void SetUp() override {
        EditFixture::SetUp();
        Source = std::make_unique<win::TScopedFontSource>(std::vector<win::TFontFaceInfo>{
            TrueTypeFace("DejaVu Sans Mono"), TrueTypeFace("DejaVu Serif"), TrueTypeFace("No Such Face")});
        Picker = Add<TFontComboBox97>(20, 20, 200, 19);
        Picker->SetName("Picker");
    }
    void TearDown() override {
        Source.reset();
        EditFixture::TearDown();
    }
    void ShowAndDrop() {
        ShowForm();
        Picker->SetFocus();
        Picker->BtnClick(Picker);
        win::PumpMessages();
        ASSERT_TRUE(Picker->List->GetVisible());
    }
    void Close() {
        Press(win::VK_ESCAPE);
        ASSERT_FALSE(Picker->List->GetVisible());
    }
    // A digest of the pixels of a band of the list's window, border included.
    std::uint64_t WindowBand(int Top, int Height) {
        const win::HWND H = Picker->List->GetHandle();
        win::RECT W;
        win::GetWindowRect(H, &W);
        std::uint64_t Sum = 1469598103934665603ull;
        for (int Y = Top; Y < Top + Height; ++Y)
            for (int X = 0; X < W.right - W.left; ++X)
                Sum = (Sum ^ win::GetScreenPixel(W.left + X, W.top + Y)) * 1099511628211ull;
        return Sum;
    }
    // The same for an entry of the sorted list, in client rows.
    std::uint64_t Entry(int Index) {
        win::POINT Origin{0, 0};
        win::ClientToScreen(Picker->List->GetHandle(), &Origin);
        win::RECT W;
        win::GetWindowRect(Picker->List->GetHandle(), &W);
        return WindowBand(Origin.y - W.top + Index * 14, 14);
    }
    int ClientTop() {
        win::POINT Origin{0, 0};
        win::ClientToScreen(Picker->List->GetHandle(), &Origin);
        win::RECT W;
        win::GetWindowRect(Picker->List->GetHandle(), &W);
        return Origin.y - W.top;
    }
    void ClickListAt(int ScreenX, int ScreenY) {
        win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
        win::headless::MovePointer(ScreenX, ScreenY);
        win::headless::Click(ScreenX, ScreenY);
    }
    void ClickEntry(int Index) {
        win::POINT Pt{30, Index * 14 + 7};
        win::ClientToScreen(Picker->List->GetHandle(), &Pt);
        ClickListAt(Pt.x, Pt.y);
    }
    void ClickRecent(int Index) {
        win::RECT W;
        win::GetWindowRect(Picker->List->GetHandle(), &W);
        ClickListAt(W.left + 30, W.top + 1 + Index * 14 + 7);
    }

    std::unique_ptr<win::TScopedFontSource> Source;
    TFontComboBox97* Picker = nullptr;
};

TEST_F(FontComboOptionsTest, PreviewsDrawFacesTheMachineHasInThemselves) {
    ShowAndDrop();
    // Sorted: DejaVu Sans Mono*, DejaVu Serif*, No Such Face*.
    const std::vector<std::uint64_t> Plain = {Entry(0), Entry(1), Entry(2)};
    Picker->SetPreviewFonts(true);
    win::PumpMessages();
    EXPECT_NE(Entry(0), Plain[0]) << "drawn in its own face";
    EXPECT_NE(Entry(1), Plain[1]);
    EXPECT_EQ(Entry(2), Plain[2]) << "a face the machine lacks keeps the list's font";
    EXPECT_EQ(Picker->List->GetFont()->GetName(), Picker->GetFont()->GetName()) << "the list's font stays";
    Picker->SetPreviewFonts(false);
    win::PumpMessages();
    EXPECT_EQ(Entry(0), Plain[0]);
}

TEST_F(FontComboOptionsTest, APreviewInAFaceWithATallAscentStaysInItsRow) {
    // A math face's line ascent is several times its size: drawn from the
    // entry's top, its name would fall below the row, and its text cell
    // would reach over the rows around it.
    const char* const Tall = "DejaVu Math TeX Gyre";
    if (!MachineHas(Tall)) GTEST_SKIP() << Tall << " is not on this machine";
    Source.reset();
    Source = std::make_unique<win::TScopedFontSource>(
        std::vector<win::TFontFaceInfo>{TrueTypeFace(Tall), TrueTypeFace(Tall), TrueTypeFace("DejaVu Sans")});
    Picker->SetPreviewFonts(true);
    ShowAndDrop();
    win::POINT Origin{0, 0};
    win::ClientToScreen(Picker->List->GetHandle(), &Origin);
    const win::COLORREF Ground = win::GetScreenPixel(Origin.x + 16, Origin.y + 7);
    // Each of the three rows shows its own name: none is drawn over by a neighbour.
    for (int Row = 0; Row < 3; ++Row) {
        SCOPED_TRACE(Row);
        int Ink = 0;
        for (int Y = 1; Y < 13; ++Y)
            for (int X = 17; X < 120; ++X)
                Ink += win::GetScreenPixel(Origin.x + X, Origin.y + Row * 14 + Y) != Ground;
        EXPECT_GT(Ink, 20) << "the name shows in its row";
    }
}

TEST_F(FontComboOptionsTest, TheRecentRowsSpanTheScrollBarsColumn) {
    std::vector<win::TFontFaceInfo> Faces;
    for (char C = 'A'; C <= 'L'; ++C)
        Faces.push_back(TrueTypeFace(std::string("Face ") + C));
    Source.reset();
    Source = std::make_unique<win::TScopedFontSource>(Faces);
    Picker->SetRecentFonts(1);
    ShowAndDrop(); // twelve faces: the list scrolls, its bar at the top
    ClickEntry(2);
    Picker->BtnClick(Picker);
    win::PumpMessages();
    ASSERT_EQ(Picker->GetRecent(), std::vector<std::string>{"Face C*"});
    win::RECT W;
    win::GetWindowRect(Picker->List->GetHandle(), &W);
    const int Column = W.right - 1 - win::GetSystemMetrics(win::SM_CXVSCROLL) / 2;
    for (int Y : {1 + 2, 1 + 7, 1 + 14})
        EXPECT_EQ(win::GetScreenPixel(Column, W.top + Y), WindowColour)
            << "row " << Y << ": no scroll bar beside the recent row";
    EXPECT_EQ(win::GetScreenPixel(Column, W.top + 1 + 14 + 1), win::RGB(128, 128, 128))
        << "the line goes across";
}

TEST_F(FontComboOptionsTest, GlyphIndicesMarkWhatAFaceLacks) {
    win::LOGFONT Log{};
    Log.lfHeight = -12;
    win::SetFaceNameField(Log.lfFaceName, "DejaVu Sans");
    const win::HFONT Font = win::CreateFontIndirect(&Log);
    const win::HDC DC = win::GetDC(nullptr);
    const win::HGDIOBJ Old = win::SelectObject(DC, Font);
    const std::string Text = "A\xC3\xA9\xF4\x8F\xBF\xBD"; // A, e acute, a private-use character
    std::vector<win::WORD> Marked(Text.size()), Plain(Text.size());
    EXPECT_EQ(win::GetGlyphIndices(DC, Text.data(), static_cast<int>(Text.size()), Marked.data(),
                                   win::GGI_MARK_NONEXISTING_GLYPHS),
              3u);
    win::GetGlyphIndices(DC, Text.data(), -1, Plain.data(), 0);
    EXPECT_NE(Marked[0], 0xFFFF);
    EXPECT_NE(Marked[0], 0);
    EXPECT_NE(Marked[1], 0xFFFF);
    EXPECT_EQ(Marked[2], 0xFFFF);
    EXPECT_EQ(Plain[2], 0);
    win::SelectObject(DC, Old);
    win::ReleaseDC(nullptr, DC);
    win::DeleteObject(Font);
    EXPECT_EQ(win::GetGlyphIndices(nullptr, Text.data(), 1, Marked.data(), 0), win::GDI_ERROR);
}

TEST_F(FontComboOptionsTest, RecentFacesStandAboveTheSortedList) {
    ShowAndDrop();
    const int PlainHeight = Picker->List->GetHeight();
    ClickEntry(1);
    EXPECT_EQ(Picker->GetText(), "DejaVu Serif");
    EXPECT_TRUE(Picker->GetRecent().empty()) << "off by default: nothing remembered";

    Picker->SetRecentFonts(2);
    for (int Index : {1, 2, 1, 0}) {
        Picker->BtnClick(Picker);
        win::PumpMessages();
        ClickEntry(Index);
    }
    EXPECT_EQ(Picker->GetRecent(), (std::vector<std::string>{"DejaVu Sans Mono*", "DejaVu Serif*"}));
    EXPECT_EQ(static_cast<TCBListView*>(Picker->List)->GetLeadItems(), Picker->GetRecent())
        << "the list's lead rows are what the picker remembers";
    EXPECT_EQ(Picker->GetItems()->GetCount(), 3) << "not among the items";

    Picker->BtnClick(Picker);
    win::PumpMessages();
    EXPECT_EQ(Picker->List->GetHeight(), PlainHeight + 2 * 14 + 3);
    EXPECT_EQ(ClientTop(), 1 + 2 * 14 + 3) << "the rows and the line lie above the client area";
    const win::HWND H = Picker->List->GetHandle();
    win::RECT W;
    win::GetWindowRect(H, &W);
    EXPECT_EQ(win::GetScreenPixel(W.left + 50, W.top + 1 + 2 * 14 + 1), win::RGB(128, 128, 128))
        << "the line";
    EXPECT_EQ(win::GetScreenPixel(W.left + 50, W.top + 1 + 2 * 14), WindowColour);
    // The second recent row looks as the entry it stands for.
    EXPECT_EQ(WindowBand(1 + 14, 14), Entry(1));

    // Hovering a recent row highlights it; a click picks it and closes.
    win::headless::MovePointer(W.left + 30, W.top + 1 + 14 + 7);
    EXPECT_NE(WindowBand(1 + 14, 14), Entry(1));
    ClickRecent(1);
    EXPECT_FALSE(Picker->List->GetVisible());
    EXPECT_EQ(Picker->GetText(), "DejaVu Serif");
    EXPECT_EQ(Picker->GetItemIndex(), 1) << "the same entry of the sorted list";
    EXPECT_EQ(Picker->GetRecent(), (std::vector<std::string>{"DejaVu Serif*", "DejaVu Sans Mono*"}));

    // Enter on a keyboard selection in the open list counts as a pick.
    Picker->BtnClick(Picker);
    win::PumpMessages();
    Press(win::VK_DOWN);
    Press(win::VK_RETURN);
    EXPECT_EQ(Picker->GetText(), "No Such Face");
    EXPECT_EQ(Picker->GetRecent(), (std::vector<std::string>{"No Such Face*", "DejaVu Serif*"}));

    // The rows take nothing from the list's own: it still shows and pages
    // through whole rows of its items.
    for (int I = 0; I < 20; ++I)
        Picker->GetItems()->Add("Face " + std::to_string(I));
    Picker->BtnClick(Picker);
    win::PumpMessages();
    EXPECT_EQ(Picker->List->GetClientHeight(), 8 * 14 + 1);
    win::SendMessage(Picker->List->GetHandle(), win::WM_VSCROLL, win::SB_PAGEDOWN, 0);
    EXPECT_EQ(Picker->List->GetTopIndex(), 8);
    Close();

    Picker->SetRecentFonts(1);
    EXPECT_EQ(Picker->GetRecent(), (std::vector<std::string>{"No Such Face*"}));
    EXPECT_EQ(static_cast<TCBListView*>(Picker->List)->GetLeadItems(), Picker->GetRecent()) << "cut with it";
    Picker->SetRecentFonts(0);
    Picker->BtnClick(Picker);
    win::PumpMessages();
    EXPECT_EQ(Picker->List->GetHeight(), 8 * 14 + 3) << "eight rows of items and nothing else";
    EXPECT_EQ(ClientTop(), 1);
}

TEST_F(FontComboOptionsTest, DefaultsAreNotStoredAndOptionsReadBack) {
    Form->SetName("Host");
    ShowForm();
    const std::string Plain = WriteComponent(Form.get());
    EXPECT_EQ(Plain.find("PreviewFonts"), std::string::npos);
    EXPECT_EQ(Plain.find("RecentFonts"), std::string::npos);
    Picker->SetPreviewFonts(true);
    Picker->SetRecentFonts(5);
    const std::string Text = WriteComponent(Form.get());
    EXPECT_NE(Text.find("PreviewFonts = True"), std::string::npos) << Text;
    EXPECT_NE(Text.find("RecentFonts = 5"), std::string::npos);
    TForm Copy(nullptr);
    ReadComponent(&Copy, Text);
    auto* R = dynamic_cast<TFontComboBox97*>(Copy.FindComponent("Picker"));
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->GetPreviewFonts());
    EXPECT_EQ(R->GetRecentFonts(), 5);
}

} // namespace
