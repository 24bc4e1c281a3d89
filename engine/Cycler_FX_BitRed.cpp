/*
 * Runs the Bit/Samplerate chain on one stereo sub-block in place. process decodes the waveshaper
 * from the block value of "WS" and lets the fade decide whether to run at all. It then keeps the
 * input before any stage overwrites the buffers, runs both channels through process_channel, and
 * finally mixes and blends. Each channel has its own Hold, whose counter carries across calls, so
 * a hold can span sub-block boundaries.
 */
#include "engine/Cycler_FX_BitRed.h"

#include <algorithm>
#include <cmath>

namespace
{

// Each formula carries its own rounding of pi; the sound depends on it.
constexpr float kPiType1 = 3.141592f;
constexpr float kPiType2 = 3.1415892f;
constexpr float kPiType10 = 3.1415927f;

// Largest quantiser step index converted to an integer: far beyond any
// audio level at the finest step, and exactly representable as a float.
constexpr float kMaxStepIndex = 1073741824.0f;   // 2^30

// [-1, 1]; NaN (from an overflowing formula) becomes silence.
float clamp_unit(float x)
{
    // std::clamp passes NaN through unchanged, so it has to be caught first.
    if (std::isnan(x))
        return 0.0f;
    return std::clamp(x, -1.0f, 1.0f);
}

// Moves x one tenth towards 0 from its side (0 itself goes down).
float pull_in(float x)
{
    // Values nearer to 0 than a tenth cross over, so 0.05 becomes -0.05.
    return x >= 0.0f ? x - 0.1f : x + 0.1f;
}

float shape_type14(float x)
{
    float v = x;
    // Five rounds of a square-root sine fold; the negative side uses the factor 2.0002 instead of
    // 8, so the curve is not odd.
    for (int i = 0; i < 5; ++i)
        v = v > 0.0f ? std::sin(std::sqrt(8.0f * v)) : -std::sin(std::sqrt(-2.0002f * v));
    return clamp_unit(v) * 0.25f;
}

float shape_type15(float x)
{
    const float l = pull_in(x);
    const float l2 = l * l;
    return clamp_unit(2.0f * l2 * l + l * std::sin(200.0f * l2) + 0.1f * std::sin(100.0f * l2 * l2));
}

float shape(float x, int type)
{
    switch (type)
    {
    case 1:
        return clamp_unit(2.0f * x * std::sin(2.0f * kPiType1 * x));
    case 2:
    {
        const float s = std::sin(kPiType2 * x);
        return clamp_unit(2.0f * s * s * s);
    }
    case 3:
        return clamp_unit(0.8f * std::sin(std::exp(10.0f * x)));
    case 4:
    {
        const float t = x + 1.095f;
        const float t2 = t * t;
        return clamp_unit(std::cos(t2 * t2 * t));
    }
    case 5:
        return clamp_unit(std::sin(2.0f * x * std::cos(x * x * x)));
    case 6:
        return clamp_unit(std::cos(std::sin(40.0f * x)));
    case 7:
        // A soft clipper: 0.02 gives 0.6 * pi/4, about 0.47, and 1 gives about 0.93.
        return clamp_unit(0.6f * std::atan2(x, 0.02f));
    case 8:
    {
        const float t = 10.0f * x;
        // Peaks at 0: x = 0 gives log(100)/3, about 1.54, which is clamped to 1, while x = 1 gives
        // about -1.54, clamped to -1.
        return clamp_unit(std::log(1.0f / (t * t + 0.01f)) / 3.0f);
    }
    case 9:
        return clamp_unit(2.0f * std::sin(x * std::sin(100.0f * x) + 2.0f * x * x));
    case 10:
        return clamp_unit(std::sqrt(std::fabs(std::sin(2.0f * kPiType10 * x))));   // never negative
    case 11:
        return clamp_unit(std::cos(std::sin(100.0f * x)));
    case 12:
        return clamp_unit(x > 0.0f ? std::sin(std::sqrt(x)) : -std::sin(std::sqrt(-x)));
    case 13:
        return clamp_unit(pull_in(x));
    case 14:
        return shape_type14(x);
    case 15:
        return shape_type15(x);
    case 16:
        // An even curve: 0 maps to -1 and both -1 and 1 map to 1.
        return clamp_unit(2.0f * x * x - 1.0f);
    default:
        return x;
    }
}

}   // namespace

Cycler_FX_BitRed::Cycler_FX_BitRed(double rate)
    : sample_rate(rate)
{
}

void Cycler_FX_BitRed::process(float* left, float* right, const FX_Param* params, bool on, int count)
{
    const int shaper = decode_shaper(params[kWS].block());
    // When fade.start returns false, the buffers are left as they came in.
    if (!fade.start(on))
        return;
    dry.keep(left, right, count);
    fade.keep_input(left, right, on, count);

    process_channel(left, hold_left, params, shaper, count);
    process_channel(right, hold_right, params, shaper, count);

    dry.mix(left, right, params[kDryWet], count);
    fade.blend(left, right, on, count);
}

void Cycler_FX_BitRed::process_channel(float* buffer, Hold& state, const FX_Param* params, int shaper,
                                       int count) const
{
    Process_Math(buffer, shaper, count);
    const float bit = params[kBit].block();
    if (bit < 1.0f)
        quantise(buffer, bit, count);
    const float sample = params[kSample].block();
    if (sample < 1.0f)
        hold(buffer, state, get_hold_period(sample_rate, sample), count);
    const FX_Param& level = params[kLevel];
    for (int i = 0; i < count; ++i)
        buffer[i] *= level.at(i);
}

void Cycler_FX_BitRed::Process_Math(float* buffer, int type, int count)
{
    if (type < 1 || type > kShaperCount)
        return;
    for (int i = 0; i < count; ++i)
        buffer[i] = shape(buffer[i], type);
}

int Cycler_FX_BitRed::decode_shaper(float value)
{
    if (value >= 1.0f)
        return kShaperCount;
    // This test also catches NaN, which fails every comparison.
    if (!(value > 0.0f))
        return 0;
    // Each type takes a slice 1/16 wide centred on its multiple of 1/16: 0.5 gives floor(0.53125 *
    // 16) = 8, and 0.03125 is the first value that gives type 1.
    const float step = std::floor((value + 0.03125f) * kShaperCount);
    return std::clamp(static_cast<int>(step), 0, kShaperCount);
}

int64_t Cycler_FX_BitRed::get_hold_period(double rate, float sample)
{
    // 70 Hz at 0, about 16 kHz towards 1, along a cubic.
    const float divisor = 70.0f + 16314.0f * sample * sample * sample;
    // The result is truncated: at 44.1 kHz, 0 gives 44100 / 70 = 630, and just below 1 the divisor
    // nears 16384, giving 2.
    return static_cast<int64_t>(rate / divisor);
}

// Rounds to steps of 1/h offset by half a step, odd around 0: values too
// small to reach the first step flip to the opposite side. The step index
// is clamped before it becomes an integer, and NaN becomes 0.
void Cycler_FX_BitRed::quantise(float* buffer, float bit, int count)
{
    // At bit 0, q is about 1.07, h about 0.536 and u about 0.933. So x = 0.2 reaches step 1 and
    // outputs 0.933, while x = 0.1 stays on step 0 and comes out as -0.933.
    const float q = std::exp2(16.0f * bit + 0.1f);
    const float h = q / 2.0f;
    const float u = 0.5f / h;
    for (int i = 0; i < count; ++i)
    {
        // An exact 0 matches no branch below and stays 0.
        const float x = buffer[i];
        if (std::isnan(x))
        {
            buffer[i] = 0.0f;
        }
        else if (x > 0.0f)
        {
            // The cap keeps the float below the int32_t limit before the cast.
            const auto n = static_cast<int32_t>(std::min(std::floor(x * h + u), kMaxStepIndex));
            buffer[i] = static_cast<float>(n) / h - u;
        }
        else if (x < 0.0f)
        {
            const auto m = static_cast<int32_t>(std::min(std::floor(u - x * h), kMaxStepIndex));
            buffer[i] = -(static_cast<float>(m) / h - u);
        }
    }
}

void Cycler_FX_BitRed::hold(float* buffer, Hold& state, int64_t period, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A new value is captured once the counter passes period, so captures come every period +
        // 2 samples; for example, a period of 630 holds each value for 632 samples.
        if (state.counter > period)
        {
            state.held = buffer[i];
            state.counter = 0;
        }
        else
        {
            ++state.counter;
        }
        buffer[i] = state.held;
    }
}
