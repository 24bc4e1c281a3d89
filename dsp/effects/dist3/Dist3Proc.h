// The signal path of Distortion 3: low shelf, gain, 4x oversampling, slew
// limits around a class A stage (one shaper fed with twice the signal plus
// a bias) or a class B stage (two half-wave shapers in push-pull), a bias
// that follows the envelope of the input or of the fed-back output, a
// sagging power supply, volume and a closing low-pass.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/common/SlewLimiter.h"
#include "dsp/effects/dist3/FeedbackDelay.h"
#include "dsp/effects/dist3/Psu.h"
#include "dsp/effects/dist3/Shaper.h"
#include "fstb/AllocAlign.h"
#include "mfx/dsp/iir/Biquad.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace dist3
{

class Dist3Proc
{
public:
    static constexpr int NBR_CHN = 2;

    Dist3Proc();

    void reset(double sample_freq, int max_buf_len);
    // Latency in samples at the host rate, from the oversamplers alone
    static int compute_latency(double sample_freq);
    void clear_buffers();
    // The ramps start at their targets, as after a clear.
    void skip_ramps();

    void set_hpf_freq(float freq);
    void set_slew_rate_in(float rate);
    void set_lpf_freq(float freq);
    void set_slew_rate_out(float rate);
    void set_bias(float bias_static, float bias_dynamic);
    void set_bias_lpf_freq(float freq);
    void set_bias_feedback(bool feedback_flag) { _feedback_flag = feedback_flag; }
    void set_psu(bool on_flag, float ripple_level, float ripple_freq);
    void set_gain(float gain);
    void set_class_b(bool class_b_flag) { _class_b_flag = class_b_flag; }
    void set_type(int type);

    bool is_bias_feedback() const { return _feedback_flag; }

    // At most FeedbackDelay::DELAY samples with the feedback bias source
    void process_sub_block(float* const dst[], const float* const src[], int nbr_spl, int nbr_chn);

private:
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    // A value ramped linearly over each sub-block towards its target
    class Ramp
    {
    public:
        void advance() { _beg = _end; _end = _target; }
        void snap() { _beg = _target; _end = _target; }

        float _target = 0;
        float _beg = 0;
        float _end = 0;
    };

    class Channel
    {
    public:
        dsp::iir::Biquad _in_flt;   // low shelf and DC blocker
        dsp::iir::Biquad _env_flt;  // low-pass of the rectified bias source
        common::SlewLimiter _slew_in;
        dsp::iir::Biquad _low_cut;  // at the 4x rate
        float _bias_last = 0;
        common::Oversampling4x::Upsampler _us;
        Shaper _shaper_a;
        Shaper _shaper_b;
        common::Oversampling4x::Downsampler _ds;
        Psu _psu;
        common::SlewLimiter _slew_out;
        dsp::iir::Biquad _out_flt;  // low-pass and DC blocker
        FeedbackDelay _fdbk;
    };

    float compute_bias_scale(float dyn, float gain) const;
    void update_input_filter();
    void process_channel(Channel& chn, float* dst, const float* src, int nbr_spl);
    void compute_bias(Channel& chn, int nbr_spl);
    void shape(Channel& chn, int nbr_spl_ovr);

    std::array<Channel, NBR_CHN> _chn_arr;

    float _sample_freq = 44100;
    float _inv_fs = 1.0f / 44100;
    float _hpf_freq = 20;      // Hz
    float _bias_lpf_freq = 100;
    float _lpf_freq = 20000;

    Ramp _gain;
    Ramp _volume;
    Ramp _bias_static;
    Ramp _bias_dynamic;

    float _dc_b[2] = { 1, 0 };  // first-order high-pass at 5 Hz
    float _dc_a[2] = { 1, 0 };

    bool _feedback_flag = false;
    bool _class_b_flag = false;
    bool _psu_flag = false;
    bool _input_filter_dirty_flag = true;

    Buffer _buf_sig;
    Buffer _buf_bias;
    Buffer _buf_sig_ovr;
    Buffer _buf_bias_ovr;
};

} // namespace dist3
} // namespace pi
} // namespace mfx
