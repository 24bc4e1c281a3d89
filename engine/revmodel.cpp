/*
 * Runs a mono reverb. Each input, scaled by kFixedGain, feeds eight parallel combs that have a
 * one-pole low-pass in their feedback, and the summed comb output passes through four all-passes
 * in series before the wet and dry mix. Every setter except setdry recomputes the comb settings
 * and wet_gain through update.
 */
#include "engine/revmodel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

revmodel::revmodel()
{
    for (int c = 0; c < kCombCount; ++c)
        combs[size_t(c)].buffer.assign(size_t(kCombLengths[size_t(c)]), 0.0f);
    for (int a = 0; a < kAllpassCount; ++a)
        allpasses[size_t(a)].buffer.assign(size_t(kAllpassLengths[size_t(a)]), 0.0f);
    setwet(1.0f);
    setroomsize(0.84f);
    setdry(0.0f);
    setdamp(0.2f);
    setwidth(1.0f);
    mute();
}

void revmodel::mute()
{
    for (Comb& comb : combs)
        std::fill(comb.buffer.begin(), comb.buffer.end(), 0.0f);
    for (Allpass& allpass : allpasses)
        std::fill(allpass.buffer.begin(), allpass.buffer.end(), 0.0f);
}

void revmodel::setroomsize(float value)
{
    room_size = value;
    update();
}

void revmodel::setdamp(float value)
{
    damping = value;
    update();
}

void revmodel::setwet(float value)
{
    wet = value;
    update();
}

void revmodel::setdry(float value)
{
    dry = value;
}

void revmodel::setwidth(float value)
{
    width = value;
    update();
}

void revmodel::update()
{
    // Width 1 gives the full wet level, and width 0 gives half of it.
    wet_gain = wet * (width / 2.0f + 0.5f);
    for (Comb& comb : combs)
    {
        comb.feedback = room_size;
        comb.damp1 = damping;
        // With damping 0.2, the store takes 0.8 of the comb's output and keeps 0.2 of its own
        // previous value.
        comb.damp2 = 1.0f - damping;
    }
}

float revmodel::flush(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // The sign bit is masked out, so negative zero and negative subnormals are flushed as well.
    return (bits & 0x7f800000u) == 0 ? 0.0f : v;
}

float revmodel::process_sample(float x)
{
    const float input = x * kFixedGain;
    float sum = 0.0f;
    for (Comb& comb : combs)
    {
        float& cell = comb.buffer[size_t(comb.index)];
        // The cell is read before it is overwritten, so y is the value written one full line
        // length ago.
        const float y = flush(cell);
        comb.store = flush(y * comb.damp2 + comb.store * comb.damp1);
        cell = input + comb.store * comb.feedback;
        if (++comb.index >= int(comb.buffer.size()))
            comb.index = 0;
        sum += y;
    }
    float signal = sum;
    for (Allpass& allpass : allpasses)
    {
        float& cell = allpass.buffer[size_t(allpass.index)];
        const float b = flush(cell);
        cell = signal + b * allpass.feedback;
        // All-pass feedback stays at 0.5, and the output is the delayed value minus the current
        // signal.
        signal = b - signal;
        if (++allpass.index >= int(allpass.buffer.size()))
            allpass.index = 0;
    }
    return signal * wet_gain + x * dry;
}

void revmodel::processmono(float* buffer, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        buffer[i] = process_sample(buffer[i]);
}
