// Stereo-linked compressor/expander: one gain, computed from the power of
// all input channels, is applied to every channel. One ratio below and one
// above the threshold make it a compressor, limiter, expander or gate; a
// soft knee, attack and release times and a make-up gain complete it.
// Levels are base-2 logarithms of amplitude throughout.
#pragma once

#include "dsp/effects/cpx/CompexDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/DataAlign.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/iir/Biquad4Simd.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <vector>

namespace mfx
{
namespace pi
{
namespace cpx
{

class Compex : public piapi::PluginInterface
{
public:
    Compex();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    // Parameters are re-read between chunks of this length.
    static constexpr int MAX_CHUNK = 64;

    using Smoother = dsp::iir::Biquad4Simd<fstb::DataAlign<true>, fstb::DataAlign<true>, fstb::DataAlign<true>>;

    void update_param_ar();
    void update_param_vol_curves_ss();
    void clear_buffers();
    void process_chunk(const piapi::ProcInfo& proc, int pos, int len);
    void compute_power(const piapi::ProcInfo& proc, int pos, int len);
    void follow_envelope(int len);
    void compute_gain(int len);
    float compute_gain_log2(float level) const;

    CompexDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;

    // Change flags of the two groups, each read on its own
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_ar;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_vol_curves_ss;

    double _sample_freq = 44100;

    // Envelope follower, shared by all channels
    float _env = 0;
    float _coef_atk = 1;
    float _coef_rls = 1;

    // Four low-pass biquads in series smoothing the envelope
    Smoother _smoother;

    // Gain curve
    float _thresh = 0;
    float _gain_total = 0;  // Make-up, including the automatic part
    float _ratio_hi = 1;
    float _ratio_lo = 1;
    float _knee_coef[3] = {};  // Polynomial of the knee
    float _knee_hw = 0;        // Half-width of the knee

    // Power, then envelope, then level, then gain of one chunk
    std::vector<float, fstb::AllocAlign<float, 16>> _buf;
};

} // namespace cpx
} // namespace pi
} // namespace mfx
