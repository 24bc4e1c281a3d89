/*
 * Runs the diode clipper plugin. The constructor loads the oversampling coefficients and defaults,
 * and one flag observes every parameter. do_reset designs the high-pass, sets the circuits to four
 * times the rate and reports latency. Each block handles messages, advances smoothing and reloads
 * changed parameters, then works in chunks of up to 64 samples. Each chunk ramps the gain, scales
 * into volts, upsamples, pre-clips, runs the circuit, downsamples, scales back and high-passes.
 * Output channels beyond those processed copy the first.
 */
#include "dsp/effects/dclip/DiodeClipper.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/fnc.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace dclip
{

namespace
{

constexpr double kRampTime = 0.01;  // s
constexpr float kHpfFreq = 5;       // Hz
// The circuit works in volts: the input is scaled up by this before it and
// down after it.
constexpr float kVoltScale = 8;
constexpr float kOutScale = 1 / kVoltScale;
constexpr double kPreclipDelay = 0.75;  // Samples at the plain rate

const common::Oversampling4x::CoefSet& use_coefs()
{
    return common::Oversampling4x::use_coefs_steep();
}

// Below 0 dB of gain the output is raised back, so that turning the gain
// down does not turn the level down.
float compute_out_gain(float gain)
{
    // A gain of 0.5 drives the circuit with 8 x 0.5 = 4 and scales the output by 0.125 / 0.5 =
    // 0.25, so the two scales cancel. At gain 1 or more the output scale stays 0.125.
    return (gain < 1) ? kOutScale / gain : kOutScale;
}

} // namespace

// Rows follow the Shape order, which is also the order of the shape names in the descriptor.
// update_param picks a row by the rounded shape value.
const float DiodeClipper::_diode_param_arr[Shape_NBR_ELT][4] =
{
    { 1e-16f, 1.3793103f, 1e-16f, 1.3793103f },  // Sym-H
    { 1e-16f, 1.3793103f, 1e-7f,  5.517241f  },  // Asym-H
    { 8e-6f,  13.793102f, 8e-6f,  13.793102f },  // Sym-S
    { 5e-6f,  13.793102f, 1e-5f,  27.586205f }   // Asym-S
};

DiodeClipper::DiodeClipper()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    for (Channel& chn : _chn_arr)
    {
        // do_reset computes the latency from this same coefficient set, so the two must stay in
        // step.
        use_coefs().load(chn._us);
        use_coefs().load(chn._ds);
    }
    dsp::mix::Align::setup();

    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_GAIN, 1);
    _state_set.set_val_nat(desc_set, Param_CUTOFF, 20480);
    _state_set.set_val_nat(desc_set, Param_SHAPE, Shape_SYM_HARD);
    _state_set.set_val_nat(desc_set, Param_PRECLIP, 100);
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        // One flag serves all parameters, so any change makes update_param reload every one of
        // them.
        _state_set.use_notif(index).add_observer(_param_change_flag);
    }
    _state_set.set_smoothing_time(Param_GAIN, kRampTime);
}

piapi::PluginInterface::State DiodeClipper::do_get_state() const
{
    return _state;
}

double DiodeClipper::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int DiodeClipper::do_reset(double sample_freq, int, int& latency)
{
    const float fs = float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Bilinear first-order high-pass
    const float k = common::FilterDesign::fastcot(kHpfFreq / fs);
    // The numerator k / (1 + k) times (1 - z^-1) puts a zero at DC, which removes the offset.
    const float b[2] = { k / (1 + k), -k / (1 + k) };
    const float a[2] = { 1, (1 - k) / (1 + k) };
    for (Channel& chn : _chn_arr)
    {
        chn._circuit.set_sample_freq(fs * common::Oversampling4x::RATIO);
        chn._hpf.set_z_eq(b, a);
    }

    // The oversampling filters' delay and the pre-clipper's three samples
    // at four times the rate.
    const double delay = common::Oversampling4x::compute_group_delay(use_coefs(), sample_freq) + kPreclipDelay;
    latency = fstb::conv_int_nearest(float(delay));

    // The update is forced so every parameter is loaded before the first block. The gain then
    // jumps to its target instead of gliding there.
    _param_change_flag.set();
    update_param(true);
    _param_proc.request_ramp_skip();
    clear_buffers();
    _gain.jump_to_target();
    _state = State_ACTIVE;
    return 0;
}

void DiodeClipper::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }
    // A block without ramps (the first after a reset) applies the gain at
    // once, like every other parameter.
    if (_param_proc.is_clear_requested() || _param_proc.is_ramp_skipped())
    {
        _gain.jump_to_target();
    }
    // The glide spans the whole block. A block of 150 samples runs as chunks of 64, 64 and 22,
    // each advancing the glide by its length.
    _gain.set_len(nbr_spl);

    for (int pos = 0; pos < nbr_spl; pos += MAX_CHUNK)
    {
        const int len = std::min(nbr_spl - pos, MAX_CHUNK);
        _gain.advance(len);
        process_chunk(proc, nbr_chn, pos, len);
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

void DiodeClipper::process_chunk(piapi::ProcInfo& proc, int nbr_chn, int pos, int len)
{
    float* buf = _buf.data();
    const int len_ovr = len * common::Oversampling4x::RATIO;
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        float* ovr = _buf_ovr[chn_index].data();
        const float* src = proc._src_buf_arr[chn_index] + pos;
        // The ramp runs from the chunk's start value to its end value. advance sets _beg from the
        // old _cur, so consecutive chunks join without steps.
        dsp::mix::Align::copy_1_1_vlr(buf, src, len, kVoltScale * _gain._beg, kVoltScale * _gain._cur);
        chn._us.process_block(ovr, buf, len);
        // Works in place on the 4 x len oversampled samples and delays them by three.
        chn._preclip.process_block(ovr, len_ovr);
    }

    // Two channels run interleaved in one pass and a single one runs alone. With none, the circuit
    // is skipped.
    if (nbr_chn == NBR_CHN)
    {
        DiodeCircuit::process_block_2(_chn_arr[0]._circuit, _buf_ovr[0].data(),
                                      _chn_arr[1]._circuit, _buf_ovr[1].data(), len_ovr);
    }
    else if (nbr_chn == 1)
    {
        _chn_arr[0]._circuit.process_block(_buf_ovr[0].data(), len_ovr);
    }

    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        float* dst = proc._dst_buf_arr[chn_index] + pos;
        chn._ds.process_block(dst, _buf_ovr[chn_index].data(), len);
        dsp::mix::Align::scale_1_vlrauto(dst, len, compute_out_gain(_gain._beg), compute_out_gain(_gain._cur));
        chn._hpf.process_block(dst, dst, len);
    }
}

void DiodeClipper::update_param(bool force)
{
    // Without a pending change, only a forced call reloads the parameters.
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        return;
    }

    const float cutoff = float(_state_set.get_block_end_nat(Param_CUTOFF));
    // The shape is rounded to the nearest integer and read from the target, so it switches at
    // once.
    const int shape = int(std::lrint(_state_set.get_target_nat(Param_SHAPE)));
    const float* row = _diode_param_arr[shape];
    const DiodeCircuit::Diodes diodes { row[0], row[1], row[2], row[3] };
    const float level = float(_state_set.get_block_end_nat(Param_PRECLIP));
    for (Channel& chn : _chn_arr)
    {
        chn._circuit.set_cutoff(cutoff);
        chn._circuit.set_diodes(diodes);
        chn._preclip.set_level(level);
    }
    _gain.set_target(float(_state_set.get_block_end_nat(Param_GAIN)));
}

// The pre-clippers keep their history: it belongs to the signal already
// clipped, not to the filters.
void DiodeClipper::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._us.clear_buffers();
        chn._ds.clear_buffers();
        chn._circuit.clear_buffers();
        chn._hpf.clear_buffers();
    }
}

void DiodeClipper::GainGlide::set_len(int len)
{
    if (len == _len)
    {
        return;
    }
    _len = len;
    _inv_len = 1.0f / float(len);
    // A glide in progress restarts from the current value over the new length. With _cur 1,
    // _target 2 and a new length of 32, the step becomes 1/32.
    if (_remaining > 0)
    {
        _step = (_target - _cur) * _inv_len;
        _remaining = len;
    }
}

void DiodeClipper::GainGlide::set_target(float target)
{
    _target = target;
    // With _cur 1, target 3 and _len 64, the step is 1/32 per sample and reaches 3 after 64
    // samples.
    _step = (target - _cur) * _inv_len;
    _remaining = _len;
}

void DiodeClipper::GainGlide::jump_to_target()
{
    _beg = _target;
    _cur = _target;
    _step = 0;
    _remaining = 0;
}

void DiodeClipper::GainGlide::advance(int len)
{
    _beg = _cur;
    if (_remaining > 0)
    {
        _cur += float(len) * _step;
        _remaining -= len;
        // The last chunk lands exactly on the target, whatever rounding the repeated additions
        // left.
        if (_remaining <= 0)
        {
            _remaining = 0;
            _step = 0;
            _cur = _target;
        }
    }
}

} // namespace dclip
} // namespace pi
} // namespace mfx
