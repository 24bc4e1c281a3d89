#pragma once

#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"

#include <cstdint>
#include <vector>

// The Delay effect: a stereo feedback delay with two lines of up to 8
// seconds. Its time, feedback and mix glide towards the knobs, the time by
// at most 0.3 x (target / current) samples per sample, so a moved time
// knob bends the pitch instead of clicking. It mixes dry and wet itself.
// Once switched off and faded out it wipes its lines, 8192 samples per
// sub-block, so switching on again never replays old audio.
class Cycler_FX_Delay : public FX_Kind
{
public:
    enum Param
    {
        kTime = 0,       // 8 t^4 seconds, at least 10 samples
        kFeedback = 1,   // gain of the delayed signal fed back into both lines
        kDryWet = 2,     // 0.5 is full dry plus full wet
        kSend = 3,       // gain of the input written into the lines
        kLeftRight = 4,  // below 0.5 shortens the left time and raises its feedback; above, the right
        kOn = 5
    };

    static constexpr double kMaxSeconds = 8.0;
    // Shortest delay, and the line's spare room beyond the longest one.
    static constexpr float kMinTime = 10.0f;
    // Line samples zeroed per sub-block while a wipe runs.
    static constexpr int64_t kWipeStep = 8192;

    explicit Cycler_FX_Delay(double sample_rate);

    // Rebuilds both lines empty for the rate; the glides start afresh.
    void set_Samplerate(double sample_rate) override;
    void process(const FX_Block& block) override;
    // Zeroes both lines at once.
    void Clear_Buffers() override;

    int64_t get_line_length() const { return line_length; }
    float get_left_time() const { return left.time; }
    float get_right_time() const { return right.time; }
    float get_left_feedback() const { return left.feedback; }
    float get_right_feedback() const { return right.feedback; }
    bool is_wiping() const { return clearing; }

private:
    // One channel's line with its gliding time and feedback.
    struct Side
    {
        std::vector<float> line;
        float time = -1.0f;       // samples; -1 until the first sub-block
        float feedback = -1.0f;
        float time_target = 0.0f;
        float feedback_target = 0.0f;
        float time_step = 0.0f;
        float feedback_step = 0.0f;
        float time_step_limit = 0.0f;
    };

    static float mix_step_limit_for(double sample_rate);
    void allocate_lines(float length);
    void take_first_values(const FX_Param* params);
    void set_targets(const FX_Param* params, int count);
    void set_steps(int count);
    void set_time_step(Side& side, int count) const;
    void run(const FX_Block& block);
    // One wipe step; the flag drops once the whole line is zero.
    void wipe_step();
    void start_wipe();

    // parameters
    double sample_rate;
    float mix_step_limit;        // largest change of feedback and mix per sample
    // state
    Side left;
    Side right;
    float dry_wet = -1.0f;
    float dry_wet_target = 0.0f;
    float dry_wet_step = 0.0f;
    int32_t write_index = 0;
    FX_Fade fade;
    int64_t line_length = 0;    // n: the lines wrap here
    float line_length_f = 0.0f;  // the same as a float; times reach it but not beyond
    int64_t clearing_position = 0;
    bool clearing = false;
};
