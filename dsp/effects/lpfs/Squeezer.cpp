/*
 * Drives the input, clamps it to ±kInputLimit and runs it oversampled through one of three filter
 * variants chosen by the foldback setting, then applies an output gain. Blocks are cut into
 * sub-blocks of at most MAX_SUB_BLOCK samples, so the work buffers keep a fixed size. The state
 * set advances per sub-block, and drive and output gain ramp linearly from their previous to their
 * new value across each one. Group change flags cascade into _param_change_flag, which
 * update_param checks first.
 */
#include "dsp/effects/lpfs/Squeezer.h"

#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace lpfs
{

namespace
{

constexpr double kTbw42 = 0.225513;
constexpr double kTbw21 = 0.0159287;
constexpr double kRampTime = 0.01;  // s
constexpr float kInputLimit = 2;
constexpr float kOutGainMin = 0.25f;

// Reads and lowers a change flag.
bool take(fstb::util::NotificationFlagInterface& flag)
{
    const bool state = flag.get_state();
    flag.reset();
    return state;
}

} // namespace

Squeezer::Squeezer()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_FREQ, 5120);
    _state_set.set_val_nat(desc_set, Param_RESO, 0.25);
    _state_set.set_val_nat(desc_set, Param_COLOR, 0.75);
    _state_set.set_val_nat(desc_set, Param_DRIVE, 4);
    _state_set.set_val_nat(desc_set, Param_FOLDBACK, Foldback_HARD);

    // Entry i is the group flag of parameter i, so its order must follow the parameter enum; the
    // first two entries share one flag.
    fstb::util::NotificationFlagCascadeSingle* group_of[Param_NBR_ELT] = {
        &_param_change_flag_freq_reso, &_param_change_flag_freq_reso, &_param_change_flag_color,
        &_param_change_flag_drive, &_param_change_flag_fold
    };
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(*group_of[index]);
    }
    for (auto* flag : { &_param_change_flag_freq_reso, &_param_change_flag_color,
                        &_param_change_flag_drive, &_param_change_flag_fold })
    {
        flag->add_observer(_param_change_flag);
    }
    // Only frequency and drive are smoothed; the other settings jump.
    _state_set.set_smoothing_time(Param_FREQ, kRampTime);
    _state_set.set_smoothing_time(Param_DRIVE, kRampTime);
}

piapi::PluginInterface::State Squeezer::do_get_state() const
{
    return _state;
}

double Squeezer::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Squeezer::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    _sample_freq = float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    double coef_42[common::Oversampling4x::NBR_COEF_42];
    double coef_21[common::Oversampling4x::NBR_COEF_21];
    // One design serves both the upsampler and the downsampler of every channel.
    common::Oversampling4x::design(coef_42, coef_21, kTbw42, kTbw21);
    const float rate = _sample_freq * common::Oversampling4x::RATIO;
    for (Channel& chn : _chn_arr)
    {
        chn._us.set_coefs(coef_42, coef_21);
        chn._ds.set_coefs(coef_42, coef_21);
        chn._flt_hard.set_rate(rate);
        chn._flt_soft.set_rate(rate);
        chn._flt_none.set_rate(rate);
    }

    // Capped at MAX_SUB_BLOCK, then rounded up to a multiple of 4, e.g. 30 becomes 32; the
    // oversampled buffer is RATIO times longer.
    const int work_len = (std::min(max_buf_len, int(MAX_SUB_BLOCK)) + 3) & ~3;
    _buf_work.assign(work_len, 0);
    _buf_ovr.assign(std::size_t(work_len) * common::Oversampling4x::RATIO, 0);

    update_param(true);
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;

    // The reported latency is computed from the resampling coefficients alone.
    latency = common::Oversampling4x::compute_latency(coef_42, coef_21, sample_freq);
    return 0;
}

void Squeezer::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    _param_proc.handle_msg(proc);
    // Sub-blocks of at most MAX_SUB_BLOCK samples; if it were 64, a 150-sample block would run as
    // 64, 64 and 22.
    for (int pos = 0; pos < nbr_spl; pos += MAX_SUB_BLOCK)
    {
        const int len = std::min(nbr_spl - pos, int(MAX_SUB_BLOCK));
        _state_set.process_block(len);
        update_param(false);
        // Clear and ramp skip act only on the first sub-block, and a clear takes precedence over
        // the skip.
        if (pos == 0 && _param_proc.is_clear_requested())
        {
            clear_buffers();
        }
        else if (pos == 0 && _param_proc.is_ramp_skipped())
        {
            jump_gains();
        }
        process_sub_block(proc, nbr_chn, pos, len);
        // The next sub-block ramps on from where this one ended.
        _drive_old = _drive;
        _out_gain_old = _out_gain;
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

template <class F>
void Squeezer::for_selected_filters(F fnc)
{
    for (Channel& chn : _chn_arr)
    {
        // Any value other than HARD or SOFT selects the plain variant, as filter_channel does.
        switch (_fold)
        {
        case Foldback_HARD: fnc(chn._flt_hard); break;
        case Foldback_SOFT: fnc(chn._flt_soft); break;
        default:            fnc(chn._flt_none); break;
        }
    }
}

// Only the filter variant in use gets new coefficients; a newly selected
// one gets all of them.
void Squeezer::update_param(bool force)
{
    if (!take(_param_change_flag) && !force)
    {
        return;
    }
    if (take(_param_change_flag_fold) || force)
    {
        // Rounded and clamped, so any stored value maps to a valid variant.
        _fold = std::clamp(int(std::nearbyint(float(_state_set.get_target_nat(Param_FOLDBACK)))),
                           0, int(Foldback_NBR_ELT) - 1);
        // These flags are taken just below in the same call, which is why foldback is handled
        // first.
        _param_change_flag_freq_reso.set();
        _param_change_flag_color.set();
    }
    if (take(_param_change_flag_freq_reso) || force)
    {
        const float f = float(_state_set.get_block_end_nat(Param_FREQ));
        const float r = float(_state_set.get_block_end_nat(Param_RESO));
        for_selected_filters([f, r](auto& flt) { flt.set_freq_reso(f, r); });
    }
    if (take(_param_change_flag_color) || force)
    {
        const float c = float(_state_set.get_block_end_nat(Param_COLOR));
        for_selected_filters([c](auto& flt) { flt.set_color(c); });
    }
    if (take(_param_change_flag_drive) || force)
    {
        _drive = float(_state_set.get_block_end_nat(Param_DRIVE));
        // Output gain offsets the drive within 0.25..1: drive 2 gives 0.5, drive 8 stops at 0.25,
        // and drive 0.5 stays at 1.
        _out_gain = std::max(std::min(1.0f, 1 / _drive), kOutGainMin);
    }
}

void Squeezer::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._us.clear_buffers();
        chn._ds.clear_buffers();
        // All variants are cleared, so one selected later starts silent.
        chn._flt_hard.clear_buffers();
        chn._flt_soft.clear_buffers();
        chn._flt_none.clear_buffers();
    }
    _drive_old = _drive;
    _out_gain_old = _out_gain;
}

// A block without ramps starts at the gains of its settings.
void Squeezer::jump_gains()
{
    for_selected_filters([](auto& flt) { flt.jump_gain(); });
    _drive_old = _drive;
    _out_gain_old = _out_gain;
}

void Squeezer::process_sub_block(piapi::ProcInfo& proc, int nbr_chn, int pos, int nbr_spl)
{
    float* work = _buf_work.data();
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        // The work buffer is reused per channel: the input is ramped from _drive_old to _drive,
        // clamped, filtered in place, then written to the destination at this sub-block's offset.
        dsp::mix::Align::copy_1_1_vlrauto(work, proc._src_buf_arr[chn_index] + pos, nbr_spl, _drive_old, _drive);
        for (int i = 0; i < nbr_spl; ++i)
        {
            work[i] = std::min(std::max(work[i], -kInputLimit), kInputLimit);
        }
        filter_channel(chn, nbr_spl);
        dsp::mix::Align::copy_1_1_vlrauto(proc._dst_buf_arr[chn_index] + pos, work, nbr_spl, _out_gain_old, _out_gain);
    }
}

void Squeezer::filter_channel(Channel& chn, int nbr_spl)
{
    float* ovr = _buf_ovr.data();
    // Upsampling fills nbr_spl × RATIO samples, the chosen variant filters them in place, and
    // downsampling writes nbr_spl samples back into the work buffer.
    const int nbr_spl_ovr = nbr_spl * common::Oversampling4x::RATIO;
    chn._us.process_block(ovr, _buf_work.data(), nbr_spl);
    switch (_fold)
    {
    case Foldback_HARD: chn._flt_hard.process_block(ovr, nbr_spl_ovr); break;
    case Foldback_SOFT: chn._flt_soft.process_block(ovr, nbr_spl_ovr); break;
    default:            chn._flt_none.process_block(ovr, nbr_spl_ovr); break;
    }
    chn._ds.process_block(_buf_work.data(), ovr, nbr_spl);
}

} // namespace lpfs
} // namespace pi
} // namespace mfx
