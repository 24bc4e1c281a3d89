#pragma once

#include <atomic>
#include <cstdint>

// Keeps a processed block and an editor exchange (or a state restore) from
// overlapping. Each side raises its own flag and then checks the other's;
// with sequentially consistent atomics at most one side can get through, so
// there is no window between a check and a set.
class HandOver
{
public:
    // Audio thread: waits while an exchange runs, yielding its time slice,
    // then marks the block as running. Returns false when the exchange was
    // still running after `max_wait_ms`, in which case the block must leave
    // the engine alone.
    bool begin_block(int max_wait_ms);
    void end_block();
    // The longest a block has waited for an exchange to end, in microseconds
    // (benchmarks report it).
    int64_t longest_block_wait_us() const { return longest_wait_us.load(); }

    // Message thread or a host state call: one attempt to start an exchange;
    // fails while a block runs or another exchange holds it.
    bool try_begin_exchange();
    void end_exchange();

private:
    std::atomic<bool> in_block { false };
    std::atomic<bool> exchange_busy { false };
    std::atomic<int64_t> longest_wait_us { 0 };
};
