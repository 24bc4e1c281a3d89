/*
 * Lets the message thread and the render thread take turns over shared draw data through one
 * atomic word holding a flag for each side. Raising a flag retries a compare-and-swap, sleeping 1
 * ms between tries until a bound runs out. Lowering clears only the caller's own bit.
 */
#include "gui/gl/GlHandOver.h"

#include <algorithm>
#include <chrono>
#include <thread>

// A bound of zero or less becomes 1 ms.
GlHandOver::GlHandOver(int max_wait_ms_) : max_wait_ms(max_wait_ms_ > 0 ? max_wait_ms_ : 1) {}

bool GlHandOver::begin_update()
{
    // This flag stays raised for the whole wait, so the render thread can cut its frame short. A
    // timed-out wait is recorded as the full bound.
    update_wanted.store(true, std::memory_order_release);
    const int waited = raise(kUpdating, kRendering);
    update_wanted.store(false, std::memory_order_release);
    longest_update_wait = std::max(longest_update_wait, waited < 0 ? max_wait_ms : waited);
    return waited >= 0;
}

void GlHandOver::end_update() { lower(kUpdating); }

bool GlHandOver::begin_render() { return raise(kRendering, kUpdating) >= 0; }

void GlHandOver::end_render() { lower(kRendering); }

// The test of the other side's flag and the raising of one's own are one
// compare-and-swap, so there is no window between them.
int GlHandOver::raise(int own, int other)
{
    for (int waited = 0;; ++waited)
    {
        // The other side's bit is masked out of the expected value, so the swap fails while that
        // bit is set. For example, with state 1 (rendering), updating expects 0, fails, and
        // sleeps; once state is 0, it stores 2.
        int expected = state.load(std::memory_order_relaxed) & ~other;
        if (state.compare_exchange_strong(expected, expected | own, std::memory_order_acq_rel))
            return waited;
        // With a bound of 100, there are up to 101 attempts and 100 sleeps before -1.
        if (waited >= max_wait_ms)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Only this side's bit is cleared, leaving the other side's flag as it was.
void GlHandOver::lower(int own) { state.fetch_and(~own, std::memory_order_acq_rel); }
