// Hard clipper whose corners are smoothed with band-limited ramp
// (polyBLAMP) corrections. Each corner is found on a parabola through
// three inputs and corrected over four outputs, so the output runs three
// samples behind the input.
#pragma once

#include <array>

namespace mfx
{
namespace pi
{
namespace dclip
{

class PreClipper
{
public:
    static constexpr int DELAY = 3;  // Samples

    void set_level(float level) { _level = level; }

    // In place. The rings and pending corners are the clipper's history;
    // nothing clears them.
    void process_block(float buf[], int nbr_spl);

private:
    static constexpr int RING_LEN = 4;
    static constexpr int RING_MASK = RING_LEN - 1;
    static constexpr int MAX_EVENTS = 4;  // Per output sample
    static constexpr float MAX_SLOPE = 8;

    // A clipping corner at fraction _frac after its sample
    class Event
    {
    public:
        float _frac;
        float _thr;    // The level crossed, +L or -L
        float _slope;  // Of the input at the crossing
    };

    class EventList
    {
    public:
        std::array<Event, MAX_EVENTS> _arr;
        int _nbr = 0;
    };

    float process_sample(float x);
    void find_crossings(float a, float b, float c, float thr);
    void add_event(int pos, float frac, float thr, float slope);
    void apply_events(const EventList& list);

    float _level = 0;
    float _x1 = 0;  // Previous inputs
    float _x2 = 0;
    std::array<float, RING_LEN> _out {};  // Clipped outputs by position
    std::array<EventList, RING_LEN> _evt {};
    int _pos = 0;
};

} // namespace dclip
} // namespace pi
} // namespace mfx
