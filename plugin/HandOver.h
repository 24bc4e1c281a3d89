#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

// Keeps a processed block and an editor exchange, a state save, an editor's
// creation or a state restore from overlapping.
//
// The block holds a priority-inheriting lock for its whole length. Another
// thread only ever tries it, holds it for a copy or a swap into storage it
// reserved beforehand, and lets go: a block that finds it held waits while
// the holder runs at the block's priority, so a busy machine that puts the
// holder aside cannot keep the block waiting. A restore, which takes far
// longer, takes the engine through the lock and lets the lock go at once:
// blocks that start while it loads leave the engine alone instead of waiting.
class HandOver
{
public:
    HandOver();
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Audio thread: marks the block as running. Returns false when a restore
    // has the engine, or when the lock was still held after `max_wait_ms`; the
    // block must then leave the engine alone (and not call end_block).
    bool begin_block(int max_wait_ms);
    void end_block();
    // The longest a block has waited for the lock, in microseconds
    // (benchmarks report it).
    int64_t longest_block_wait_us() const { return longest_wait_us.load(); }

    // Any other thread: one attempt, which fails while a block, another
    // exchange or a restore has the engine. The holder only copies or swaps.
    bool try_begin_exchange();
    void end_exchange();

    // A restore: one attempt to take the engine for as long as it loads.
    bool try_begin_restore();
    void end_restore();

private:
    pthread_mutex_t lock;
    std::atomic<bool> restoring { false };
    std::atomic<int64_t> longest_wait_us { 0 };
};
