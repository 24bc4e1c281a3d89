// Applies the effect's speed and the shared LFO-shape parameters to its
// LFO(s). Parameters notify five group flags; the groups notify one LFO
// flag, which notifies the plug-in's top flag; update() applies only the
// groups that changed, or all of them when forced (at a reset).
#pragma once

#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "fstb/util/ObserverInterface.h"
#include "mfx/dsp/ctrl/lfo/LfoModule.h"
#include "mfx/pi/ParamStateSet.h"

namespace mfx
{
namespace pi
{
namespace common
{

class LfoSection
{
public:
    using LfoModule = dsp::ctrl::lfo::LfoModule;

    // speed: index of the effect's speed parameter, in Hz; base: index of
    // the block's first parameter.
    LfoSection(ParamStateSet& state_set, int speed, int base);
    LfoSection(const LfoSection&) = delete;
    LfoSection& operator=(const LfoSection&) = delete;

    // Once the state set is initialised: parameters to groups, groups to
    // the LFO flag, the LFO flag to top.
    void wire(fstb::util::ObserverInterface& top);

    // Sets the block's defaults (Phase distortion amount 0.5, the others
    // 0) with the given waveform item.
    void set_defaults(const ParamDescSet& desc_set, int waveform);
    // Raises the five group flags, so the next update applies everything.
    void raise_groups();
    // Applies the changed groups to the nbr_lfo LFOs, or all groups when
    // force is set. Phase set reaches the first LFO only. Returns true when
    // Phase set was applied.
    bool update(bool force, LfoModule* const* lfo_arr, int nbr_lfo);

    // Waveform item (natural value) to LFO type: the nearest item, with
    // Biphase and N-Phase crossed over and anything unknown a sine.
    static LfoModule::Type conv_waveform_to_type(double item);

private:
    enum Group
    {
        Group_SPEED = 0,
        Group_CHAOS,
        Group_PHASE,
        Group_SMOOTH,
        Group_SHAPE,

        Group_NBR_ELT
    };

    // True when the group is to be applied; lowers its flag.
    bool take(Group group, bool force);
    float read(int rel_index) const;

    ParamStateSet& _state_set;
    const int _speed;
    const int _base;
    fstb::util::NotificationFlagCascadeSingle _lfo_flag;
    fstb::util::NotificationFlagCascadeSingle _group_flag_arr[Group_NBR_ELT];
};

} // namespace common
} // namespace pi
} // namespace mfx
