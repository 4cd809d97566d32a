// SPDX-License-Identifier: MIT
// Timing modes: each measures one cost on the headless backend and prints it
// as `key value` lines, the form the peers' benchmark scripts read.
#pragma once

#include <chrono>
#include <ostream>

namespace orlenby {

using TClock = std::chrono::steady_clock;

// Notes the end of a start-up phase, for PrintFirstFrame.
void MarkPhase(const char* Name);

// Start-up to the first complete frame: Start is taken first thing in main.
// With PEER_PHASES set, the phases marked so far go to standard error too.
// Also prints the time since exec when the launcher left its stamp
// (PEER_EXEC_NS, CLOCK_MONOTONIC nanoseconds taken just before exec).
void PrintFirstFrame(std::ostream& Out, TClock::time_point Start);
// The main form repainted in full, border and children included, Rounds times.
void TimeRepaint(std::ostream& Out, long Rounds);
// Digits and Backspace in turn typed into NumEdit971, each repainted.
void TimeKeys(std::ostream& Out, long Rounds);
// The font picker's list built from the machine's fonts, cold.
void TimeFonts(std::ostream& Out);
// FontComboBox971 dropped down (timed) and closed again, Rounds times.
void TimeDropDown(std::ostream& Out, long Rounds);

} // namespace orlenby
