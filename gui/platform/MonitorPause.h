#pragma once

#include <cstdint>

// After the editor moves to another monitor the OpenGL views pause for a
// moment while the window system settles the new surface.
class MonitorPause
{
public:
    static constexpr int kPauseMs = 200;

    // A monitor area is told apart by its top-left corner.
    static int32_t signature(int x, int y);

    // Called every tick; returns whether painting is paused now.
    bool update(int32_t monitor_signature, uint32_t now_ms);

private:
    bool known = false;
    int32_t last_signature = 0;
    int32_t pause_ms = -1;
    uint32_t last_tick_ms = 0;
};
