#include "engine/VASK_for_ring.h"

VASK_for_ring::VASK_for_ring(double sample_rate)
    : VASK_Capture(sample_rate)
{
}

void VASK_for_ring::reset(double sample_rate)
{
    reset_slots(sample_rate);
}

void VASK_for_ring::VASK_Trig(double frequency, int offset, float amount)
{
    Target target;
    if (!choose_target(frequency, amount, target))
        return;
    write_slot(target, align_start(get_start(target.length, offset)), amount);
    if (target.capture)
        finish_capture(target);
}

float VASK_for_ring::channel_product(int64_t index) const
{
    return history_at(0, index) * history_at(1, index);
}

// Looks back in steps of 16 for the first place where the channels' product
// turns negative, then forward sample by sample for the left channel's
// upward zero crossing. Without a sign change the start stays.
int64_t VASK_for_ring::align_start(int64_t start) const
{
    for (int64_t d = kSearchStep; d <= kSearchReach; d += kSearchStep)
    {
        if (!(channel_product(start - d) < 0.0f && channel_product(start - d + kSearchStep) >= 0.0f))
            continue;
        const int64_t back = start - d;
        for (int64_t k = back + 1; k <= back + kSearchStep; ++k)
            if (history_at(0, k - 1) < 0.0f && history_at(0, k) >= 0.0f)
                return k & kRingMask;
        return (back + kSearchStep) & kRingMask;
    }
    return start;
}
