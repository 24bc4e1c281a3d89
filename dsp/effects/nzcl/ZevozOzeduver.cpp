/*
 * Runs the tonal noise reducer as a plugin. The constructor sets defaults and ties each notch's
 * frequency, Q and level parameters to one flag per notch, and the global level to its own flag.
 * do_reset sizes the band-pass scratch buffer shared by all sixteen notches, passes it to each one
 * and forces a full parameter read. do_process_block applies messages and updates only the notches
 * whose flag fired, or every threshold when the global level moved. It then runs each channel
 * through its eight notches in series. Notch k of channel c sits at _notch_arr[c * 8 + k], and
 * both channels share each notch's settings.
 */
#include "dsp/effects/nzcl/ZevozOzeduver.h"

#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace nzcl
{

ZevozOzeduver::ZevozOzeduver()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_LVL, 1e-5);
    _state_set.use_notif(Param_LVL).add_observer(_flag_lvl);
    for (int notch = 0; notch < kNbrNotches; ++notch)
    {
        // The default frequencies are octaves apart: 80, 160, 320 … up to 80 << 7 = 10240 Hz for
        // notch 7.
        _state_set.set_val_nat(desc_set, notch_param(notch, Param_NOTCH_FREQ), 80 << notch);
        _state_set.set_val_nat(desc_set, notch_param(notch, Param_NOTCH_Q), 1);
        // A level of 0 gives a threshold of 0, below the notch's bypass limit, so every notch
        // passes audio unchanged until its level is raised.
        _state_set.set_val_nat(desc_set, notch_param(notch, Param_NOTCH_LVL), 0);
        for (int offset = 0; offset < Param_NOTCH_NBR_PARAM; ++offset)
        {
            _state_set.use_notif(notch_param(notch, offset)).add_observer(_flag_notch_arr[notch]);
        }
    }
}

piapi::PluginInterface::State ZevozOzeduver::do_get_state() const
{
    return _state;
}

double ZevozOzeduver::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int ZevozOzeduver::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    // The notches add no latency.
    latency = 0;
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // The size is rounded up to a multiple of 4, for example 130 → 132. One buffer serves every
    // notch because each notch fills it and uses it up within its own process_block call.
    _bp_buf.resize(size_t((max_buf_len + 3) & ~3));
    for (Notch& notch : _notch_arr)
    {
        notch.set_sample_freq(float(sample_freq), _bp_buf.data());
    }

    update_param(true);
    clear_notches();

    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void ZevozOzeduver::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);

    if (_param_proc.is_clear_requested())
    {
        clear_notches();
    }

    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, NBR_CHN });
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        float* dst = proc._dst_buf_arr[chn];
        Notch* notch_ptr = &_notch_arr[chn * kNbrNotches];
        // The first notch reads the source into dst, and the rest work in place on dst, chaining
        // the eight notches in series.
        notch_ptr[0].process_block(dst, proc._src_buf_arr[chn], nbr_spl);
        for (int notch = 1; notch < kNbrNotches; ++notch)
        {
            notch_ptr[notch].process_block(dst, dst, nbr_spl);
        }
    }
    for (int chn = nbr_chn; chn < proc._dst_chn_count; ++chn)
    {
        std::memcpy(proc._dst_buf_arr[chn], proc._dst_buf_arr[0], sizeof(float) * size_t(nbr_spl));
    }
}

void ZevozOzeduver::update_param(bool force)
{
    // A global-level change recomputes every threshold. Changed notches are then also refreshed
    // individually below.
    if (_flag_lvl.get_state() || force)
    {
        _flag_lvl.reset();
        _lvl = float(_state_set.get_block_end_nat(Param_LVL));
        update_thresholds();
    }
    for (int notch = 0; notch < kNbrNotches; ++notch)
    {
        if (_flag_notch_arr[notch].get_state() || force)
        {
            _flag_notch_arr[notch].reset();
            update_notch(notch);
        }
    }
}

void ZevozOzeduver::update_notch(int notch)
{
    const float freq = float(_state_set.get_block_end_nat(notch_param(notch, Param_NOTCH_FREQ)));
    const float q = float(_state_set.get_block_end_nat(notch_param(notch, Param_NOTCH_Q)));
    // The notch level is stored so that update_thresholds can rebuild this threshold when only the
    // global level changes.
    _notch_lvl_arr[notch] = float(_state_set.get_block_end_nat(notch_param(notch, Param_NOTCH_LVL)));
    for (int chn = 0; chn < NBR_CHN; ++chn)
    {
        Notch& n = _notch_arr[chn * kNbrNotches + notch];
        n.set_freq(freq);
        n.set_q(q);
        // The threshold is the notch level times the global level, for example 2 × 1e-5 = 2e-5,
        // set identically on both channels.
        n.set_thr(_notch_lvl_arr[notch] * _lvl);
    }
}

void ZevozOzeduver::update_thresholds()
{
    for (int chn = 0; chn < NBR_CHN; ++chn)
    {
        for (int notch = 0; notch < kNbrNotches; ++notch)
        {
            _notch_arr[chn * kNbrNotches + notch].set_thr(_notch_lvl_arr[notch] * _lvl);
        }
    }
}

void ZevozOzeduver::clear_notches()
{
    for (Notch& notch : _notch_arr)
    {
        notch.clear_buffers();
    }
}

} // namespace nzcl
} // namespace pi
} // namespace mfx
