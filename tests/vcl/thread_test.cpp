// SPDX-License-Identifier: MIT
// Handing work to the main thread: calls from a worker run on the main thread,
// in order, from the message loop, which a worker's call wakes; Synchronize
// waits for its call and gets its exception back.
#include "vcl/Classes.h"
#include "vcl/Exceptions.h"
#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace vcl;

namespace {

class Threads : public ::testing::Test {
protected:
    void SetUp() override {
        win::InitBackend("headless");
        win::ResetWindowSystem();
        Application->Initialize();
        Application->OnException = nullptr;
    }
    void TearDown() override {
        Application->OnException = nullptr;
        win::ResetWindowSystem();
    }
};

// Queues Count numbered calls, each noting whether it ran on the main thread.
class TNumbers : public TThread {
public:
    explicit TNumbers(int Count) : FCount(Count) {}
    ~TNumbers() override {
        Terminate();
        WaitFor();
    }
    std::vector<int> Seen;
    bool AllOnMainThread = true;

protected:
    void Execute() override {
        for (int I = 1; I <= FCount; ++I)
            Queue([this, I] {
                Seen.push_back(I);
                AllOnMainThread = AllOnMainThread && IsMainThread();
            });
    }

private:
    int FCount;
};

} // namespace

TEST_F(Threads, QueuedCallsRunOnTheMainThreadInOrderFromTheLoop) {
    TNumbers Worker(200);
    Worker.Start();
    while (!Worker.GetFinished())
        std::this_thread::yield();
    EXPECT_TRUE(Worker.Seen.empty()) << "nothing runs before the loop gets to it";
    Application->ProcessMessages();
    ASSERT_EQ(Worker.Seen.size(), 200u);
    for (int I = 0; I < 200; ++I)
        ASSERT_EQ(Worker.Seen[I], I + 1);
    EXPECT_TRUE(Worker.AllOnMainThread);
}

TEST_F(Threads, AWorkersCallWakesAWaitingLoop) {
    // With nothing to do and nothing to feed it, a headless wait ends at once
    // without work; a call from another thread makes it return with work.
    EXPECT_FALSE(win::WaitMessage());
    std::thread Worker([] { TThread::Queue([] {}); });
    Worker.join();
    EXPECT_TRUE(win::WaitMessage());
    EXPECT_TRUE(TThread::CheckSynchronize());
    EXPECT_FALSE(TThread::CheckSynchronize()) << "each call runs once";
}

TEST_F(Threads, SynchronizeWaitsForItsCallAndGetsItsException) {
    std::atomic<int> Stage{0};
    std::string Caught;
    int Value = 0;
    std::thread Worker([&] {
        TThread::Synchronize([&] { Value = 42; });
        Stage = Value == 42 ? 1 : -1; // the call ran before Synchronize returned
        try {
            TThread::Synchronize([] { throw EInvalidOperation("refused"); });
        } catch (const EInvalidOperation& E) {
            Caught = E.what();
        }
        Stage = 2;
    });
    while (Stage != 2) {
        EXPECT_NE(Stage, -1);
        Application->ProcessMessages();
        std::this_thread::yield();
    }
    Worker.join();
    EXPECT_EQ(Value, 42);
    EXPECT_EQ(Caught, "refused");
}

TEST_F(Threads, OnTheMainThreadSynchronizeRunsAtOnce) {
    bool Ran = false;
    TThread::Synchronize([&] { Ran = true; });
    EXPECT_TRUE(Ran);
}

TEST_F(Threads, AQueuedFailureReachesTheApplicationAndWhatEndedExecuteIsKept) {
    struct TFailing : TThread {
        void Execute() override {
            Queue([] { throw EInvalidOperation("queued failed"); });
            throw std::runtime_error("worker failed");
        }
    } Failing;
    std::vector<std::string> Reports;
    Application->OnException = [&](TObject*, const std::exception& E) { Reports.push_back(E.what()); };
    Failing.Start();
    while (!Failing.GetFinished())
        std::this_thread::yield();
    Application->ProcessMessages();
    EXPECT_EQ(Reports, std::vector<std::string>{"queued failed"});
    ASSERT_TRUE(Failing.GetFatalException());
    EXPECT_THROW(std::rethrow_exception(Failing.GetFatalException()), std::runtime_error);
    Failing.WaitFor();
    EXPECT_THROW(Failing.Start(), EInvalidOperation) << "a thread runs once";
}
