/*
 * Runs one distortion stage per channel. The host-rate signal is high-passed, given a bias taken
 * from its own smoothed rectified level, and driven. It is then upsampled 4x for the shaper or the
 * slew limiter, downsampled, scaled back and low-passed. reset sizes the scratch buffers and sets
 * the rates, so it must come before the filter setters, which read _inv_fs. Gain and bias changes
 * ramp across the next process_block, after which the old values are brought level with the new
 * ones. Both channels share the scratch buffers, one channel at a time.
 */
#include "dsp/effects/dist2/DistoStage.h"

#include "dsp/effects/common/FilterDesign.h"
#include "dsp/effects/common/ShaperCurves.h"
#include "mfx/dsp/mix/Align.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace dist2
{

namespace
{

using common::FilterDesign;
using common::ShaperCurves;
using Os = common::Oversampling4x;

// Middle denominator term of the analogue prototype, which makes the sections from
// design_butterworth Butterworth.
constexpr float kButterworthDamp = 1.41421354f;
// Corner of the low-pass that smooths the rectified signal into the bias envelope; reset applies
// it each time.
constexpr float kEnvFreq = 500;  // Hz
// The steepest slope of a unit sine at 100 Hz, per second
constexpr float kSlewRate = 628.318542f;

// The curve of each type; Slew rate is the stage's own.
constexpr int kCurveOfType[DistoStage::NBR_TYPES] = {
    ShaperCurves::Curve_ARCSINH_WIDE,  //  0 Arcsinh
    ShaperCurves::Curve_ASYM_1,        //  1 Asym 1
    ShaperCurves::Curve_PROG_1,        //  2 Prog 1
    ShaperCurves::Curve_PROG_2,        //  3 Prog 2
    ShaperCurves::Curve_PROG_3,        //  4 Prog 3
    ShaperCurves::Curve_SUDDEN,        //  5 Sudden
    ShaperCurves::Curve_HARDCLIP,      //  6 Hardclip
    ShaperCurves::Curve_PUNCHER_1,     //  7 Puncher 1
    ShaperCurves::Curve_PUNCHER_2,     //  8 Puncher 2
    ShaperCurves::Curve_PUNCHER_3,     //  9 Puncher 3
    ShaperCurves::Curve_OVERSHOOT,     // 10 Overshoot
    ShaperCurves::Curve_BITCRUSH,      // 11 Bitcrush
    -1,                                // 12 Slew rate
    ShaperCurves::Curve_LOPSIDED,      // 13 Lopsided
    ShaperCurves::Curve_PORRIDGE,      // 14 Porridge
    ShaperCurves::Curve_SMART_E_1,     // 15 SmartE 1
    ShaperCurves::Curve_SMART_E_2,     // 16 SmartE 2
    ShaperCurves::Curve_ATTRACT,       // 17 Attract
    ShaperCurves::Curve_RAND_WALK,     // 18 RandWalk
    ShaperCurves::Curve_SQ_ROOT,       // 19 Sq Root
    ShaperCurves::Curve_BELT,          // 20 Belt
    ShaperCurves::Curve_BAD_MOOD,      // 21 Bad mood
    ShaperCurves::Curve_BOUNCE,        // 22 Bounce
    ShaperCurves::Curve_LIGHT_1,       // 23 Light 1
    ShaperCurves::Curve_LIGHT_2,       // 24 Light 2
    ShaperCurves::Curve_LIGHT_3,       // 25 Light 3
    ShaperCurves::Curve_TANH,          // 26 Tanh
    ShaperCurves::Curve_TANH_LIN,      // 27 Tanh+lin
    ShaperCurves::Curve_BREAK,         // 28 Break
    ShaperCurves::Curve_ASYM_2,        // 29 Asym 2
};

} // namespace

DistoStage::DistoStage()
{
    dsp::mix::Align::setup();
    ShaperCurves::use_tables();
    // The shaper tables and the gentle coefficient set are shared; each channel loads the
    // coefficients into its own up- and downsampler.
    const Os::CoefSet& coefs = Os::use_coefs_gentle();
    for (Channel& chn : _chn_arr)
    {
        coefs.load(chn._us);
        coefs.load(chn._ds);
    }
}

int DistoStage::get_curve(int type)
{
    // Indexes outside 0 to NBR_TYPES - 1 give -1 instead of reading past the table; type 12 also
    // gives -1 through its table entry.
    return (type >= 0 && type < NBR_TYPES) ? kCurveOfType[type] : -1;
}

void DistoStage::reset(double sample_freq, int max_buf_len, double& latency)
{
    _sample_freq = float(sample_freq);
    _inv_fs = 1 / float(sample_freq);

    // Rounds up to a multiple of 4, e.g. 61 gives 64; the oversampled buffer holds four times
    // that.
    const int len = (max_buf_len + 3) & ~3;
    _buf.assign(len, 0);
    _buf_ovr.assign(std::size_t(len) * Os::RATIO, 0);

    const float rate_ovr = _sample_freq * Os::RATIO;
    for (Channel& chn : _chn_arr)
    {
        // The shaper state and the slew limiter run inside the oversampled section, so they get
        // the 4x rate, e.g. 192 kHz for a 48 kHz host.
        chn._shaper_state.set_sample_freq(rate_ovr);
        chn._slew.set_sample_freq(rate_ovr);
        chn._slew.set_rates(kSlewRate, kSlewRate);
    }

    clear_buffers();
    // Group delay of the gentle oversampling, given at the host rate.
    latency = Os::compute_group_delay(Os::use_coefs_gentle(), sample_freq);

    // Must follow the _inv_fs update above, because the envelope filter is designed from it.
    set_env_freq(kEnvFreq);
}

void DistoStage::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._hpf.clear_buffers();
        chn._lpf.clear_buffers();
        chn._env_lpf.clear_buffers();
        chn._us.clear_buffers();
        chn._ds.clear_buffers();
        chn._shaper_state.clear_buffers();
        chn._slew.clear_buffers();
    }
    // Makes the next process_block take the current gains and bias without ramping from stale
    // values.
    _first_block_flag = true;
}

void DistoStage::set_hpf_freq(float freq)
{
    float b[3];
    float a[3];
    // Both channels get the same coefficients. They depend on _inv_fs, and reset does not redo
    // them, so call this again after a reset at a new rate.
    design_butterworth(b, a, freq, _inv_fs, true);
    for (Channel& chn : _chn_arr)
    {
        chn._hpf.set_z_eq(b, a);
    }
}

void DistoStage::set_lpf_freq(float freq)
{
    float b[3];
    float a[3];
    design_butterworth(b, a, freq, _inv_fs, false);
    for (Channel& chn : _chn_arr)
    {
        chn._lpf.set_z_eq(b, a);
    }
}

void DistoStage::set_env_freq(float freq)
{
    float b[3];
    float a[3];
    design_butterworth(b, a, freq, _inv_fs, false);
    for (Channel& chn : _chn_arr)
    {
        chn._env_lpf.set_z_eq(b, a);
    }
}

void DistoStage::set_gain(float gain)
{
    // Example: gain 0.5 gives 4 in and 0.25 out, net 1; gain 4 gives 32 in and 0.125 out, net 4.
    _pre_gain = 8 * gain;
    _post_gain = (gain < 1) ? 0.125f / gain : 0.125f;
}

void DistoStage::set_bias(float bias)
{
    // The parameter's -1 to 1 becomes -2 to 2 and weights the envelope added to the signal.
    _bias = 2 * bias;
}

void DistoStage::set_type(int type)
{
    _type = type;
}

void DistoStage::process_block(float* const dst[], const float* const src[], int nbr_spl, int nbr_chn)
{
    if (_first_block_flag)
    {
        _pre_gain_old = _pre_gain;
        _post_gain_old = _post_gain;
        _bias_old = _bias;
        _first_block_flag = false;
    }
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        process_channel(_chn_arr[chn_index], dst[chn_index], src[chn_index], nbr_spl);
    }
    // Updated only after every channel has run, so each channel sees the same ramp; the next block
    // ramps from here.
    _pre_gain_old = _pre_gain;
    _post_gain_old = _post_gain;
    _bias_old = _bias;
}

void DistoStage::shape(Channel& chn, float* buf, int nbr_spl)
{
    // Slew rate has no curve, so it goes through the limiter set up in reset instead of
    // ShaperCurves.
    if (_type == TYPE_SLEW_RATE)
    {
        chn._slew.process_block(buf, buf, nbr_spl);
    }
    else
    {
        ShaperCurves::process_block(get_curve(_type), chn._shaper_state, buf, buf, nbr_spl);
    }
}

void DistoStage::process_channel(Channel& chn, float* dst, const float* src, int nbr_spl)
{
    float* buf = _buf.data();
    float* ovr = _buf_ovr.data();
    // _buf is refilled from src for each channel, and the result leaves through dst, so nothing in
    // it outlives the call.
    chn._hpf.process_block(buf, src, nbr_spl);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // dst is scratch for the rectified high-passed signal, which the envelope low-pass then
        // smooths in place.
        dst[pos] = std::fabs(buf[pos]);
    }
    chn._env_lpf.process_block(dst, dst, nbr_spl);
    // Adds the envelope to the signal with a weight ramped from the previous bias to the current
    // one, then applies the ramped drive.
    dsp::mix::Align::mix_1_1_vlrauto(buf, dst, nbr_spl, _bias_old, _bias);
    dsp::mix::Align::scale_1_vlrauto(buf, nbr_spl, _pre_gain_old, _pre_gain);

    // The upsampler writes nbr_spl * 4 samples to ovr; the shaper works on them in place, and the
    // downsampler brings nbr_spl samples back into buf.
    chn._us.process_block(ovr, buf, nbr_spl);
    shape(chn, ovr, nbr_spl * Os::RATIO);
    chn._ds.process_block(buf, ovr, nbr_spl);

    dsp::mix::Align::scale_1_vlrauto(buf, nbr_spl, _post_gain_old, _post_gain);
    // The output low-pass writes the result over the envelope left in dst.
    chn._lpf.process_block(dst, buf, nbr_spl);
}

void DistoStage::design_butterworth(float b[3], float a[3], float freq, float inv_fs, bool high_pass)
{
    // k is the bilinear prewarping factor of the corner relative to the sample rate.
    const float k = FilterDesign::fastcot(freq * inv_fs);
    const float num_lp[3] = { 1, 0, 0 };
    const float num_hp[3] = { 0, 0, 1 };
    const float den[3] = { 1, kButterworthDamp, 1 };
    // The two numerators pick low-pass or high-pass around the same denominator.
    FilterDesign::bilinear_2p(b, a, high_pass ? num_hp : num_lp, den, k);
}

} // namespace dist2
} // namespace pi
} // namespace mfx
