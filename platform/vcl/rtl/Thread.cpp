// SPDX-License-Identifier: MIT
#include "vcl/Classes.h"
#include "win/User.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vcl {

namespace {

// The thread that loaded the class library: static initialisation runs there.
const std::thread::id MainThreadId = std::this_thread::get_id();

// One handed-over method. Done and Error are read by a Synchronize caller
// waiting for it.
struct TCall {
    TThread::TThreadMethod Method;
    bool Waited = false;
    bool Done = false;
    std::exception_ptr Error;
};

struct TCalls {
    std::mutex Lock;
    std::condition_variable Ran;
    std::deque<std::shared_ptr<TCall>> Waiting;
};

TCalls& Calls() {
    static TCalls* const Instance = new TCalls; // used by threads up to the very end: never destroyed
    return *Instance;
}

void Hand(std::shared_ptr<TCall> Call) {
    {
        std::lock_guard<std::mutex> Guard(Calls().Lock);
        Calls().Waiting.push_back(std::move(Call));
    }
    win::WakeMessageLoop();
}

} // namespace

struct TThread::TState {
    std::thread Thread;
    std::exception_ptr FatalException; // written by the thread before Finished is set
};

TThread::TThread() : FState(std::make_unique<TState>()) {}

TThread::~TThread() {
    Terminate();
    // The thread must be joined before FState goes, because destroying a joinable std::thread
    // terminates the program.
    try {
        WaitFor();
    } catch (...) {
        // A queued method's failure, run meanwhile; a destructor cannot pass it on.
    }
}

void TThread::Start() {
    // After WaitFor has joined, joinable() is false again, so FFinished is what refuses a second
    // start then.
    if (FState->Thread.joinable() || FFinished)
        throw EInvalidOperation("the thread has been started already");
    FState->Thread = std::thread([this] {
        try {
            Execute();
        } catch (...) {
            FState->FatalException = std::current_exception();
        }
        FFinished = true;
        win::WakeMessageLoop();
    });
}

void TThread::WaitFor() {
    if (!FState->Thread.joinable()) return;
    std::exception_ptr First;
    if (IsMainThread()) {
        std::unique_lock<std::mutex> Hold(Calls().Lock);
        while (!FFinished) {
            // Neither a new call nor the end of the thread notifies Ran, so the 5 ms timeout is
            // what makes this loop look again.
            Calls().Ran.wait_for(Hold, std::chrono::milliseconds(5));
            // CheckSynchronize locks the same non-recursive mutex, so it must be free here.
            Hold.unlock();
            try {
                CheckSynchronize();
            } catch (...) {
                // The first failure is kept until after the join, so that the loop still serves
                // the worker to its end.
                if (!First) First = std::current_exception();
            }
            Hold.lock();
        }
    }
    FState->Thread.join();
    if (First) std::rethrow_exception(First);
}

std::exception_ptr TThread::GetFatalException() const {
    return FFinished ? FState->FatalException : nullptr;
}

void TThread::Queue(TThreadMethod Method) {
    auto Call = std::make_shared<TCall>();
    Call->Method = std::move(Method);
    Hand(std::move(Call));
}

void TThread::Synchronize(TThreadMethod Method) {
    // Waiting here would block the only thread that can run the call.
    if (IsMainThread()) {
        Method();
        return;
    }
    auto Call = std::make_shared<TCall>();
    Call->Method = std::move(Method);
    Call->Waited = true;
    Hand(Call);
    std::unique_lock<std::mutex> Hold(Calls().Lock);
    Calls().Ran.wait(Hold, [&] { return Call->Done; });
    if (Call->Error) std::rethrow_exception(Call->Error);
}

bool TThread::CheckSynchronize() {
    if (!IsMainThread()) return false;
    std::deque<std::shared_ptr<TCall>> Now;
    {
        std::lock_guard<std::mutex> Guard(Calls().Lock);
        // Taking the whole list lets the methods run without the lock, so they may call Queue;
        // what they add waits for the next pass.
        Now.swap(Calls().Waiting);
    }
    std::exception_ptr First;
    for (const std::shared_ptr<TCall>& Call : Now) {
        std::exception_ptr Error;
        try {
            Call->Method();
        } catch (...) {
            Error = std::current_exception();
        }
        // Done and Error change under one lock, so a woken caller that sees Done also sees its
        // Error.
        std::lock_guard<std::mutex> Guard(Calls().Lock);
        Call->Done = true;
        if (Call->Waited)
            Call->Error = Error; // the waiting thread gets it
        else if (Error && !First)
            First = Error;
    }
    if (!Now.empty()) Calls().Ran.notify_all();
    if (First) std::rethrow_exception(First);
    return !Now.empty();
}

bool TThread::IsMainThread() {
    return std::this_thread::get_id() == MainThreadId;
}

} // namespace vcl
