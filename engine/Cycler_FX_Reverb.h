#pragma once

#include "engine/FX_ColourFilter.h"
#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The MegaVerb effect: each channel passes the colour filter, is scaled by
// "Send", runs through four long all-pass stages in double precision whose
// lengths follow "Size" and a per-channel spread, and is written into a tap
// line from which eight closely spaced taps are summed into the wet signal.
// Positions run freely and every index is masked, so a read behind a
// position that is still small lands at the line's far end.
class Cycler_FX_Reverb : public FX_Kind
{
public:
    enum Param
    {
        kSize = 0,     // all-pass lengths, through 17 x Size
        kSend = 1,     // gain into the all-pass chain
        kColor = 2,    // 0 low-pass, 0.5 unfiltered, 1 high-pass
        kLRnd1 = 3,    // left spread seed
        kLRnd2 = 4,    // left offset base (x100): all-pass lengths at once, taps at the next rate change
        kRRnd1 = 5,
        kRRnd2 = 6,
        kDryWet = 7,
        kOn = 8        // the end of a fade-out clears every line
    };

    static constexpr int kStages = 4;
    static constexpr int kTaps = 8;
    static constexpr int kStageSize = 32768;
    static constexpr int kTapLineSize = 8192;

    explicit Cycler_FX_Reverb(double rate);

    // Moves the taps to the channels' tap offsets at the new rate; the
    // lines and the colour tuning stay.
    void set_Samplerate(double rate) override;
    void process(const FX_Block& b) override { process(b.left, b.right, b.params, b.on, b.count); }
    void process(float* left, float* right, const FX_Param* params, bool on, int count);
    // Empties every line; the tap position and delays stay.
    void Clear_Buffers() override;
    // Recomputes the all-pass lengths of both channels for z = 17 x Size.
    void set_new_size(float z);

    int get_stage_length(int channel, int stage) const
    {
        return channels[size_t(channel)].stages[size_t(stage)].length;
    }
    int64_t get_tap_delay(int channel, int tap) const { return channels[size_t(channel)].tap_delays[size_t(tap)]; }
    const FX_ColourFilter::Channel& get_colour_state(int channel) const { return channels[size_t(channel)].colour; }

private:
    struct Stage
    {
        std::vector<double> buffer;
        double gain = 0.7071;
        int length = 0;
        int64_t position = 0;
    };

    struct Channel
    {
        std::vector<double> tap_line;
        std::array<int64_t, kTaps> tap_delays = {};
        float allpass_offset = 0.0f;
        float tap_offset = 0.0f;
        float spread_seed = 0.5f;
        float spread_base = 0.5f;
        std::array<Stage, kStages> stages;
        FX_ColourFilter::Channel colour;
    };

    void set_spread(Channel& ch, float seed, float base);
    void compute_tap_delays(Channel& ch) const;
    float process_sample(Channel& ch, float v, float send) const;

    std::array<Channel, 2> channels;
    int64_t tap_position = 0;
    double sample_rate;
    FX_Fade fade;
    FX_DryWet dry;
    FX_ColourFilter colour;
    float remembered_colour = 0.5f;
    float remembered_size = 4.0f;
};
