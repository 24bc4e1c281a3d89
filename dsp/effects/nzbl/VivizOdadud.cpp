/*
 * Runs the band noise reducer as a plugin. The constructor sets default values and hooks the
 * global level to one notification flag and all eight band levels to another. do_reset prepares
 * both channel filter banks, reports latency and forces a full parameter read. do_process_block
 * applies incoming messages, refreshes thresholds only when a flag fired, then sends each of up to
 * two channels through its bank. When the band levels sum to no more than 1e-9, each channel is
 * copied through instead. Extra outputs are filled from output 0.
 */
#include "dsp/effects/nzbl/VivizOdadud.h"

#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace nzbl
{

VivizOdadud::VivizOdadud()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    // Every band starts at 0, so after reset the sum test in update_thresholds leaves the banks
    // bypassed until a band level is raised.
    _state_set.set_val_nat(desc_set, Param_LVL, 1e-5);
    _state_set.use_notif(Param_LVL).add_observer(_flag_lvl);
    for (int band = 0; band < kNbrBands; ++band)
    {
        _state_set.set_val_nat(desc_set, Param_BAND_BASE + band, 0);
        _state_set.use_notif(Param_BAND_BASE + band).add_observer(_flag_bands);
    }
}

piapi::PluginInterface::State VivizOdadud::do_get_state() const
{
    return _state;
}

double VivizOdadud::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int VivizOdadud::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // The bank reports its latency even with every band off: the slot's
    // delay compensation must not move when a band is switched on.
    double bank_latency = 0;
    _bank_arr[0].reset(sample_freq, max_buf_len, bank_latency);
    // Only bank 0's latency is reported, rounded to the nearest sample. The value bank 1 writes
    // into no_latency is ignored.
    latency = int(std::lround(float(bank_latency)));
    double no_latency = -1;
    _bank_arr[1].reset(sample_freq, max_buf_len, no_latency);

    // force=true reads every parameter whatever the flags say, so thresholds and _enabled_flag are
    // valid before the first block.
    update_param(true);
    clear_banks();

    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void VivizOdadud::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);

    // A clear request zeroes both banks' filter states before this block is processed.
    if (_param_proc.is_clear_requested())
    {
        clear_banks();
    }

    // At most two channels are processed, limited by both the source and the destination channel
    // counts.
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, NBR_CHN });
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        float* dst = proc._dst_buf_arr[chn];
        const float* src = proc._src_buf_arr[chn];
        // In bypass, the copy is skipped when the host processes in place.
        if (_enabled_flag)
        {
            _bank_arr[chn].process_block(dst, src, nbr_spl);
        }
        else if (dst != src)
        {
            std::memcpy(dst, src, sizeof(float) * size_t(nbr_spl));
        }
    }
    // Any output past the processed channels repeats output 0.
    for (int chn = nbr_chn; chn < proc._dst_chn_count; ++chn)
    {
        std::memcpy(proc._dst_buf_arr[chn], proc._dst_buf_arr[0], sizeof(float) * size_t(nbr_spl));
    }
}

void VivizOdadud::update_param(bool force)
{
    // Reading a flag and resetting it consumes the notification. A forced call ignores the flags.
    if (_flag_lvl.get_state() || force)
    {
        _flag_lvl.reset();
        // The block-end value is used, so a threshold stays constant within a block.
        _lvl = float(_state_set.get_block_end_nat(Param_LVL));
        update_thresholds();
    }
    if (_flag_bands.get_state() || force)
    {
        _flag_bands.reset();
        for (int band = 0; band < kNbrBands; ++band)
        {
            _band_lvl_arr[band] = float(_state_set.get_block_end_nat(Param_BAND_BASE + band));
        }
        // When both flags fired, thresholds are recomputed twice. This is harmless because the
        // result depends only on the stored levels.
        update_thresholds();
    }
}

void VivizOdadud::update_thresholds()
{
    // Each band's threshold is its level times the global level, for example 4 × 1e-5 = 4e-5,
    // pushed to both banks. The sum of band levels then decides whether the banks run at all.
    float sum = 0;
    for (int band = 0; band < kNbrBands; ++band)
    {
        for (FilterBankSimd& bank : _bank_arr)
        {
            bank.set_band_thr(band, _band_lvl_arr[band] * _lvl);
        }
        sum += _band_lvl_arr[band];
    }
    _enabled_flag = (sum > 1e-9f);
}

void VivizOdadud::clear_banks()
{
    for (FilterBankSimd& bank : _bank_arr)
    {
        bank.clear_buffers();
    }
}

} // namespace nzbl
} // namespace pi
} // namespace mfx
