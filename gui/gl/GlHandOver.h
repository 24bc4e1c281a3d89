#pragma once

#include <atomic>

// Hands the data an OpenGL view draws between the message thread, which
// changes it, and the render thread, which draws it. Either side raises its
// own flag only while the other's is down, in one atomic step, so the two can
// never both pass. Waits sleep 1 ms at a time and give up after a bound: the
// message side then keeps its change for a later tick, the render side skips
// drawing the data and asks for another frame.
class GlHandOver
{
public:
    static constexpr int kDefaultMaxWaitMs = 100;

    explicit GlHandOver(int max_wait_ms = kDefaultMaxWaitMs);

    // Message thread: true once the updating flag is raised; false when the
    // render thread held its flag for the whole bound.
    bool begin_update();
    void end_update();

    // Render thread: true once the rendering flag is raised; false when the
    // message thread held its flag for the whole bound.
    bool begin_render();
    void end_render();
    // Render thread, at its checkpoints: the message thread is waiting to
    // change the data, so the frame should end early.
    bool update_waiting() const { return update_wanted.load(std::memory_order_acquire); }

    // Message thread: the longest the updating flag has waited so far, in
    // 1 ms steps.
    int longest_update_wait_ms() const { return longest_update_wait; }

    bool rendering() const { return (state.load(std::memory_order_acquire) & kRendering) != 0; }
    bool updating() const { return (state.load(std::memory_order_acquire) & kUpdating) != 0; }

private:
    static constexpr int kRendering = 1;
    static constexpr int kUpdating = 2;

    // Returns the 1 ms steps waited, or -1 when the bound ran out.
    int raise(int own, int other);
    void lower(int own);

    const int max_wait_ms;
    std::atomic<int> state { 0 };
    std::atomic<bool> update_wanted { false };
    int longest_update_wait = 0;
};
