// SPDX-License-Identifier: MIT
// Keys reach the focused control's KeyDown / KeyPress / KeyUp first; a key or
// character set to 0 there goes no further, a changed character is what the
// window receives.
#include "controls_fixture.h"

#include <functional>

using namespace vcl;
using namespace controls_test;

namespace {

// Runs a table of key scenarios against one focused edit on a shown form. Each row installs
// handlers, sends input through the headless window layer, then compares the edit's final text and
// the logged events. The form has to be shown before the edit takes the focus, and that one edit
// serves every row, so the loop resets its handlers and text in between.
class Keys : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Edit = Add<TEdit>(Form.get(), "Edit", TRect{10, 10, 200, 31});
        ShowForm();
        Edit->SetFocus();
    }
    TEdit* Edit = nullptr;
};

struct KeyRow {
    const char* Name;
    const char* StartText;
    // The handlers installed here keep a reference to the row's log, so they may run only while
    // that row's Events exists.
    std::function<void(TEdit*, Log&)> Hook;
    std::function<void()> Input;
    const char* WantText;
    Log WantEvents;
};

} // namespace

TEST_F(Keys, HandlersSeeKeysBeforeTheWindowAndMayStopOrChangeThem) {
    const std::vector<KeyRow> Rows = {
        {"a character set to 0 does not reach the window",
         "",
         [](TEdit* E, Log& L) {
             E->OnKeyPress = [&L](TObject*, char32_t& Key) {
                 L.push_back("press " + std::to_string(Key));
                 if (Key == U'x') Key = 0;
             };
         },
         [] { win::headless::TypeText("xy"); },
         "y",
         {"press 120", "press 121"}},
        {"a changed character is the one typed",
         "",
         [](TEdit* E, Log&) {
             E->OnKeyPress = [](TObject*, char32_t& Key) {
                 // U+00E9 is the two bytes C3 A9 in UTF-8, which is how the edit's text reads
                 // back.
                 if (Key == U'a') Key = U'\u00e9';
             };
         },
         [] { win::headless::TypeText("ab"); },
         "\xc3\xa9"
         "b",
         {}},
        {"a key set to 0 on key-down does not reach the window",
         "abc",
         [](TEdit* E, Log& L) {
             E->OnKeyDown = [&L](TObject*, win::WORD& Key, TShiftState Shift) {
                 L.push_back("down " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : ""));
                 if (Key == win::VK_DELETE) Key = 0;
             };
             E->OnKeyUp = [&L](TObject*, win::WORD& Key, TShiftState) {
                 L.push_back("up " + std::to_string(Key));
             };
         },
         [] {
             // Home puts the caret before "abc", so a Delete that got through would leave "bc".
             win::headless::Key(win::VK_HOME);
             win::headless::Key(win::VK_DELETE);
         },
         "abc",
         {"down 36", "up 36", "down 46", "up 46"}},
    };
    for (const KeyRow& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The previous row's lambdas refer to an Events that is already destroyed; they must be
        // gone before new input arrives.
        Edit->OnKeyPress = nullptr;
        Edit->OnKeyDown = nullptr;
        Edit->OnKeyUp = nullptr;
        Edit->SetText(R.StartText);
        Log Events;
        R.Hook(Edit, Events);
        R.Input();
        EXPECT_EQ(Edit->GetText(), R.WantText);
        EXPECT_EQ(Events, R.WantEvents);
    }
}
