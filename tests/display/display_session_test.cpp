// SPDX-License-Identifier: MIT
// Display-test sessions: the step parser and the key names, and the headless
// replay with its dumps.
#include "testing/DisplaySession.h"
#include "win/HeadlessBackend.h"
#include "win/Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace win;

// Checks how session text becomes steps or an error, how key names become keys, and how a whole
// session replays on the headless backend. The replay fixture writes the session to a file, passes
// it and the dump folder in environment variables, starts the session and pumps messages until the
// loop ends. Tests create their windows before RunSession, because a window step looks for a
// visible title. Results are read back from dump files, stderr and the last GetMessage result: 0
// after a quit, -1 when the steps ran out or one failed.
TEST(SessionParse, StepsWithTheirArguments) {
    std::vector<TSessionStep> steps;
    std::string error;
    ASSERT_TRUE(ParseSession("# a comment\n"
                             "window \"Main form\"\n"
                             "\n"
                             "click 10 -4 right   # trailing comment\n"
                             "type \"a \\\"b\\\" \\\\\"\n"
                             "key ctrl+shift+Tab\n"
                             "wait 250\n"
                             "dump after-click\n"
                             "expect after-click \"text with blanks\"\n"
                             "close\n",
                             steps, error))
        << error;
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].Kind, TSessionStep::Window);
    EXPECT_EQ(steps[0].Text, "Main form");
    EXPECT_EQ(steps[1].Kind, TSessionStep::Click);
    EXPECT_EQ(steps[1].Line, 4);
    EXPECT_EQ(steps[1].X, 10);
    EXPECT_EQ(steps[1].Y, -4);
    EXPECT_EQ(steps[1].Button, TMouseButton::Right);
    // Two layers of escapes: the C++ literal puts "a \"b\" \\" into the session, and the parser
    // takes off the second layer, leaving a "b" and one backslash.
    EXPECT_EQ(steps[2].Text, "a \"b\" \\");
    EXPECT_EQ(steps[3].Text, "ctrl+shift+Tab");
    EXPECT_EQ(steps[4].Ms, 250);
    EXPECT_EQ(steps[5].Text, "after-click");
    EXPECT_EQ(steps[6].Expected, "text with blanks");
    EXPECT_EQ(steps[7].Kind, TSessionStep::Close);
}

TEST(SessionParse, MalformedLinesAreRefusedWithTheirLine) {
    struct TRow {
        const char* Name;
        const char* Text;
        const char* Error;
    } rows[] = {
        {"unknown step", "window \"x\"\njump 1 2\n", "line 2: unknown step \"jump\""},
        {"missing coordinate", "click 10\n", "line 1: \"click\" takes 2 or 3 arguments"},
        {"word for a number", "move ten 4\n", "line 1: \"ten\" is not a coordinate"},
        {"negative wait", "wait -5\n", "line 1: \"-5\" is not a time in milliseconds"},
        {"bad button", "click 1 2 fourth\n", "line 1: \"fourth\" is not a button (left, right, middle)"},
        {"open quote", "type \"abc\n", "line 1: a quoted text is not closed"},
        {"unknown key", "key ctrl+Frobnicate\n", "line 1: \"ctrl+Frobnicate\" is not a key name"},
        {"dump name with a path", "dump ../outside\n", "line 1: \"../outside\" is not a dump name"},
        {"arguments to close", "close now\n", "line 1: \"close\" takes 0 arguments"},
    };
    for (const TRow& row : rows) {
        std::vector<TSessionStep> steps;
        std::string error;
        EXPECT_FALSE(ParseSession(row.Text, steps, error)) << row.Name;
        // rfind with position 0 is a prefix test, so a message may go on after the expected
        // wording.
        EXPECT_EQ(error.rfind(row.Error, 0), 0u) << row.Name << ": " << error;
    }
}

TEST(SessionParse, KeyNamesGiveKeysModifiersAndCharacters) {
    struct TRow {
        const char* Name;
        WORD VirtKey;
        int Mods;
        // 0 when the key gives no character, as for Return, but also for ctrl+a, where the
        // modifier keeps the letter from being typed.
        char32_t Char;
    } rows[] = {
        {"Return", VK_RETURN, 0, 0},
        {"a", 'A', 0, U'a'},
        {"A", 'A', ModShift, U'A'},
        {"shift+a", 'A', ModShift, U'A'},
        {"ctrl+a", 'A', ModCtrl, 0},
        {"alt+F4", VK_F4, ModAlt, 0},
        {"shift+Tab", VK_TAB, ModShift, 0},
        {"7", '7', 0, U'7'},
        {"shift+7", '7', ModShift, U'&'},
        {"space", VK_SPACE, 0, U' '},
        {"minus", 0xBD, 0, U'-'},
        {"Page_Down", VK_NEXT, 0, 0},
        {"F12", VK_F12, 0, 0},
    };
    // An upper-case name implies shift, so "A" and "shift+a" must give the same result. A shifted
    // digit gives the US layout's character: shift+7 is '&'.
    for (const TRow& row : rows) {
        TSessionKey k;
        ASSERT_TRUE(ParseSessionKey(row.Name, k)) << row.Name;
        EXPECT_EQ(k.VirtKey, row.VirtKey) << row.Name;
        EXPECT_EQ(k.Mods, row.Mods) << row.Name;
        EXPECT_EQ(k.Char, row.Char) << row.Name;
    }
    TSessionKey k;
    // F12 is the last function key accepted. A modifier with no key after it and a plus with no
    // modifier before it are refused too.
    for (const char* bad : {"", "F13", "F0", "F1x", "super+a", "ctrl+", "+a", "Hyper_L"})
        EXPECT_FALSE(ParseSessionKey(bad, k)) << bad;
}

// ---- The headless replay ------------------------------------------------------------------------

LRESULT CloseQuits(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A close step ends in WM_DESTROY here, and the quit message makes GetMessage return 0;
    // without it RunSession would go on until the steps ran out.
    if (Msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

class SessionReplay : public ::testing::Test {
protected:
    void SetUp() override {
        InitBackend("headless");
        ResetWindowSystem();
        FDir = std::filesystem::temp_directory_path() /
               ("vantrel-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name is the same from run to run when the seed is, so leftovers of an aborted
        // run go first; an old dump could otherwise pass for a new one.
        std::filesystem::remove_all(FDir);
        std::filesystem::create_directories(FDir);
        WNDCLASS c;
        if (!GetClassInfo(nullptr, "replayform", &c)) {
            c.lpfnWndProc = CloseQuits;
            c.lpszClassName = "replayform";
            c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
            RegisterClass(&c);
        }
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a variable left set would reach the
        // tests that follow.
        unsetenv("VANTREL_SESSION");
        unsetenv("VANTREL_DUMP_DIR");
        ResetWindowSystem();
        std::filesystem::remove_all(FDir);
    }

    // Starts the session from a file, as a program does at start-up, then runs
    // the program's loop until the session's input runs out or it quits.
    int RunSession(const std::string& Session, std::string* Error = nullptr) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the session opens it.
        std::ofstream(FDir / "s.session") << Session;
        setenv("VANTREL_SESSION", (FDir / "s.session").c_str(), 1);
        setenv("VANTREL_DUMP_DIR", FDir.c_str(), 1);
        std::string error;
        if (!StartDisplaySession(&error)) {
            if (Error) *Error = error;
            // -2 marks a session that did not start, kept apart from the 0 and -1 that GetMessage
            // gives.
            return -2;
        }
        MSG m;
        int r;
        while ((r = GetMessage(&m, nullptr, 0, 0)) > 0) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return r;
    }

    std::string Dump(const std::string& Name) {
        std::stringstream s;
        // A dump that was not written yields an empty string, so the searches in it fail as
        // ordinary expectations.
        s << std::ifstream(FDir / (Name + ".txt")).rdbuf();
        return s.str();
    }

    // Holds both the session file and the dumps; made anew in SetUp and removed in TearDown.
    std::filesystem::path FDir;
};

TEST_F(SessionReplay, StepsDriveTheWindowsAndDumpsRecordThem) {
    HWND form = CreateWindowEx(0, "replayform", "Replay", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 50, 40,
                               200, 120, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 120, 21, form,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(edit);
    // The edit's window coordinates: frame 3, caption 18, then the edit at 10,10.
    EXPECT_EQ(RunSession("window \"Replay\"\n"
                         "click 30 40\n"
                         "type \"Hi there!\"\n"
                         "key BackSpace\n"
                         "dump typed\n"
                         "wait 100\n"
                         "close\n"),
              0); // the form quit the loop
    std::string dump = Dump("typed");
    EXPECT_NE(dump.find("screen 1280x1024\n"), std::string::npos) << dump;
    // The rectangle is given as edges: 50 + 200 = 250 and 40 + 120 = 160.
    EXPECT_NE(dump.find("top \"Replay\" class=replayform rect=50,40,250,160 visible active\n"),
              std::string::npos)
        << dump;
    // In screen coordinates the edit starts at 50 + 3 + 10 = 63 and 40 + 3 + 18 + 10 = 71. The
    // click at 30,40 in the form is 80,80 on the screen, inside the edit, which therefore has the
    // focus. BackSpace took the exclamation mark.
    EXPECT_NE(dump.find("  child \"Hi there\" class=EDIT id=7 rect=63,71,183,92 visible focus\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("caret "), std::string::npos);
    EXPECT_NE(dump.find("clipboard none\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("region 50,40,250,160\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("mask "), std::string::npos) << dump;
    EXPECT_TRUE(std::filesystem::file_size(FDir / "typed.png") > 0);
    EXPECT_FALSE(IsWindow(form));
}

TEST_F(SessionReplay, TheLoopEndsWhenTheStepsRunOut) {
    CreateWindowEx(0, "replayform", "Replay", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                   nullptr);
    // Nothing closes the window, so no quit is posted and the loop ends only because no more input
    // can come.
    EXPECT_EQ(RunSession("window \"Replay\"\nmove 5 5\n"), -1);
}

TEST_F(SessionReplay, AStepThatCannotBeDoneEndsTheSession) {
    testing::internal::CaptureStderr();
    // The result is the same -1 as for steps that ran out, so the message on stderr and the dump
    // that was not made tell the two apart.
    EXPECT_EQ(RunSession("window \"Nobody\"\ndump never\n"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vantrel: session line 1: no visible window titled \"Nobody\"\n");
    EXPECT_FALSE(std::filesystem::exists(FDir / "never.txt"));

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunSession("click 1 1\n"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vantrel: session line 1: no reference window (a \"window\" step comes first)\n");
}

TEST_F(SessionReplay, AnUnusableSessionIsRefusedAtStart) {
    std::string error;
    // The whole text is parsed before the loop starts, so a malformed step gives -2 and no step is
    // replayed.
    EXPECT_EQ(RunSession("click x y\n", &error), -2);
    EXPECT_NE(error.find("line 1: \"x\" is not a coordinate"), std::string::npos) << error;
    setenv("VANTREL_SESSION", (FDir / "missing.session").c_str(), 1);
    EXPECT_FALSE(StartDisplaySession(&error));
    EXPECT_NE(error.find("cannot read the session"), std::string::npos) << error;
}

} // namespace
