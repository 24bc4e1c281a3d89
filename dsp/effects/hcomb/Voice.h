// One voice of the comb bank: a comb per channel tuned to a note, whose
// ringing decays by 60 dB over a duration in seconds, with a resonant
// filter, a shelf and a limiter in the loop.
#pragma once

#include "dsp/effects/hcomb/FilterComb.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace hcomb
{

class Voice
{
public:
    static constexpr int NBR_CHN = 2;
    static constexpr float MAX_FREQ = 2000;  // Hz

    // Allocates. input_buf holds at least max_block_len samples, the
    // longest block the voice is given.
    void reset(double sample_freq, int max_block_len, float* input_buf);
    void clear_buffers();

    void set_note(float note) { _note = note; _pitch_flag = true; }
    void set_duration(float duration) { _duration = duration; _pitch_flag = true; }
    void set_polarity_negative(bool negative) { _negative = negative; _pitch_flag = true; }
    void set_filter(float freq, float reso, float damp);

    bool is_pitch_dirty() const { return _pitch_flag; }
    bool is_filter_dirty() const { return _filter_flag; }
    void update_pitch();
    void update_filter();

    // Input stage then comb of one channel, into dst; then, after every
    // channel of the block, end_block().
    void process_channel(int chn, float* dst, const float* src, int nbr_spl);
    void end_block();
    // Frequency, feedback and input gain at their targets without a glide
    void jump_to_targets();

    float get_freq_target() const { return _freq_target; }
    float get_fdbk_target() const { return _fdbk_target; }
    float get_in_gain_target() const { return _in_gain_target; }

private:
    void scale_input(const float* src, int nbr_spl);

    float _sample_freq = 44100;
    float _inv_fs = 1.0f / 44100;
    float _note = 60;
    float _duration = 1;  // s
    float _flt_freq = 4000;
    float _flt_reso = 0;
    float _flt_damp = 0;
    float* _input_buf = nullptr;
    bool _negative = false;

    float _in_gain_target = 1;
    float _fdbk_target = 0;
    float _freq_target = 262;
    float _in_gain = 1;
    float _fdbk = 0;
    float _freq = 262;
    bool _pitch_flag = true;
    bool _filter_flag = true;

    std::array<dsp::iir::FilterComb, NBR_CHN> _comb_arr;
};

} // namespace hcomb
} // namespace pi
} // namespace mfx
