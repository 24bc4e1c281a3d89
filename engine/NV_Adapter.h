#pragma once

#include "engine/FX_DryWet.h"
#include "engine/FX_Fade.h"
#include "engine/FX_Param.h"
#include "engine/NV_KindConfig.h"
#include "engine/NV_MoogMode.h"

#include "fstb/AllocAlign.h"
#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/PluginInterface.h"

#include <memory>
#include <optional>
#include <vector>

// Runs one library effect plug-in inside an effect slot: turns the slot's
// modulated parameter values into parameter events, sending only the values
// that changed, calls the plug-in once per sub-block on copies of the audio,
// and wraps that in the slot's On fade and common dry/wet mix. How a kind
// drives its plug-in comes from its NV_KindConfig; the ladder filter's Mode
// knob is an NV_MoogMode of its own.
class NV_Adapter
{
public:
    // Longest block the plug-in is reset for; the slot's sub-blocks are never longer.
    static constexpr int kMaxBlock = kFXSubBlock;
    static constexpr int kChannelBufferSize = 1024;

    // Makes the plug-in and resets it once at sample_rate.
    NV_Adapter(const NV_KindConfig& config, double sample_rate);

    // A new rate: resets the plug-in; parameter values are kept on both sides.
    void set_Samplerate(double sample_rate);
    // One sub-block in place. params holds the slot's parameters in index
    // order (at least config.driven of them); dry_wet is Dry/Wet's.
    void filter(float* left, float* right, const FX_Param* params, const FX_Param& dry_wet, bool on, int count);

private:
    using AlignedBuffer = std::vector<float, fstb::AllocAlign<float>>;

    // The driven parameters as the plug-in receives them: params, or a
    // copy with the kind's fixed values in place.
    const FX_Param* sent_params(const FX_Param* params);
    // True when the leap parameter leapt across this sub-block; remembers
    // its last value for the next one.
    bool track_leap(const FX_Param* params, int count);
    // Fills the event slots for the driven parameters whose value changed,
    // plus the leap parameter's end value after a leap; returns the number
    // of events.
    int build_events(const FX_Param* params, bool leap, int count);
    void add_event(int event_count, int timestamp, int index, float value);
    void run_plugin(float* left, float* right, int event_count, int count);

    const NV_KindConfig& config;
    std::unique_ptr<mfx::piapi::PluginInterface> plugin;

    FX_Fade fade;
    FX_DryWet dry;
    AlignedBuffer source_left;
    AlignedBuffer source_right;
    AlignedBuffer destination_left;
    AlignedBuffer destination_right;

    // The value the plug-in last received for each driven parameter; -1
    // at first, so that the first sub-block sends every parameter.
    std::vector<float> last_values;
    std::vector<mfx::piapi::EventTs> events;
    std::vector<const mfx::piapi::EventTs*> event_pointers;

    // the kinds' own twists
    std::vector<FX_Param> sent;   // room for sent_params' copy
    float mode_value = 0.0f;      // the ladder's mode, as sent
    float leap_last = 0.0f;       // the leap parameter at the previous sub-block's end
    std::optional<NV_MoogMode> moog_mode;
};
