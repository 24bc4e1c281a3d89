#pragma once

#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Param.h"

// The Volume effect: gain and pan with the common dry/wet mix, whose dry
// signal is either the slot's own input or, with "Main D/W" on, the signal
// as it entered the chain, so that one Volume slot can blend everything
// before it back towards the untouched input.
class Cycler_FX_Volume : public FX_Kind
{
public:
    enum Param
    {
        kLevel = 0,       // linear gain of both channels, 1 is unity
        kPan = 1,         // 0.5 centre; a hard pan silences one side and lifts the other to 1.5
        kMainDryWet = 2,  // switch: the dry signal is the chain input instead of the slot's input
        kDryWet = 3,
        kOn = 4
    };

    // One sub-block in place; params is indexed by Param. chain_left and
    // chain_right hold the sub-block as it entered the chain.
    void process(float* left, float* right, const float* chain_left, const float* chain_right,
                 const FX_Param* params, bool on, int count);
    void process(const FX_Block& b) override
    {
        process(b.left, b.right, b.chain_left, b.chain_right, b.params, b.on, b.count);
    }

private:
    // Handles the fully-on cases that need no computation; true when done.
    bool take_shortcut(float* left, float* right, const float* chain_left, const float* chain_right,
                       const FX_Param* params, bool on, bool main_dry_wet, int count) const;
    static void apply_gain_and_pan(float* left, float* right, const FX_Param& level, const FX_Param& pan,
                                   int count);

    FX_Fade fade;
    FX_DryWet dry;
};
