#pragma once

#include <atomic>
#include <chrono>

// Work that another thread asks of the audio thread's next block and waits
// for: the block does it while it holds the engine, so no block waits for a
// thread that the scheduler has put aside.
class BlockRequest
{
public:
    // Asking thread: asks, then waits up to `wait` for a block to take the
    // request. True once a block has done it; false when none took it in
    // time, and the request is withdrawn. A block that took it in time
    // finishes it, however long that takes.
    bool ask_and_wait(std::chrono::milliseconds wait);

    // Audio thread: true when a request waits; the block does the work and
    // then calls done().
    bool take();
    void done();

private:
    enum State
    {
        kNone,
        kAsked,
        kTaken,
        kDone,
    };
    std::atomic<int> state { kNone };
};
