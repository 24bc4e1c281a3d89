#pragma once

#include "mfx/piapi/PluginDescInterface.h"
#include "mfx/piapi/PluginInterface.h"

#include <memory>

// How one library kind drives its effect plug-in: which plug-in and
// descriptor it makes, how many slot parameters drive plug-in parameters
// (slot parameter k drives plug-in parameter k), whether a Dry/Wet of
// exactly 0 skips the plug-in, and the few kinds' own twists on that rule.
struct NV_KindConfig
{
    using PluginMaker = std::unique_ptr<mfx::piapi::PluginInterface> (*)();
    using DescMaker = std::unique_ptr<mfx::piapi::PluginDescInterface> (*)();

    // The plug-in with its fixed settings applied.
    PluginMaker make_plugin = nullptr;
    // A stand-alone descriptor of the same plug-in, for value texts.
    DescMaker make_desc = nullptr;
    // Slot parameters 0 .. driven - 1 drive the plug-in.
    int driven = 0;
    // False: the plug-in runs even when Dry/Wet is a block value of exactly 0.
    bool dry_wet_zero_exit = true;

    // Slot parameters 0 .. unit_labelled - 1 read as their catalogue unit
    // says rather than as the plug-in's texts.
    int unit_labelled = 0;
    // A driven parameter the plug-in always receives as 0, whatever its
    // knob says; -1 for none.
    int held_at_zero = -1;
    // A driven parameter whose per-sample values, when they leap across a
    // sub-block, also reach the plug-in at the sub-block's last sample;
    // -1 for none.
    int leap_param = -1;
    // Level at which the plug-in receives the audio; its output is scaled
    // back by the inverse.
    float plugin_level = 1.0f;
    // Parameter 0 picks the ladder filter's mode (NV_MoogMode) instead of
    // driving plug-in parameter 0 directly.
    bool moog_modes = false;

    // True when slot parameter index shows the plug-in's text.
    bool has_plugin_text(int index) const { return index >= unit_labelled && index < driven; }
};
