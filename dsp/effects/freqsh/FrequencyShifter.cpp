/*
 * Wraps FreqShift as a plug-in. Parameter messages feed a smoothed state set, and on each block a
 * change of the frequency parameter is passed on before the audio is shifted. do_reset must run
 * first, as it sizes the shifter's buffers and reports its latency.
 */
#include "dsp/effects/freqsh/FrequencyShifter.h"

#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace freqsh
{

namespace
{

constexpr double kRampTime = 0.01;  // s

} // namespace

FrequencyShifter::FrequencyShifter()
: _param_proc(_state_set)
, _freq_shift(std::make_unique<cdsp::FreqShift>())
{
    _state_set.init(piapi::ParamCateg_GLOBAL, _desc.use_desc_set());
    // Under the descriptor's mapping, normalised 0.5 is 0 Hz, so by default there is no shift.
    _state_set.set_val(Param_FREQ, 0.5);
    _state_set.use_notif(Param_FREQ).add_observer(_param_change_flag);
    _state_set.set_smoothing_time(Param_FREQ, kRampTime);
}

piapi::PluginInterface::State FrequencyShifter::do_get_state() const
{
    return _state;
}

double FrequencyShifter::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int FrequencyShifter::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    // The state set and the shifter both get the rate as a float holds it.
    const double rate = double(float(sample_freq));
    _state_set.set_sample_freq(rate);
    _state_set.clear_buffers();
    _freq_shift->set_sample_freq(rate, max_buf_len);
    latency = _freq_shift->compute_latency();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void FrequencyShifter::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
        // The frequency is set once per block from the smoothed value at the block's end, so the
        // ramp moves in block-sized steps; set_freq keeps the oscillator phase.
        _freq_shift->set_freq(float(_state_set.get_block_end_nat(Param_FREQ)));
    }
    if (_param_proc.is_clear_requested())
    {
        _freq_shift->clear_buffers();
    }

    const int nbr_chn = std::min(proc._src_chn_count, proc._dst_chn_count);
    _freq_shift->process_block(proc._dst_buf_arr, proc._src_buf_arr, nbr_chn, nbr_spl);
    // Destinations past the processed channels get a copy of channel 0; with one source and two
    // destinations, both carry the same shifted signal.
    for (int chn_index = std::min(nbr_chn, int(cdsp::FreqShift::NBR_CHN)); chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

} // namespace freqsh
} // namespace pi
} // namespace mfx
