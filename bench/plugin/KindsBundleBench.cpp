// The test bundle (one slot per effect kind) loaded through tools/host as a
// DAW loads it, with every slot switched on at once, rendering a minute of
// the host's test phrase at 44.1 kHz in host blocks of 512. Kinds not built
// yet pass their input, so the figure covers the built kinds together.
// Reports rtf: seconds of audio per second of one core inside processBlock.

#include "PluginHost.h"
#include "TestSignal.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr double kSeconds = 60.0;
constexpr int kSlots = 40;

void KindsBundleAllOn(benchmark::State& state)
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_KINDS_BUNDLE_PATH, kRate, kBlock, error);
    if (host == nullptr)
    {
        state.SkipWithError(error.toRawUTF8());
        return;
    }
    RenderSettings settings;
    settings.sample_rate = kRate;
    settings.block_size = kBlock;
    settings.seconds = kSeconds;
    for (int slot = 0; slot < kSlots; ++slot)
        settings.changes.push_back({ 0.0, juce::String(100 + slot), 1.0f });
    const auto input = make_test_signal(kRate, kSeconds, settings.bpm);

    double rtf = 0.0;
    for (auto _ : state)
        rtf = host->render(input, settings).realtime_factor;
    state.counters["rtf"] = rtf;
}
BENCHMARK(KindsBundleAllOn)->Iterations(1)->Unit(benchmark::kSecond);
}
