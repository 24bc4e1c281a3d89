#pragma once

#include "engine/VASK_Capture.h"

// Loop recorder of the Ring/Amp Mod effect's VASK modes: the shared recorder,
// with each stretch moved back to the left channel's upward zero crossing
// before a sign change between the channels, so that loops start quietly.
class VASK_for_ring : public VASK_Capture
{
public:
    static constexpr int64_t kSearchStep = 16;
    static constexpr int64_t kSearchReach = 496;   // farthest coarse step back

    explicit VASK_for_ring(double sample_rate);

    // Forgets every slot for a new sample rate (see VASK_Capture::reset_slots).
    void reset(double sample_rate);

    // Captures (amount >= 1) or blends (0 < amount < 1) one period of half
    // the frequency into a slot. offset is the trigger's sample within the
    // current sub-block, 0 for a blend.
    void VASK_Trig(double frequency, int offset, float amount);

private:
    int64_t align_start(int64_t start) const;
    float channel_product(int64_t index) const;
};
