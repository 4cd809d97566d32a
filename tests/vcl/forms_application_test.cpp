// SPDX-License-Identifier: MIT
// The application: the first form made becomes the main form, Run shows it
// and loops until it closes, an exception escaping a handler is reported and
// the loop goes on; forms read from a description with their client size.
#include "../support/feeder.h"
#include "controls_fixture.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace controls_test;

namespace {

// Exercises the application object: which form becomes the main one, how the loop of Run starts
// and ends, and how exceptions from handlers are reported. A loop test makes the forms with
// MakeForms, may queue steps with Feed, and then calls Run, which does not return until the loop
// ends; whatever must happen during the loop has to be queued beforehand. Application and the
// window system are shared between tests, so SetUp and TearDown put both back. Separate tests
// cover size constraints, the screen density and the client size of a form read from text.
class Run : public ::testing::Test {
protected:
    void SetUp() override {
        win::InitBackend("headless");
        // Drops what an earlier test left in the shared window system, such as a changed pixel
        // density.
        win::ResetWindowSystem();
        Application->Initialize();
        Application->OnException = nullptr;
    }
    void TearDown() override {
        // The queued steps refer to locals of the test body, which are gone by now, and to the
        // forms, so the feeder goes before the forms are deleted.
        Feeder.reset();
        Application->OnException = nullptr;
        // Application owns the forms and outlives the test, so they are deleted by hand. In a test
        // that made none both pointers are null and delete does nothing.
        delete Main;
        delete Second;
        win::ResetWindowSystem();
    }

    // Makes the main form with a spot that throws and one that closes it.
    void MakeForms() {
        // The order matters: the form made first becomes the main form, and closing that one ends
        // the loop.
        Application->CreateForm<TForm>(&Main);
        Application->CreateForm<TForm>(&Second);
        Main->SetBounds(0, 0, 300, 200);
        Main->SetPosition(poScreenCenter);
        Boom = new TSpot(Main, nullptr);
        Boom->SetParent(Main);
        Boom->SetBounds(10, 10, 20, 20);
        // The count goes up before the throw, so Clicks shows how often the handler ran even
        // though it never returns normally.
        Boom->OnClick = [this](TObject*) {
            ++Clicks;
            throw EInvalidOperation("boom");
        };
        Quit = new TSpot(Main, nullptr);
        Quit->SetParent(Main);
        Quit->SetBounds(40, 10, 20, 20);
        Quit->OnClick = [this](TObject*) { Main->Close(); };
    }

    // Building a new feeder in place destroys one that is already there, so at most one set of
    // steps is held.
    void Feed(std::deque<test_support::TFeeder::TStep> Steps) { Feeder.emplace(std::move(Steps)); }

    TForm* Main = nullptr;
    TForm* Second = nullptr;
    TSpot* Boom = nullptr;
    TSpot* Quit = nullptr;
    int Clicks = 0;
    std::optional<test_support::TFeeder> Feeder;
};

} // namespace

TEST_F(Run, TheFirstFormMadeIsTheMainFormAndRunShowsItCentred) {
    MakeForms();
    EXPECT_EQ(Application->GetMainForm(), Main);
    EXPECT_EQ(Main->GetOwner(), static_cast<TApplication*>(Application));
    bool Shown = false;
    // The state is read in a step because the form is visible only while the loop runs; the next
    // step closes it, and Run returns after that.
    Feed({[&] { Shown = Main->GetVisible() && win::IsWindowVisible(Main->GetHandle()); },
          [&] { ClickAt(Quit, 5, 5); }});
    Application->Run();
    EXPECT_TRUE(Shown);
    EXPECT_TRUE(Application->GetTerminated());
    // Run shows the main form alone; a second form stays hidden until the program shows it.
    EXPECT_FALSE(Second->GetVisible());
    // The position 0, 0 from MakeForms gives way to poScreenCenter: (1280 - 300) / 2 = 490 across
    // and (1024 - 200) / 2 = 412 down.
    EXPECT_EQ(Main->GetLeft(), (1280 - 300) / 2);
    EXPECT_EQ(Main->GetTop(), (1024 - 200) / 2);
}

TEST_F(Run, AnExceptionFromAClickHandlerIsReportedAndTheLoopGoesOn) {
    MakeForms();
    std::vector<std::string> Reports;
    Application->OnException = [&](TObject* Sender, const std::exception& E) {
        // The sender is compared with Main, not Boom: the report names the form although the
        // exception came from a handler of a control on it.
        Reports.push_back(std::string(E.what()) + (Sender == Main ? " on the form" : ""));
    };
    // The second throwing click shows that the loop survived the first, and the last click gives
    // Run a way to end.
    Feed({[&] { ClickAt(Boom, 5, 5); }, [&] { ClickAt(Boom, 5, 5); }, [&] { ClickAt(Quit, 5, 5); }});
    Application->Run();
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Reports, (std::vector<std::string>{"boom on the form", "boom on the form"}));
    EXPECT_TRUE(Application->GetTerminated()) << "the quit click after the exceptions still ran";
}

TEST_F(Run, WithoutAHandlerTheReportIsOneLineOnStandardError) {
    MakeForms();
    // The loop is ended through the window rather than the Quit spot, which covers a close request
    // from outside the form.
    Feed({[&] { ClickAt(Boom, 5, 5); }, [&] { win::headless::RequestClose(Main->GetHandle()); }});
    testing::internal::CaptureStderr();
    Application->Run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exception: boom\n");
    EXPECT_TRUE(Application->GetTerminated()) << "closing the main form's window ends the loop";
}

TEST_F(Run, AFailedAllocationIsReportedAsTheLibrarysOwnException) {
    MakeForms();
    // Replaces the handler of MakeForms with one that throws a standard exception, which must
    // reach OnException as EOutOfMemory with the library's text.
    Boom->OnClick = [](TObject*) { throw std::bad_alloc(); };
    std::vector<std::string> Reports;
    Application->OnException = [&](TObject*, const std::exception& E) {
        // The cast gives null for another exception type; the prefix is then missing and the
        // comparison below fails.
        Reports.push_back(std::string(dynamic_cast<const EOutOfMemory*>(&E) ? "EOutOfMemory: " : "") +
                          E.what());
    };
    Feed({[&] { ClickAt(Boom, 5, 5); }, [&] { ClickAt(Quit, 5, 5); }});
    Application->Run();
    EXPECT_EQ(Reports, (std::vector<std::string>{"EOutOfMemory: Out of memory"}));
}

TEST(FormConstraints, LimitTheSizeAndAreStoredWithTheForm) {
    win::ResetWindowSystem();
    // The sizes come before the limits in the text, so the limits must also act on sizes already
    // read: 500 is cut to 400 and 50 is raised to 100.
    auto Form = ReadNewComponent<TForm>("object Limited: TForm\n"
                                        "  Width = 500\n"
                                        "  Height = 50\n"
                                        "  Constraints.MaxWidth = 400\n"
                                        "  Constraints.MinHeight = 100\n"
                                        "end\n");
    EXPECT_EQ(Form->GetWidth(), 400);
    EXPECT_EQ(Form->GetHeight(), 100);
    // The width has only a maximum and the height only a minimum so far, so neither 90 nor 900
    // breaks a limit.
    Form->SetBounds(0, 0, 90, 900);
    EXPECT_EQ(Form->GetWidth(), 90);
    EXPECT_EQ(Form->GetHeight(), 900) << "no limit given for it";
    Form->GetConstraints()->SetMinWidth(200);
    EXPECT_EQ(Form->GetWidth(), 200) << "a new limit applies at once";
    const std::string Text = WriteComponent(Form.get());
    EXPECT_NE(Text.find("Constraints.MaxWidth = 400"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Constraints.MinWidth = 200"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Constraints.MaxHeight"), std::string::npos) << "a limit left off is not stored";
    // The window tells its limits to whoever sizes it.
    win::MINMAXINFO Info{};
    // Info starts zeroed. The three limits that are set come through, and the maximum height,
    // which has none, reads 0.
    win::SendMessage(Form->GetHandle(), win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&Info));
    EXPECT_EQ(Info.ptMinTrackSize.x, 200);
    EXPECT_EQ(Info.ptMinTrackSize.y, 100);
    EXPECT_EQ(Info.ptMaxTrackSize.x, 400);
    EXPECT_EQ(Info.ptMaxTrackSize.y, 0);
}

TEST(ScreenDensity, PixelsPerInchIsTheDisplays) {
    win::ResetWindowSystem();
    EXPECT_EQ(Screen->GetPixelsPerInch(), 96);
    win::headless::SetPixelsPerInch(192);
    EXPECT_EQ(Screen->GetPixelsPerInch(), 192);
    // The density belongs to the shared window system, so the reset both checks the return to 96
    // and keeps 192 out of later tests.
    win::ResetWindowSystem();
    EXPECT_EQ(Screen->GetPixelsPerInch(), 96);
}

TEST_F(Run, ALoopThatCanGetNoMoreInputEnds) {
    MakeForms();
    // No feeder is set, so the loop ends for lack of input instead of waiting. The main form is
    // still visible afterwards because nothing closed it.
    EXPECT_EQ(Application->Run(), 0) << "the headless backend was asked for";
    EXPECT_TRUE(Main->GetVisible());
}

TEST_F(Run, WithNoDisplayAndNoBackendChosenRunSaysSoAndFails) {
    // No display and no choice: the window system falls back to headless.
    std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
    // The value is copied into a string before unsetenv, since the pointer from getenv may not
    // outlive the change. The optional keeps a variable that was unset apart from one that was set
    // but empty.
    for (const char* Name : {"VANTREL_BACKEND", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* Value = std::getenv(Name);
        Saved.emplace_back(Name, Value ? std::optional<std::string>(Value) : std::nullopt);
        unsetenv(Name);
    }
    // The variables need to be gone only during this call. Run still reports the missing display
    // after they are back, so the fallback is decided here and remembered.
    ASSERT_TRUE(win::InitBackend(""));
    // Variables that were unset before are skipped and so stay unset.
    for (const auto& [Name, Value] : Saved)
        if (Value) setenv(Name.c_str(), Value->c_str(), 1);
    EXPECT_TRUE(win::IsHeadlessFallback());
    MakeForms();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->Run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vantrel: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the main form "
              "cannot be shown (VANTREL_BACKEND=headless runs without one)\n");
    EXPECT_FALSE(Main->GetVisible()) << "nothing was shown";
}

TEST_F(Run, AFormDescriptionGivesTheClientSizeInsideTheFrame) {
    // The description stores the size inside the frame, so the outer width must come out larger
    // than 290. Its density of 96 equals that of the screen, so no scaling changes the numbers.
    auto Dialog = ReadNewComponent<TForm>("object About: TForm\n"
                                          "  Left = 549\n"
                                          "  Top = 177\n"
                                          "  BorderStyle = bsToolWindow\n"
                                          "  Caption = 'DEMO'\n"
                                          "  ClientHeight = 137\n"
                                          "  ClientWidth = 290\n"
                                          "  Color = clBtnFace\n"
                                          "  Position = poScreenCenter\n"
                                          "  PixelsPerInch = 96\n"
                                          "  TextHeight = 13\n"
                                          "end\n");
    EXPECT_EQ(Dialog->GetCaption(), "DEMO");
    EXPECT_EQ(Dialog->GetClientWidth(), 290);
    EXPECT_EQ(Dialog->GetClientHeight(), 137);
    EXPECT_GT(Dialog->GetWidth(), 290);
    EXPECT_EQ(Dialog->GetBorderStyle(), bsToolWindow);
    EXPECT_EQ(Dialog->GetPixelsPerInch(), 96);
    EXPECT_EQ(Dialog->GetTextHeight(), 13);
    Dialog->Show();
    // Showing the form centres it, which overrides the stored Left of 549. The outer width is
    // asked for because it includes the frame.
    EXPECT_EQ(Dialog->GetLeft(), (1280 - Dialog->GetWidth()) / 2);
    EXPECT_EQ(Dialog->GetClientWidth(), 290) << "placing it keeps its size";
    EXPECT_EQ(win::GetWindowTextString(Dialog->GetHandle()), "DEMO");
}
