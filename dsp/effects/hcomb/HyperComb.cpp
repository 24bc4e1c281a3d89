/*
 * Runs a bank of comb voices over the input and sums them into the output. Parameter changes
 * arrive through _param_proc into _state_set. Each parameter's notification raises a group flag:
 * tune and duration, filter, volume, or a voice's note or gain flag. All group flags cascade into
 * _param_change_flag, so update_param can return early when nothing moved. Each block pushes
 * changed settings to the voices, lets every active voice run each channel into _buf_out_arr, then
 * mixes it into the destination under a gain ramp. do_reset must run before processing, because it
 * sizes the buffers and hands _buf_in to the voices.
 */
#include "dsp/effects/hcomb/HyperComb.h"

#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace hcomb
{

namespace
{

// Default MIDI note of each voice, indexed like _voice_arr; the constructor writes them as the
// initial NOTE values.
constexpr int kNoteArr[HyperCombDesc::NBR_VOICES] = { 48, 52, 55, 59, 60, 62, 67, 72 };

// Reads and lowers a change flag.
bool take(fstb::util::NotificationFlagInterface& flag)
{
    // Lowering the flag right after reading it means each change is acted on once, until a new
    // notification raises it again.
    const bool state = flag.get_state();
    flag.reset();
    return state;
}

} // namespace

HyperComb::HyperComb()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_TUNE, 0);
    _state_set.set_val_nat(desc_set, Param_DURATION, 1);
    _state_set.set_val_nat(desc_set, Param_VOLUME, 1);
    _state_set.set_val_nat(desc_set, Param_FLT_FREQ, 4000);
    _state_set.set_val_nat(desc_set, Param_FLT_RESO, 0);
    _state_set.set_val_nat(desc_set, Param_FLT_DAMP, 0.5);

    // Entry i is the group flag of global parameter i, so the order must follow the Param enum:
    // TUNE and DURATION share one flag, and the three filter settings share another.
    fstb::util::NotificationFlagCascadeSingle* global_group[Param_VOICE_BASE] = {
        &_flag_tune_dur, &_flag_tune_dur, &_flag_volume, &_flag_filter, &_flag_filter, &_flag_filter
    };
    for (int index = 0; index < Param_VOICE_BASE; ++index)
    {
        _state_set.use_notif(index).add_observer(*global_group[index]);
    }
    for (auto* flag : { &_flag_tune_dur, &_flag_filter, &_flag_volume })
    {
        flag->add_observer(_param_change_flag);
    }

    for (int voice_index = 0; voice_index < NBR_VOICES; ++voice_index)
    {
        VoicePack& pack = _voice_arr[voice_index];
        auto param = [voice_index](ParamVoice p) { return HyperCombDesc::get_voice_param(voice_index, p); };
        // Only voice 0 starts with a polarity, so a fresh instance has one sounding voice; _active
        // below mirrors this before update_param has run.
        _state_set.set_val_nat(desc_set, param(ParamVoice_POLARITY), voice_index == 0 ? Polarity_POS : Polarity_OFF);
        _state_set.set_val_nat(desc_set, param(ParamVoice_NOTE), kNoteArr[voice_index]);
        _state_set.set_val_nat(desc_set, param(ParamVoice_FINETUNE), 0);
        _state_set.set_val_nat(desc_set, param(ParamVoice_DUR_MULT), 1);
        _state_set.set_val_nat(desc_set, param(ParamVoice_GAIN), 1);
        // These four all feed update_pitch, so they share a flag; gain only retargets the ramp and
        // has its own.
        for (ParamVoice p : { ParamVoice_POLARITY, ParamVoice_NOTE, ParamVoice_FINETUNE, ParamVoice_DUR_MULT })
        {
            _state_set.use_notif(param(p)).add_observer(pack._flag_note);
        }
        _state_set.use_notif(param(ParamVoice_GAIN)).add_observer(pack._flag_gain);
        pack._flag_note.add_observer(_param_change_flag);
        pack._flag_gain.add_observer(_param_change_flag);
        pack._active = voice_index == 0;
    }
}

piapi::PluginInterface::State HyperComb::do_get_state() const
{
    return _state;
}

double HyperComb::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int HyperComb::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    const std::size_t len = std::size_t((max_buf_len + 3) & ~3);
    _buf_in.assign(len, 0);
    for (Buffer& buf : _buf_out_arr)
    {
        buf.assign(len, 0);
    }
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    for (VoicePack& pack : _voice_arr)
    {
        // All voices share _buf_in as scratch for the scaled input; this holds because voices run
        // one after another and each process_channel refills it before its comb reads it.
        pack._voice.reset(sample_freq, max_buf_len, _buf_in.data());
    }
    // Forced, so every setting reaches the voices; clear_buffers then empties the combs and snaps
    // the ramps, and the ramp skip makes the first block jump rather than glide.
    update_param(true);
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void HyperComb::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    // The frame's handler: parameter targets in list order, unknown
    // indexes ignored, and the reset events' clear request.
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }
    if (_param_proc.is_ramp_skipped())
    {
        jump_to_targets();
    }

    bool first = true;
    for (VoicePack& pack : _voice_arr)
    {
        if (!pack._active)
        {
            continue;
        }
        Voice& voice = pack._voice;
        // update_param only marks pitch changes; they are computed here, and only for active
        // voices, so an inactive voice keeps its dirty pitch until switched on.
        if (voice.is_pitch_dirty())
        {
            voice.update_pitch();
        }
        if (voice.is_filter_dirty())
        {
            voice.update_filter();
        }
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            voice.process_channel(chn, _buf_out_arr[chn].data(), proc._src_buf_arr[chn], nbr_spl);
        }
        // Called once after all channels so both see the same glide from current to target;
        // committing per channel would leave the second channel without it.
        voice.end_block();
        // The first active voice overwrites the destination and later ones add to it, so the
        // destination's prior contents are not mixed in.
        mix_voice(pack, proc, nbr_chn, first);
        first = false;
    }
    if (first)
    {
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            std::fill_n(proc._dst_buf_arr[chn], nbr_spl, 0.0f);
        }
    }

    // The caller's buffers need not be aligned.
    for (int chn = nbr_chn; chn < proc._dst_chn_count; ++chn)
    {
        // Extra destination channels repeat channel 0, e.g. mono in and stereo out give nbr_chn 1,
        // and channel 1 copies channel 0.
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn]);
    }
}

void HyperComb::mix_voice(VoicePack& pack, piapi::ProcInfo& proc, int nbr_chn, bool first)
{
    const int nbr_spl = proc._spl_count;
    // advance returns the gain at the block start and leaves the end value in the ramp, so the
    // Align call ramps between the two; e.g. from 1 toward 0.5 over 64 samples, a 32-sample block
    // goes from 1 to 0.75.
    const float gain_beg = pack._ramp.advance(nbr_spl);
    const float gain_end = pack._ramp.get_val();
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        const float* out = _buf_out_arr[chn].data();
        if (first)
        {
            dsp::mix::Align::copy_1_1_vlrauto(proc._dst_buf_arr[chn], out, nbr_spl, gain_beg, gain_end);
        }
        else
        {
            dsp::mix::Align::mix_1_1_vlrauto(proc._dst_buf_arr[chn], out, nbr_spl, gain_beg, gain_end);
        }
    }
}

void HyperComb::update_param(bool force)
{
    if (!take(_param_change_flag) && !force)
    {
        return;
    }
    // take sits left of || so the flag is lowered even on a forced update; with force first,
    // short-circuiting would skip it and leave the flag raised.
    const bool global_pitch = take(_flag_tune_dur) || force;
    if (global_pitch)
    {
        _tune = float(_state_set.get_block_end_nat(Param_TUNE));
        _duration = float(_state_set.get_block_end_nat(Param_DURATION));
    }
    if (take(_flag_filter) || force)
    {
        const float freq = float(_state_set.get_block_end_nat(Param_FLT_FREQ));
        const float reso = float(_state_set.get_block_end_nat(Param_FLT_RESO));
        const float damp = float(_state_set.get_block_end_nat(Param_FLT_DAMP));
        for (VoicePack& pack : _voice_arr)
        {
            pack._voice.set_filter(freq, reso, damp);
            pack._voice.update_filter();
        }
    }
    const bool global_gain = take(_flag_volume) || force;
    if (global_gain)
    {
        _volume = float(_state_set.get_block_end_nat(Param_VOLUME));
    }
    for (int voice_index = 0; voice_index < NBR_VOICES; ++voice_index)
    {
        update_voice(voice_index, force, global_pitch, global_gain);
    }
}

void HyperComb::update_voice(int voice_index, bool force, bool global_pitch, bool global_gain)
{
    VoicePack& pack = _voice_arr[voice_index];
    auto target = [this, voice_index](ParamVoice p) {
        return float(_state_set.get_target_nat(HyperCombDesc::get_voice_param(voice_index, p)));
    };
    const bool note_changed = take(pack._flag_note) || force;
    if (note_changed)
    {
        pack._note = target(ParamVoice_NOTE);
        pack._finetune = target(ParamVoice_FINETUNE);
        // Rounded so a stored value maps to an enum step; Off deactivates, while Pos and Neg
        // activate, with Neg making the feedback negative.
        const int polarity = int(std::nearbyint(target(ParamVoice_POLARITY)));
        pack._active = polarity > Polarity_OFF;
        pack._voice.set_polarity_negative(polarity == Polarity_NEG);
        pack._dur_mult = target(ParamVoice_DUR_MULT);
    }
    const bool gain_changed = take(pack._flag_gain) || force;
    if (gain_changed)
    {
        pack._gain = target(ParamVoice_GAIN);
    }
    if (global_pitch || note_changed)
    {
        // Pitch in semitones, e.g. note 60, finetune 0.5 and tune -12 give 48.5; the duration
        // scales, e.g. 2 s times 0.5 is 1 s.
        pack._voice.set_note(pack._note + pack._finetune + _tune);
        pack._voice.set_duration(_duration * pack._dur_mult);
    }
    if (global_gain || gain_changed)
    {
        // Gain target is voice gain times volume, e.g. 2 × 0.5 = 1.
        pack._ramp.set_target(pack._gain * _volume);
    }
}

void HyperComb::clear_buffers()
{
    for (VoicePack& pack : _voice_arr)
    {
        pack._voice.clear_buffers();
        pack._ramp.jump_to_target();
    }
}

// A block without ramps starts at the settings' pitch, feedback and gains.
void HyperComb::jump_to_targets()
{
    for (VoicePack& pack : _voice_arr)
    {
        pack._voice.jump_to_targets();
        pack._ramp.jump_to_target();
    }
}

void HyperComb::GainRamp::set_target(float target)
{
    _target = target;
    // The whole gap is spread over RAMP_LEN samples from the current value, so a retarget mid-ramp
    // starts a fresh ramp; e.g. from 1 to 0 the step is -1/64.
    _step = (target - _cur) * (1.0f / RAMP_LEN);
    _remaining = RAMP_LEN;
}

void HyperComb::GainRamp::jump_to_target()
{
    _cur = _target;
    _step = 0;
    _remaining = 0;
}

float HyperComb::GainRamp::advance(int nbr_spl)
{
    const float beg = _cur;
    if (_remaining > 0)
    {
        // A block that reaches or passes the end snaps to the target, so the value never
        // overshoots: with 64 samples remaining, a 128-sample block from 1 toward 0 would land at
        // -1 and becomes 0.
        _cur += float(nbr_spl) * _step;
        _remaining -= nbr_spl;
        if (_remaining <= 0)
        {
            jump_to_target();
        }
    }
    return beg;
}

} // namespace hcomb
} // namespace pi
} // namespace mfx
