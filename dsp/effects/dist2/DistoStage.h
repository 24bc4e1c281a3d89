// One distortion stage of the double distortion: high-pass, a bias that
// follows the signal's own envelope, gain, 4x oversampling around one of 30
// waveshaper types, output gain and low-pass. The shaper sees 8 times the
// gain; the output gain takes the 8 back, and below unity gain the gain
// too, so that small signals keep their level there.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/common/ShaperState.h"
#include "dsp/effects/common/SlewLimiter.h"
#include "fstb/AllocAlign.h"
#include "mfx/dsp/iir/Biquad.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace dist2
{

class DistoStage
{
public:
    static constexpr int NBR_CHN = 2;
    static constexpr int NBR_TYPES = 30;
    static constexpr int TYPE_SLEW_RATE = 12;

    DistoStage();

    // The ShaperCurves curve of a type; -1 for Slew rate and unknown types.
    static int get_curve(int type);

    // Returns the latency at the host rate through latency.
    void reset(double sample_freq, int max_buf_len, double& latency);
    void clear_buffers();

    void set_hpf_freq(float freq);
    void set_lpf_freq(float freq);
    void set_gain(float gain);
    void set_bias(float bias);
    void set_type(int type);

    // Buffers 16-byte aligned, holding nbr_spl rounded up to a multiple of
    // 4: dst[c] carries the rectified signal before the result.
    void process_block(float* const dst[], const float* const src[], int nbr_spl, int nbr_chn);

private:
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class Channel
    {
    public:
        dsp::iir::Biquad _hpf;
        dsp::iir::Biquad _lpf;
        dsp::iir::Biquad _env_lpf;
        common::Oversampling4x::Upsampler _us;
        common::Oversampling4x::Downsampler _ds;
        common::ShaperState _shaper_state;
        common::SlewLimiter _slew;
    };

    // The low-pass of the rectified signal that drives the bias
    void set_env_freq(float freq);
    static void design_butterworth(float b[3], float a[3], float freq, float inv_fs, bool high_pass);
    void process_channel(Channel& chn, float* dst, const float* src, int nbr_spl);
    // The oversampled buffer in place; an unknown type leaves it unshaped.
    void shape(Channel& chn, float* buf, int nbr_spl);

    std::array<Channel, NBR_CHN> _chn_arr;

    float _sample_freq = 0;
    float _inv_fs = 0;

    // Each ramped from its previous value to its new one over a block
    float _pre_gain = 1;
    float _pre_gain_old = 1;
    float _post_gain = 1;
    float _post_gain_old = 1;
    float _bias = 0;
    float _bias_old = 0;

    int _type = 0;
    bool _first_block_flag = true;  // the next block takes the new values at once

    Buffer _buf;      // one block at the host rate
    Buffer _buf_ovr;  // the same at four times the rate
};

} // namespace dist2
} // namespace pi
} // namespace mfx
