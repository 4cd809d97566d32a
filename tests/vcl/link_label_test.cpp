// SPDX-License-Identifier: MIT
// The link label: which link a click or a key reaches, what it reports, how
// it draws and sizes itself, and its stored form.
#include "stdctrls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/LinkLabel.h"

using namespace vcl;
using namespace stdctrls_test;
using test_support::MoveTo;
using test_support::PixelAt;

namespace {

class LinkLabelTest : public FormFixture {
protected:
    // Creates the label between two buttons, so that Tab from First enters the links and Tab past
    // the last link reaches Last. The click handler is in place before the form shows, and appends
    // to Clicks for the tests to compare.
    TLinkLabel* AddLabel(const std::string& Caption) {
        First = Add<TButton>(10, 150, 60, 25);
        auto* L = Add<TLinkLabel>(10, 10, 10, 10);
        Last = Add<TButton>(100, 150, 60, 25);
        L->SetCaption(Caption);
        // Target and kind go into one string, such as "faq id", so a single vector comparison
        // checks both and their order.
        L->OnLinkClick = [this](TObject*, const std::string& Link, TSysLinkType Type) {
            Clicks.push_back(Link + (Type == sltURL ? " url" : " id"));
        };
        ShowForm();
        return L;
    }
    // Clicks the middle of the link's rectangle, which GetLinkRect gives in the label's own
    // coordinates. The form must be showing.
    static void ClickLink(TLinkLabel* L, int Index) {
        const TRect R = L->GetLinkRect(Index);
        ClickAt(L, (R.left + R.right) / 2, (R.top + R.bottom) / 2);
    }
    TButton* First = nullptr;
    TButton* Last = nullptr;
    std::vector<std::string> Clicks;
};

// Three spellings of a link: a double-quoted href, an upper-case tag with a single-quoted id, and
// a tag with no attribute, which reports its own text "more" as an id. The line break puts the
// third link on a second line.
const char* const Caption = "See <a href=\"https://example.org/a\">the guide</a> or <A id='faq'>answers</a>\n"
                            "and <a>more</a>";

} // namespace

TEST_F(LinkLabelTest, ClicksReportEachLinksTargetAndKind) {
    TLinkLabel* L = AddLabel(Caption);
    ASSERT_EQ(L->GetLinkCount(), 3);
    for (int I = 0; I < 3; ++I)
        ClickLink(L, I);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"https://example.org/a url", "faq id", "more id"}));
    // Plain text is no link; a press that ends elsewhere clicks nothing.
    ClickAt(L, 2, 3);
    const TRect R = L->GetLinkRect(0);
    MoveTo(L, R.left + 1, R.top + 1);
    // The button goes down inside link 0 and comes up over the plain text at (2, 3), so no fourth
    // click may be recorded.
    win::headless::ButtonDown();
    MoveTo(L, 2, 3);
    win::headless::ButtonUp();
    win::PumpMessages();
    EXPECT_EQ(Clicks.size(), 3u);
    // The second line's link sits below the first line's.
    EXPECT_GT(L->GetLinkRect(2).top, R.top);
}

TEST_F(LinkLabelTest, TabWalksTheLinksAndEnterClicks) {
    TLinkLabel* L = AddLabel(Caption);
    First->SetFocus();
    win::PumpMessages();
    // The walk is First, link 0, link 1, link 2, Last. Enter is pressed on link 0 and Space on
    // link 1, while link 2 is passed without a key, hence two recorded clicks.
    Press(win::VK_TAB);
    EXPECT_TRUE(L->Focused());
    EXPECT_EQ(L->GetFocusedLink(), 0);
    Press(win::VK_RETURN);
    Press(win::VK_TAB);
    EXPECT_EQ(L->GetFocusedLink(), 1);
    Press(win::VK_SPACE);
    Press(win::VK_TAB);
    Press(win::VK_TAB);
    EXPECT_TRUE(Last->Focused());
    EXPECT_EQ(Clicks, (std::vector<std::string>{"https://example.org/a url", "faq id"}));
    // Back in from behind, the last link has the focus.
    test_support::ShiftTab();
    EXPECT_TRUE(L->Focused());
    EXPECT_EQ(L->GetFocusedLink(), 2);
}

TEST_F(LinkLabelTest, DrawsLinksBlueAndSizesToItsText) {
    TLinkLabel* L = AddLabel("plain <a href=\"x\">link</a>");
    win::PumpMessages();
    // Counts pixels of exactly pure blue; right and bottom are exclusive, as in any TRect.
    auto CountBlue = [&](const TRect& R) {
        int N = 0;
        for (int Y = R.top; Y < R.bottom; ++Y)
            for (int X = R.left; X < R.right; ++X)
                N += PixelAt(L, X, Y) == win::RGB(0, 0, 255);
        return N;
    };
    const TRect Link = L->GetLinkRect(0);
    EXPECT_GT(CountBlue(Link), 0);
    EXPECT_EQ(CountBlue(TRect{0, 0, Link.left, Link.bottom}), 0);
    // The underline spans the link's whole width on one row.
    bool Underlined = false;
    for (int Y = Link.top; Y < Link.bottom; ++Y) {
        int Row = 0;
        for (int X = Link.left; X < Link.right; ++X)
            Row += PixelAt(L, X, Y) == win::RGB(0, 0, 255);
        // A row may be one pixel short of the full width and still count as the underline.
        Underlined = Underlined || Row >= Link.right - Link.left - 1;
    }
    EXPECT_TRUE(Underlined);
    // The label was created 10 by 10 and has grown to its text. The link ends the caption, so its
    // right and bottom edges are those of the whole text.
    EXPECT_EQ(L->GetWidth(), Link.right);
    EXPECT_EQ(L->GetHeight(), Link.bottom);
    // AutoSize goes off first, because with it on the label is as wide as its text and alignment
    // has no room to show.
    L->SetAutoSize(false);
    L->SetWidth(300);
    L->SetAlignment(taRightJustify);
    EXPECT_EQ(L->GetLinkRect(0).right, 300);
}

TEST_F(LinkLabelTest, ReadsAndWritesItsStoredForm) {
    const char* Text =
        "object Form1: TForm\n  object LinkLabel1: TLinkLabel\n    Left = 8\n    Top = 8\n"
        "    Width = 60\n    Height = 13\n    Caption = 'Go <a href=\"https://example.org\">here</a>'\n"
        "    TabOrder = 0\n    OnLinkClick = LinkClick\n  end\nend\n";
    TReadOptions Options;
    Options.FileName = "link.dfm";
    // The form has no LinkClick method: the binding is refused at its place.
    try {
        ReadNewComponent<TForm>(Text, Options);
        ADD_FAILURE() << "an unknown handler was bound";
    } catch (const EReadError& X) {
        // rfind with start 0 returns 0 exactly when the message begins with the prefix. The
        // OnLinkClick line is the ninth line of Text.
        EXPECT_EQ(std::string(X.what()).rfind("link.dfm:9:", 0), 0u) << X.what();
    }
    std::string Plain = Text;
    // Takes out the whole line with its indent and line break, leaving a description that can be
    // read.
    Plain.erase(Plain.find("    OnLinkClick"), std::string("    OnLinkClick = LinkClick\n").size());
    auto Root = ReadNewComponent<TForm>(Plain);
    auto* L = dynamic_cast<TLinkLabel*>(Root->FindComponent("LinkLabel1"));
    ASSERT_TRUE(L);
    EXPECT_EQ(L->GetLinkCount(), 1);
    const std::string Written = WriteComponent(Root.get());
    EXPECT_NE(Written.find("Caption = 'Go <a href=\"https://example.org\">here</a>'"), std::string::npos)
        << Written;
    EXPECT_EQ(WriteComponent(ReadNewComponent<TForm>(Written).get()), Written);
}
