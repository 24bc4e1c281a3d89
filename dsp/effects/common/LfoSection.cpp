/*
 * Keeps a set of LFO modules in step with an effect's speed parameter and its block of shared
 * LFO-shape parameters. wire connects each parameter's notification to one group flag, every group
 * flag to _lfo_flag, and _lfo_flag to the effect's top observer. update then pushes only the
 * groups that changed, or all of them when forced, to every module. set_defaults writes the
 * starting values and raise_groups marks every group as pending.
 */
#include "dsp/effects/common/LfoSection.h"

#include "dsp/effects/common/LfoDesc.h"
#include "fstb/fnc.h"

namespace mfx
{
namespace pi
{
namespace common
{

namespace
{

// Sign and Polarity are two-item enums read as 0 or 1; at or above this value their second item
// applies.
constexpr float kSwitchPoint = 0.5f;   // Sign and Polarity take their second item from here
// The phase distortion amount that leaves the phase unchanged, as LfoParam_PH_DIST_AMT describes.
constexpr double kPhaseDistNone = 0.5;

} // namespace

// speed is the absolute index of the effect's speed parameter; base is the index of the first
// LFO-shape parameter.
LfoSection::LfoSection(ParamStateSet& state_set, int speed, int base)
: _state_set(state_set)
, _speed(speed)
, _base(base)
{
}

void LfoSection::wire(fstb::util::ObserverInterface& top)
{
    // Indexed by LfoParam; parameters applied together in update share a group, so one change
    // resends only that group's values.
    static constexpr Group kGroupOf[LfoParam_NBR_ELT] = {
        Group_SHAPE,    // Waveform
        Group_SMOOTH,   // Sample and hold
        Group_SMOOTH,   // Smoothing
        Group_CHAOS,    // Chaos
        Group_CHAOS,    // Phase distortion amount
        Group_CHAOS,    // Phase distortion offset
        Group_SMOOTH,   // Sign
        Group_SMOOTH,   // Polarity
        Group_SHAPE,    // Variation 1
        Group_SHAPE,    // Variation 2
        Group_PHASE     // Phase set
    };
    // The speed parameter sits outside the LFO block, so it is wired on its own.
    _state_set.use_notif(_speed).add_observer(_group_flag_arr[Group_SPEED]);
    for (int rel = 0; rel < LfoParam_NBR_ELT; ++rel)
    {
        _state_set.use_notif(_base + rel).add_observer(_group_flag_arr[kGroupOf[rel]]);
    }
    for (auto& flag : _group_flag_arr)
    {
        flag.add_observer(_lfo_flag);
    }
    _lfo_flag.add_observer(top);
}

void LfoSection::set_defaults(const ParamDescSet& desc_set, int waveform)
{
    for (int rel = 0; rel < LfoParam_NBR_ELT; ++rel)
    {
        // Waveform takes the caller's item, phase distortion amount its neutral 0.5, and every
        // other parameter 0.
        const double nat = (rel == LfoParam_WAVEFORM)    ? double(waveform)
                         : (rel == LfoParam_PH_DIST_AMT) ? kPhaseDistNone
                                                         : 0.0;
        _state_set.set_val_nat(desc_set, _base + rel, nat);
    }
}

void LfoSection::raise_groups()
{
    for (auto& flag : _group_flag_arr)
    {
        flag.set();
    }
}

// Returns true only when the phase group was taken, whether flagged or forced.
bool LfoSection::update(bool force, LfoModule* const* lfo_arr, int nbr_lfo)
{
    if (_lfo_flag.get_state())
    {
        _lfo_flag.reset();
    }
    else if (!force)
    {
        return false;
    }

    if (take(Group_SPEED, force))
    {
        // Speed is a rate, so its reciprocal is the period: 2 gives 0.5.
        const double period = 1 / _state_set.get_target_nat(_speed);
        for (int k = 0; k < nbr_lfo; ++k)
        {
            lfo_arr[k]->set_period(period);
        }
    }

    if (take(Group_CHAOS, force))
    {
        const float chaos = read(LfoParam_CHAOS);
        const float dist = read(LfoParam_PH_DIST_AMT);
        const float dist_ofs = read(LfoParam_PH_DIST_OFS);
        for (int k = 0; k < nbr_lfo; ++k)
        {
            lfo_arr[k]->set_chaos(chaos);
            lfo_arr[k]->set_phase_dist(dist);
            lfo_arr[k]->set_phase_dist_offset(dist_ofs);
        }
    }

    // Applied only to lfo_arr[0]; whether it ran is the return value.
    const bool phase_flag = take(Group_PHASE, force);
    if (phase_flag)
    {
        float phase = read(LfoParam_PHASE_SET);
        // A full period is the same point as 0, so 1 wraps to 0.
        if (phase >= 1)
        {
            phase = 0;
        }
        lfo_arr[0]->set_phase(phase);
    }

    if (take(Group_SMOOTH, force))
    {
        const float snh = read(LfoParam_SNH);
        const float smooth = read(LfoParam_SMOOTH);
        // Example: Sign set to Invert reads 1, which is at least 0.5, so every module inverts.
        const bool invert = (read(LfoParam_SIGN) >= kSwitchPoint);
        const bool unipolar = (read(LfoParam_POLARITY) >= kSwitchPoint);
        for (int k = 0; k < nbr_lfo; ++k)
        {
            lfo_arr[k]->set_snh(snh);
            lfo_arr[k]->set_smooth(smooth);
            lfo_arr[k]->set_sign(invert);
            lfo_arr[k]->set_polarity(unipolar);
        }
    }

    if (take(Group_SHAPE, force))
    {
        // Waveform is read as its raw item value and mapped by conv_waveform_to_type.
        const LfoModule::Type type = conv_waveform_to_type(_state_set.get_target_nat(_base + LfoParam_WAVEFORM));
        const float var1 = read(LfoParam_VAR1);
        const float var2 = read(LfoParam_VAR2);
        for (int k = 0; k < nbr_lfo; ++k)
        {
            lfo_arr[k]->set_type(type);
            lfo_arr[k]->set_variation(0, var1);
            lfo_arr[k]->set_variation(1, var2);
        }
    }

    return phase_flag;
}

LfoSection::LfoModule::Type LfoSection::conv_waveform_to_type(double item)
{
    static constexpr LfoModule::Type kTypeOfItem[] = {
        LfoModule::Type_SINE,
        LfoModule::Type_TRIANGLE,
        LfoModule::Type_SQUARE,
        LfoModule::Type_SAW,
        LfoModule::Type_PARABOLA,
        LfoModule::Type_BIPHASE,
        LfoModule::Type_N_PHASE,
        LfoModule::Type_VARISLOPE,
        LfoModule::Type_NOISE_FLT2
    };
    constexpr int nbr_items = int(sizeof(kTypeOfItem) / sizeof(kTypeOfItem[0]));
    // Rounds to the nearest item: 8 selects the noise type, while 0, negative values and items
    // past the table fall back to sine.
    const int k = fstb::conv_int_nearest(float(item));
    return (k >= 1 && k < nbr_items) ? kTypeOfItem[k] : LfoModule::Type_SINE;
}

// A raised flag is reset whenever it is read, even on a forced call, so it does not fire again on
// the next update.
bool LfoSection::take(Group group, bool force)
{
    auto& flag = _group_flag_arr[group];
    if (flag.get_state())
    {
        flag.reset();
        return true;
    }
    return force;
}

// Returns the unsmoothed native target of a parameter given relative to base.
float LfoSection::read(int rel_index) const
{
    return float(_state_set.get_target_nat(_base + rel_index));
}

} // namespace common
} // namespace pi
} // namespace mfx
