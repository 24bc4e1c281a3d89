/*
 * A stereo feedback delay with one ring buffer per side, each read at a fractional distance behind
 * a shared write index. process sets the order of calls. take_first_values fills values marked
 * unset with -1, set_targets turns the parameters into targets, set_steps picks per-sample
 * increments within limits, and run walks time, feedback and mix along those increments as it
 * processes. After the fade switches the effect off, the lines are wiped kWipeStep samples per
 * call, and any remaining wipe is finished at once before the effect sounds again.
 */
#include "engine/Cycler_FX_Delay.h"

#include "engine/FX_Denormal.h"
#include "engine/FX_HermiteRing.h"

#include <algorithm>
#include <cstring>

namespace
{

// The time moves by at most this share of (target / current) samples per sample.
constexpr float kTimeFollow = 0.3f;
// Shortest normalised time after the stereo offset: keeps the ratios finite.
constexpr float kMinNormalisedTime = 1e-7f;
// Largest change of feedback and mix per sample is this many per second.
constexpr float kMixStepPerSecond = 4.41f;
// The per-sample limit used at rates of 1000 Hz or less.
constexpr float kLowRateMixStep = 1e-4f;

float fourth_power(float t)
{
    const float t2 = t * t;
    return t2 * t2;
}

}   // namespace

Cycler_FX_Delay::Cycler_FX_Delay(double rate)
    : sample_rate(rate), mix_step_limit(mix_step_limit_for(rate))
{
    allocate_lines(static_cast<float>(kMaxSeconds * rate) + kMinTime);
}

float Cycler_FX_Delay::mix_step_limit_for(double rate)
{
    // At 44.1 kHz this is 1e-4 per sample, so feedback or mix needs at least 10000 samples, about
    // 0.23 s, to go from 0 to 1.
    return rate > 1000.0 ? kMixStepPerSecond / static_cast<float>(rate) : kLowRateMixStep;
}

void Cycler_FX_Delay::allocate_lines(float length)
{
    line_length_f = length;
    // The float length serves the time arithmetic; the truncated integer is the ring size used to
    // wrap the write index.
    line_length = static_cast<int64_t>(length);
    // Two spare samples past the ring, as the lines have always had.
    const auto size = static_cast<size_t>(line_length + 2);
    left.line.assign(size, 0.0f);
    right.line.assign(size, 0.0f);
}

void Cycler_FX_Delay::set_Samplerate(double rate)
{
    sample_rate = rate;
    // The lines are reallocated zeroed, so a wipe in progress is dropped, and the -1 markers make
    // the next process take its values from the parameters.
    clearing_position = 0;
    clearing = false;
    allocate_lines(static_cast<float>(kMaxSeconds * rate));
    write_index = 0;
    left.time = -1.0f;
    right.time = -1.0f;
    left.feedback = -1.0f;
    right.feedback = -1.0f;
    dry_wet = -1.0f;
}

void Cycler_FX_Delay::Clear_Buffers()
{
    // Zeroes only the ring part of both lines, not the spare samples past it.
    const auto n = static_cast<size_t>(line_length);
    std::fill_n(left.line.begin(), n, 0.0f);
    std::fill_n(right.line.begin(), n, 0.0f);
    mix_step_limit = mix_step_limit_for(sample_rate);
}

void Cycler_FX_Delay::wipe_step()
{
    if (!clearing)
        return;
    if (clearing_position < line_length)
    {
        // At most kWipeStep samples are zeroed per call, which spreads the cost of clearing long
        // lines over many sub-blocks.
        const int64_t end = std::min(line_length, clearing_position + kWipeStep);
        const auto first = static_cast<size_t>(clearing_position);
        const auto length = static_cast<size_t>(end - clearing_position);
        std::memset(left.line.data() + first, 0, length * sizeof(float));
        std::memset(right.line.data() + first, 0, length * sizeof(float));
        clearing_position += kWipeStep;
    }
    // clearing_position may overshoot line_length by up to one step; this test ends the wipe
    // either way.
    if (clearing_position >= line_length)
        clearing = false;
}

void Cycler_FX_Delay::start_wipe()
{
    if (clearing)
        return;
    clearing_position = 0;
    clearing = true;
    wipe_step();
}

void Cycler_FX_Delay::process(const FX_Block& b)
{
    if (fade.get_level() == 0.0f)
    {
        // When fully faded out and off, no audio work is done, only the next wipe chunk; the
        // buffers pass through untouched.
        if (!b.on)
        {
            wipe_step();
            return;
        }
        // Whatever is left of the wipe goes now: nothing old may sound.
        while (clearing)
            wipe_step();
    }
    fade.start(b.on);

    take_first_values(b.params);
    set_targets(b.params, b.count);
    set_steps(b.count);

    fade.keep_input(b.left, b.right, b.on, b.count);
    run(b);
    // A true return from blend starts the wipe.
    if (fade.blend(b.left, b.right, b.on, b.count))
        start_wipe();
}

void Cycler_FX_Delay::take_first_values(const FX_Param* params)
{
    if (left.time == -1.0f)
        left.time = params[kTime].block();
    if (right.time == -1.0f)
        right.time = params[kTime].block();
    if (left.feedback == -1.0f)
        left.feedback = params[kFeedback].block();
    if (right.feedback == -1.0f)
        right.feedback = params[kFeedback].block();
    if (dry_wet == -1.0f)
        dry_wet = params[kDryWet].block();
}

void Cycler_FX_Delay::set_targets(const FX_Param* params, int count)
{
    // The targets take each parameter's value at the end of the sub-block, so the glides aim at
    // where the parameter will be.
    const float time = params[kTime].last(count);
    const float feedback = params[kFeedback].last(count);
    const float p = params[kLeftRight].block();
    float time_left = time;
    float time_right = time;
    float feedback_left = feedback;
    float feedback_right = feedback;
    // The shortened side also feeds back more, so both sides ring out alike.
    if (p < 0.5f)
    {
        // The left time factor runs from 0.5 at p = 0 up to 1 at the centre. The left feedback
        // becomes f(2 - f) at p = 0, so 0.5 rises to 0.75, and it tends back to f toward the
        // centre.
        time_left *= 0.5f * (1.0f - 2.0f * p) + 2.0f * p;
        feedback_left = feedback * feedback + (1.0f - feedback) * (2.0f - 2.0f * p) * feedback;
    }
    else if (p > 0.5f)
    {
        time_right *= 0.5f * (2.0f * p - 1.0f) + (2.0f - 2.0f * p);
        feedback_right = feedback * feedback + (1.0f - feedback) * 2.0f * p * feedback;
    }

    const float span = line_length_f - kMinTime;
    const auto samples = [&](float t) {
        // Time follows the fourth power of the normalised value, so 0.5 gives a sixteenth of span,
        // and no result falls below kMinTime.
        return std::max(kMinTime, fourth_power(std::clamp(t, kMinNormalisedTime, 1.0f)) * span);
    };
    left.time_target = samples(time_left);
    right.time_target = samples(time_right);
    left.feedback_target = std::clamp(feedback_left, 0.0f, 1.0f);
    right.feedback_target = std::clamp(feedback_right, 0.0f, 1.0f);
    dry_wet_target = std::clamp(params[kDryWet].last(count), 0.0f, 1.0f);

    // A time below the shortest was never set: start at the targets.
    if (left.time < kMinTime || right.time < kMinTime)
    {
        if (left.time < kMinTime)
            left.time = left.time_target;
        if (right.time < kMinTime)
            right.time = right.time_target;
        // If either time is unset, feedback and mix also jump to their targets, on both sides.
        left.feedback = left.feedback_target;
        right.feedback = right.feedback_target;
        dry_wet = dry_wet_target;
    }
}

void Cycler_FX_Delay::set_time_step(Side& side, int count) const
{
    const float raw = (side.time_target - side.time) / static_cast<float>(count);
    // The ratio is at least 1 whichever way the time moves. For example, going from 1000 samples
    // toward 4000 over 64 samples gives a raw step of about 46.9, a ratio of 4 and a limit of 1.2,
    // so the step is 1.2.
    const float ratio = raw > 0.0f ? side.time_target / side.time : side.time / side.time_target;
    side.time_step_limit = kTimeFollow * ratio;
    side.time_step = std::clamp(raw, -side.time_step_limit, side.time_step_limit);
    // A jump to (nearly) the whole line cannot glide there in time: take it at once.
    if (side.time_target + side.time_step / static_cast<float>(count) >= line_length_f)
    {
        side.time = line_length_f;
        side.time_step = 0.0f;
    }
}

void Cycler_FX_Delay::set_steps(int count)
{
    const auto mix_step = [&](float target, float current) {
        // Feedback and mix glide linearly over the sub-block, but never faster than mix_step_limit
        // per sample.
        return std::clamp((target - current) / static_cast<float>(count), -mix_step_limit, mix_step_limit);
    };
    set_time_step(left, count);
    set_time_step(right, count);
    left.feedback_step = mix_step(left.feedback_target, left.feedback);
    right.feedback_step = mix_step(right.feedback_target, right.feedback);
    dry_wet_step = mix_step(dry_wet_target, dry_wet);
}

void Cycler_FX_Delay::run(const FX_Block& b)
{
    const FX_Param& send = b.params[kSend];
    float wet = std::max(0.0f, std::min(1.0f, 2.0f * dry_wet));
    // The crossfade laws: mix 0.5 gives both gains 1, mix 0.25 gives wet 0.5 and dry 1, and mix 0
    // gives dry only.
    float dry = std::max(0.0f, std::min(1.0f, 2.0f - 2.0f * dry_wet));
    // Locals: the audio buffers are floats too, so the compiler would
    // otherwise reload every member after each store.
    float* left_line = left.line.data();
    float* right_line = right.line.data();
    const int64_t n = line_length;
    float time_left = left.time;
    float time_right = right.time;
    float feedback_left = left.feedback;
    float feedback_right = right.feedback;
    float mix = dry_wet;
    int32_t w = write_index;
    // The gains carry twice the slope of the mix, matching the factor 2 in their formulas above.
    const float gain_step = 2.0f * dry_wet_step;
    const float mix_step = dry_wet_step;
    const float time_step_left = left.time_step;
    const float time_step_right = right.time_step;
    const float feedback_step_left = left.feedback_step;
    const float feedback_step_right = right.feedback_step;

    for (int i = 0; i < b.count; ++i)
    {
        const float s = send.at(i);
        const float in_left = b.left[i];
        const float in_right = b.right[i];
        const double position = static_cast<double>(w);

        // Both reads before both writes: the lines are apart, and the two
        // reads can then overlap.
        float y_left = FX_HermiteRing::read(left_line, n, position - static_cast<double>(time_left));
        float y_right = FX_HermiteRing::read(right_line, n, position - static_cast<double>(time_right));
        // The stored sample is the delayed output times the feedback plus the input scaled by the
        // send, so the send sets what enters the line without touching the dry path.
        left_line[w] = FX_Denormal::stored(y_left * feedback_left + in_left * s);
        right_line[w] = FX_Denormal::stored(y_right * feedback_right + in_right * s);
        y_left = FX_Denormal::guard(y_left);
        y_right = FX_Denormal::guard(y_right);

        b.left[i] = FX_Denormal::guard(in_left * dry + y_left * wet);
        b.right[i] = FX_Denormal::guard(in_right * dry + y_right * wet);

        // The gains walk on within the sub-block; they are clamped only at its start.
        wet += gain_step;
        dry -= gain_step;
        time_left += time_step_left;
        time_right += time_step_right;
        feedback_left += feedback_step_left;
        feedback_right += feedback_step_right;
        mix = FX_Denormal::guard(mix + mix_step);

        // The write index wraps at the ring size, so the spare samples are never written here.
        if (++w >= n)
            w = 0;
    }

    // These values are written back so the next sub-block glides on from where this one ended.
    left.time = time_left;
    right.time = time_right;
    left.feedback = feedback_left;
    right.feedback = feedback_right;
    dry_wet = mix;
    write_index = w;
}
