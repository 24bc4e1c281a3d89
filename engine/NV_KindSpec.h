#pragma once

#include "mfx/piapi/PluginDescInterface.h"
#include "mfx/piapi/PluginInterface.h"

#include <memory>

// How one library kind drives its effect plug-in: which plug-in and
// descriptor it makes, how many slot parameters drive plug-in parameters
// (slot parameter k drives plug-in parameter k), and whether a Dry/Wet of
// exactly 0 skips the plug-in.
struct NV_KindSpec
{
    using PluginMaker = std::unique_ptr<mfx::piapi::PluginInterface> (*)();
    using DescMaker = std::unique_ptr<mfx::piapi::PluginDescInterface> (*)();

    // The plug-in with its fixed settings applied; null while the kind is not wired.
    PluginMaker make_plugin = nullptr;
    // A stand-alone descriptor of the same plug-in, for value texts.
    DescMaker make_desc = nullptr;
    // Slot parameters 0 .. driven - 1 drive the plug-in.
    int driven = 0;
    // False: the plug-in runs even when Dry/Wet is a block value of exactly 0.
    bool dry_wet_zero_exit = true;
};
