// SPDX-License-Identifier: MIT
// Shared by the window-system tests: a clean headless system per test and
// windows whose procedure records the messages a test cares about.
#pragma once

#include "win/HeadlessBackend.h"
#include "win/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wintest {

using namespace win;

// A handler may answer a message itself (return a value) or leave it to
// DefWindowProc (return nullopt).
using THandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

struct TRecorder {
    std::map<HWND, std::string> Names;
    std::map<HWND, THandler> Handlers;
    std::set<UINT> Watched;
    std::vector<std::string> Log;

    std::string Name(HWND Wnd) const {
        auto it = Names.find(Wnd);
        return it == Names.end() ? "?" : it->second;
    }
};

TRecorder& Recorder();
const char* MessageName(UINT Msg);
LRESULT RecordingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Classes: "rec" (no double clicks), "recdbl" (CS_DBLCLKS), both with the arrow
// cursor and a window-colour background.
void RegisterTestClasses();

class WinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a recording window named Name; Parent null and no WS_CHILD gives a
    // top-level window at screen coordinates.
    HWND Make(const std::string& Name, DWORD Style, RECT R, HWND Parent = nullptr, DWORD ExStyle = 0,
              const char* Class = "rec");
    void Watch(std::initializer_list<UINT> Msgs) { Recorder().Watched.insert(Msgs.begin(), Msgs.end()); }
    void On(HWND Wnd, THandler Handler) { Recorder().Handlers[Wnd] = std::move(Handler); }
    std::vector<std::string> TakeLog() { return std::exchange(Recorder().Log, {}); }
};

} // namespace wintest
