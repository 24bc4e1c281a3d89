// The whole plug-in's cost with each preset the program carries, loaded as a
// host restores a project (the preset document is the host-state document):
// 44.1 kHz, host blocks of 512 samples, transport playing, no editor; one
// benchmark per preset after two seconds of warm-up. rtf as in
// WholePluginBench.

#include "ProcessorRig.h"
#include "RigTiming.h"

#include "chain/PresetFile.h"
#include "plugin/FactoryPresets.h"
#include "plugin/PresetBundle.h"

#include <benchmark/benchmark.h>


namespace
{
constexpr double kWarmUpSeconds = 2.0;
constexpr double kSecondsPerIteration = 0.1;

void PresetCost(benchmark::State& state, const char* preset_text)
{
    ProcessorRig rig(44100.0, 512, false);
    const auto decoded = PresetFile::decode(preset_text, PresetFile::owner_tag("ZOLT Ondrix"));
    if (decoded.error != PresetFile::kLoaded)
    {
        state.SkipWithError("the preset does not decode");
        return;
    }
    rig.processor().setStateInformation(decoded.document.getData(), static_cast<int>(decoded.document.getSize()));
    rig.play(kWarmUpSeconds);
    rig.reset_counts();

    const double busy = time_rig_iterations(state, rig, kSecondsPerIteration);
    state.counters["rtf"] = static_cast<double>(rig.blocks()) * rig.block_seconds() / busy;
}

const bool registered = [] {
    for (int i = 0; _PRESET_BUNDLE_STRINGS[i] != nullptr; ++i)
    {
        const char* text = _PRESET_BUNDLE_STRINGS[i];
        benchmark::RegisterBenchmark(("PresetCost/" + FactoryPresets::stem_of(text).toStdString()).c_str(),
                                     [text](benchmark::State& state) { PresetCost(state, text); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}   // namespace
