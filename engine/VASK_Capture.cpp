#include "engine/VASK_Capture.h"

#include <algorithm>
#include <cmath>

VASK_Capture::VASK_Capture(double sample_rate)
    : slot_samples(std::make_unique<float[]>(size_t{kSlotCount} * kChannelCount * kRingSize)),
      history(std::make_unique<float[]>(size_t{kChannelCount} * kRingSize))
{
    reset_slots(sample_rate);
}

void VASK_Capture::reset_slots(double sample_rate)
{
    rate_constant = sample_rate;
    crossfade_step = kSlotFadeRate * static_cast<float>(1.0 / sample_rate);
    for (int s = 0; s < kSlotCount; ++s)
    {
        valid[s] = false;
        length[s] = 0;
        capture_half_frequency[s] = 0.0;
        loop_rate[s] = 0.0;
        read_position[s][0] = 0.0;
        read_position[s][1] = 0.0;
    }
    write_position = 0;
    last_write_count = 0;
    active_slot = 0;
    crossfade = 0.0f;
}

void VASK_Capture::write_history(const float* left, const float* right, int count)
{
    for (int i = 0; i < count; ++i)
    {
        history_data(0)[write_position] = left[i];
        history_data(1)[write_position] = right[i];
        write_position = (write_position + 1) & kRingMask;
    }
    last_write_count = count;
}

bool VASK_Capture::choose_target(double frequency, float amount, Target& target)
{
    target.half_frequency = frequency * 0.5;
    if (!(target.half_frequency >= 1.0))
        return false;

    target.capture = amount >= 1.0f;
    if (target.capture)
    {
        // A capture during a slot change would cut the fade short.
        if (crossfade != 0.0f && crossfade != 1.0f)
            return false;
        active_slot = 1 - active_slot;
    }
    target.slot = active_slot;

    if (target.capture)
    {
        const double period = std::floor(rate_constant / target.half_frequency);
        target.length = std::max(static_cast<int64_t>(std::min(period, static_cast<double>(kRingSize))), kMinLength);
    }
    else
        target.length = length[target.slot];
    return true;
}

int64_t VASK_Capture::get_start(int64_t target_length, int offset) const
{
    // Counted back from the trigger's own sample, not from the end of the
    // sub-block: the stretch must not move with the sub-block's length or
    // run earlier the later the trigger falls.
    const int64_t after_trigger = std::max(0, last_write_count - 1 - offset);
    // Masked rather than wrapped once: the longest loop with an offset
    // reaches back more than a whole ring.
    return (write_position - after_trigger - 2 * target_length) & kRingMask;
}

float VASK_Capture::write_slot(const Target& target, int64_t start, float amount)
{
    const int64_t n = target.length;
    const int64_t join = std::max(n >> 3, kMinJoinLength);
    const int64_t join_start = n - join;
    float peak = -1.0f;
    for (int c = 0; c < kChannelCount; ++c)
    {
        float* slot = slot_data(target.slot, c);
        for (int64_t i = 0; i < n; ++i)
        {
            float source = history_at(c, start + i);
            if (i >= join_start)
            {
                // Fade into the samples that precede the start: the last
                // sample is the one just before slot sample 0.
                const float o = static_cast<float>(i - join_start + 1) / static_cast<float>(join);
                source = history_at(c, start + i - n) * o + source * (1.0f - o);
            }
            slot[i] = target.capture ? source : slot[i] * (1.0f - amount) + source * amount;
            peak = std::max(peak, std::fabs(slot[i]));
        }
    }
    return peak;
}

void VASK_Capture::finish_capture(const Target& target)
{
    const int s = target.slot;
    valid[s] = true;
    length[s] = target.length;
    capture_half_frequency[s] = target.half_frequency;
    loop_rate[s] = rate_constant / static_cast<double>(target.length);
    read_position[s][0] = 0.0;
    read_position[s][1] = 0.0;
}

void VASK_Capture::play_slots(float* left, float* right, double half_frequency, double ratio_left,
                              double ratio_right, int count)
{
    const double inc[kSlotCount][kChannelCount] = {
        {get_increment(0, half_frequency, ratio_left), get_increment(0, half_frequency, ratio_right)},
        {get_increment(1, half_frequency, ratio_left), get_increment(1, half_frequency, ratio_right)},
    };

    if (crossfade == static_cast<float>(active_slot))
    {
        const int s = active_slot;
        play_one_slot(s, left, right, inc[s][0], inc[s][1], count);
        return;
    }

    for (int i = 0; i < count; ++i)
    {
        const float l0 = read_slot(0, 0, inc[0][0]);
        const float r0 = read_slot(0, 1, inc[0][1]);
        const float l1 = read_slot(1, 0, inc[1][0]);
        const float r1 = read_slot(1, 1, inc[1][1]);
        left[i] = crossfade * l1 + (1.0f - crossfade) * l0;
        right[i] = crossfade * r1 + (1.0f - crossfade) * r0;
        if (active_slot == 1)
            crossfade = std::min(1.0f, crossfade + crossfade_step);
        else
            crossfade = std::max(0.0f, crossfade - crossfade_step);
    }
}

void VASK_Capture::play_one_slot(int slot, float* left, float* right, double increment_left,
                                 double increment_right, int count)
{
    for (int i = 0; i < count; ++i)
    {
        left[i] = read_slot(slot, 0, increment_left);
        right[i] = read_slot(slot, 1, increment_right);
    }
}

// Slot samples per output sample: the loop repeats half_frequency times a
// second, its pitch following the note against the note it was taken at.
double VASK_Capture::get_increment(int slot, double half_frequency, double ratio) const
{
    if (!valid[slot])
        return 0.0;
    const double increment = half_frequency * ratio / loop_rate[slot];
    // Reading never runs backwards or jumps to a position it cannot index.
    return std::isfinite(increment) && increment > 0.0 ? increment : 0.0;
}

float VASK_Capture::read_slot(int slot, int channel, double increment)
{
    if (!valid[slot])
        return 0.0f;
    const int64_t n = length[slot];
    const float* samples = slot_data(slot, channel);
    double& position = read_position[slot][channel];
    const double whole = std::floor(position);
    const int64_t k = static_cast<int64_t>(whole) % n;
    const float f = static_cast<float>(position - whole);
    const float value = f * samples[(k + 1) % n] + (1.0f - f) * samples[k];
    // fmod gives exactly position - n for a step below one loop, and keeps
    // faster steps inside the loop too.
    position += increment;
    if (position >= static_cast<double>(n))
        position = std::fmod(position, static_cast<double>(n));
    return value;
}
