/*
 * Drives the vowel filter. Parameter changes travel from the state set through a cascade of
 * notification flags, split into a shape group and a vowel group, up to one top flag that
 * update_param checks once per block. When that flag is raised, the changed group is reread,
 * update_stages recomputes the interpolated formant filters for both channel banks, and the makeup
 * gain is recomputed from resonance and Q. do_reset must run before processing, since it sets the
 * sample rate and forces a full update. do_process_block then filters up to two channels, scales
 * them by the gain and copies channel 0 to any extra outputs.
 */
#include "dsp/effects/colorme/ColorMe.h"

#include "fstb/Approx.h"
#include "fstb/def.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace colorme
{

namespace
{

// Smoothing time of morph, resonance, Q and transpose, so a change to any of them ramps the filter
// coefficients instead of stepping them.
constexpr double kRampTime = 0.01;  // s

} // namespace

// Sets "Call", "GD" and "G&A"; vowels "i", "é", "è", "a", "u", "eu", "œ",
// "ou", "au", "o"; formants F1, F2, F3.
const float ColorMe::_voice_tone_arr[NBR_SETS][NBR_TYPES][NBR_FORMANTS_MAX] =
{
    {
        { 306, 2456, 3389 },
        { 417, 2351, 3128 },
        { 660, 2080, 2954 },
        { 788, 1503, 2737 },
        { 305, 2046, 2535 },
        { 469, 1605, 2581 },
        { 647, 1690, 2753 },
        { 311,  804, 2485 },
        { 461,  855, 2756 },
        { 634, 1180, 2690 }
    },
    {
        { 275, 2585, 3815 },
        { 405, 2553, 3346 },
        { 614, 2306, 3137 },
        { 830, 1438, 2900 },
        { 276, 2091, 2579 },
        { 409, 1599, 2703 },
        { 599, 1678, 2843 },
        { 291,  779, 2648 },
        { 415,  842, 2862 },
        { 595, 1144, 2907 }
    },
    {
        { 348, 2365, 3130 },
        { 423, 2176, 2860 },
        { 526, 2016, 2800 },
        { 685, 1677, 2735 },
        { 371, 2063, 2745 },
        { 420, 1693, 2687 },
        { 436, 1643, 2715 },
        { 404, 1153, 2742 },
        { 438, 1140, 2790 },
        { 528, 1347, 2743 }
    }
};

ColorMe::ColorMe()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);

    // Defaults: morph at the first vowel, resonance and Q at 10, no transpose, three formants, and
    // morphing between two vowels.
    _state_set.set_val_nat(desc_set, Param_MORPH, 0);
    _state_set.set_val_nat(desc_set, Param_RESO, 10);
    _state_set.set_val_nat(desc_set, Param_Q, 10);
    _state_set.set_val_nat(desc_set, Param_TRANSP, 0);
    _state_set.set_val_nat(desc_set, Param_NBR_FORMANTS, 3);
    _state_set.set_val_nat(desc_set, Param_NBR_VOWELS, 2);
    for (int vowel = 0; vowel < NBR_VOWELS_MAX; ++vowel)
    {
        // Vowel k starts as type k from set 0, so the four slots hold the first four types of the
        // first table.
        _state_set.set_val_nat(desc_set, ColorMeDesc::get_vowel_param(vowel, VowelParam_TYPE), vowel);
        _state_set.set_val_nat(desc_set, ColorMeDesc::get_vowel_param(vowel, VowelParam_SET), 0);
    }

    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        // Parameters before Param_NBR_VOWELS (morph, resonance, Q, transpose, formant count) feed
        // the shape flag; the vowel count and every per-vowel type and set feed the vowel flag.
        auto& group = (index < Param_NBR_VOWELS) ? _param_change_flag_shape : _param_change_flag_vowels;
        _state_set.use_notif(index).add_observer(group);
    }
    // Only the four continuous parameters get smoothing; the integer and enum ones change at once.
    for (int index = Param_MORPH; index <= Param_TRANSP; ++index)
    {
        _state_set.set_smoothing_time(index, kRampTime);
    }
    // Both groups report to _param_change_flag_all, which reports to the top flag, so a single
    // check in update_param tells whether anything moved.
    _param_change_flag_shape.add_observer(_param_change_flag_all);
    _param_change_flag_vowels.add_observer(_param_change_flag_all);
    _param_change_flag_all.add_observer(_param_change_flag);
}

// Example: reso 10 and q 10 give (100 - 10 + 1) * 10 / (32 * 9 * 10 + 1) = 910 / 2881, about
// 0.316. Reso 1 gives exactly 1 for any q, since the band outputs are then scaled by 0.
float ColorMe::compute_gain(float reso, float q)
{
    const float u = reso;
    return ((u * q - q + 1) * u) / ((3 * u + 2) * (u - 1) * u + 1);
}

piapi::PluginInterface::State ColorMe::do_get_state() const
{
    return _state;
}

// Returns the normalized target rather than the smoothed value; indices outside the parameter set
// read as 0.
double ColorMe::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int ColorMe::do_reset(double sample_freq, int, int& latency)
{
    latency = 0;
    // Stored as a reciprocal so that update_stages turns frequencies into angles with a multiply.
    _inv_fs = 1 / float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Every stage is set to pass with zero coefficients before the forced update retunes the
    // formant stages; stages the update only sets to pass keep these zeros.
    for (FormantBank& chn : _chn_arr)
    {
        chn.set_all_pass();
    }
    // Raising both group flags and forcing the update makes every cached value follow the current
    // parameters, whatever was pending.
    _param_change_flag_shape.set();
    _param_change_flag_vowels.set();
    update_param(true);
    _param_proc.request_ramp_skip();
    // Integrator states are cleared after the coefficients are set, so the first block starts from
    // silence.
    clear_buffers();
    _state = State_ACTIVE;
    return 0;
}

void ColorMe::do_process_block(piapi::ProcInfo& proc)
{
    // At most two channels are filtered, limited by both the source and the destination counts.
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    // Messages are handled first, then the state set advances by this block's length, so
    // update_param reads the values for the end of this block.
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    // A requested clear zeroes the integrator states of both banks before this block is filtered.
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        float* dst = proc._dst_buf_arr[chn_index];
        // Filters in place: the bank writes dst, and the gain then scales that same buffer.
        _chn_arr[chn_index].process_block(dst, proc._src_buf_arr[chn_index], nbr_spl);
        dsp::mix::Align::scale_1_v(dst, nbr_spl, _gain);
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        // Outputs beyond the filtered channels repeat channel 0's processed output; for example, a
        // mono input with stereo output gives two identical channels.
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

// A forced call skips the top-flag check but still clears a raised flag. Otherwise nothing runs
// unless some parameter has notified.
void ColorMe::update_param(bool force)
{
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        return;
    }
    // Reset as well, so that both levels of the cascade are cleared together.
    _param_change_flag_all.reset();

    if (_param_change_flag_shape.get_state() || force)
    {
        _param_change_flag_shape.reset();
        update_shape();
    }
    if (_param_change_flag_vowels.get_state() || force)
    {
        _param_change_flag_vowels.reset();
        update_vowels();
    }
    // Runs after both groups are read, because the stage frequencies need the morph and formant
    // count as well as the vowel choices.
    update_stages();
    _gain = compute_gain(_reso, _q);
}

void ColorMe::update_shape()
{
    // Smoothed parameters are taken at the end of the block; the integer formant count is read
    // from its target and rounded.
    _morph = float(_state_set.get_block_end_nat(Param_MORPH));
    _reso = float(_state_set.get_block_end_nat(Param_RESO));
    _q = float(_state_set.get_block_end_nat(Param_Q));
    // Semitones become a frequency factor: +12 gives 2, -12 gives 0.5, and 0 gives 1.
    _transp = fstb::Approx::exp2(float(_state_set.get_block_end_nat(Param_TRANSP)) / 12);
    _nbr_formants = int(std::lrint(_state_set.get_target_nat(Param_NBR_FORMANTS)));
}

void ColorMe::update_vowels()
{
    // All four slots are read whatever the count, and each type and set is rounded to its table
    // index.
    _nbr_vowels = int(std::lrint(_state_set.get_target_nat(Param_NBR_VOWELS)));
    for (int vowel = 0; vowel < NBR_VOWELS_MAX; ++vowel)
    {
        const int index_type = ColorMeDesc::get_vowel_param(vowel, VowelParam_TYPE);
        const int index_set = ColorMeDesc::get_vowel_param(vowel, VowelParam_SET);
        _vowel_arr[vowel]._type = int(std::lrint(_state_set.get_target_nat(index_type)));
        _vowel_arr[vowel]._set = int(std::lrint(_state_set.get_target_nat(index_set)));
    }
}

// Formants interpolated between the two vowels around the morph position.
// The last stage is never tuned: with three formants it keeps passing its
// input, as a reset left it.
void ColorMe::update_stages()
{
    // Example: three vowels and morph 0.75 give pos 1.5, so i0 is 1, i1 is 2 and frac is 0.5,
    // putting each formant halfway between vowels 1 and 2. Morph 1 gives frac 0 on the last active
    // vowel; the clamp on i1 only keeps the index inside the array.
    const float pos = float(_nbr_vowels - 1) * _morph;
    const int i0 = fstb::Approx::floor_int(pos);
    const int i1 = std::min(i0 + 1, NBR_VOWELS_MAX - 1);
    const float frac = pos - float(i0);
    const Vowel& v0 = _vowel_arr[i0];
    const Vowel& v1 = _vowel_arr[i1];

    // Each formant's band output is scaled by b = (reso - 1) / q. For example, reso 10 and q 10
    // give b = 0.9, while reso 1 makes b 0 and the stage passes its input.
    const float k = 1 / _q;
    const float b = (_reso - 1) * k;
    for (int formant = 0; formant < _nbr_formants; ++formant)
    {
        const float fa = _voice_tone_arr[v0._set][v0._type][formant];
        const float fb = _voice_tone_arr[v1._set][v1._type][formant];
        const float freq = fa + (fb - fa) * frac;
        // w is pi times the transposed frequency over the sample rate, computed in double; for
        // example, 306 Hz at 44.1 kHz with no transpose gives about 0.0218 rad.
        const double w = double(freq) * double(_transp) * double(_inv_fs) * fstb::PI;
        const float s1 = float(std::sin(w));
        const float s2 = float(std::sin(2 * w));
        // d, g0, g1 and g2 are the coefficients the bank's step uses; the same values go to both
        // channels.
        const float d = 2 + k * s2;
        const float g0 = s2 / d;
        const float g1 = (-2 * s1 * s1 - k * s2) / d;
        const float g2 = 2 * s1 * s1 / d;
        for (FormantBank& chn : _chn_arr)
        {
            chn.set_stage(formant, g0, g1, g2, b);
        }
    }
    // Stages beyond the formant count only stop adding their band output; their filters keep
    // running on whatever coefficients they had.
    for (int stage = _nbr_formants; stage < FormantBank::NBR_STAGES; ++stage)
    {
        for (FormantBank& chn : _chn_arr)
        {
            chn.set_pass(stage);
        }
    }
}

void ColorMe::clear_buffers()
{
    for (FormantBank& chn : _chn_arr)
    {
        chn.clear_buffers();
    }
}

} // namespace colorme
} // namespace pi
} // namespace mfx
