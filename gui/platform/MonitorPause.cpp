/*
 * Holds the OpenGL views back for kPauseMs after the monitor signature changes, counting down by
 * the real time between ticks.
 */
#include "gui/platform/MonitorPause.h"

// (x + y)^2 + y^2 with 32-bit wrap-around, computed unsigned so it never overflows.
int32_t MonitorPause::signature(int x, int y)
{
    const uint32_t sum = (uint32_t) x + (uint32_t) y;
    return (int32_t) (sum * sum + (uint32_t) y * (uint32_t) y);
}

bool MonitorPause::update(int32_t monitor_signature, uint32_t now_ms)
{
    if (! known || monitor_signature != last_signature)
    {
        known = true;
        last_signature = monitor_signature;
        pause_ms = kPauseMs;
    }
    else if (pause_ms >= 0)
    {
        // Unsigned subtraction keeps the step right across a wrap of the millisecond counter. For
        // example, after a change at 1000, a tick at 1150 leaves 50 and stays paused, and a tick
        // at 1260 ends the pause.
        pause_ms -= (int32_t) (now_ms - last_tick_ms);
        if (pause_ms < 0)
            pause_ms = -1;
    }
    last_tick_ms = now_ms;
    return pause_ms >= 0;
}
