// Costs of the curve model that the modulation graph pays on the audio
// thread: reading a stored shape once per sample, and rebuilding a shape
// generator's morph mix when its Morph input moves.
//
// "rtf" is the real-time factor: seconds of 44.1 kHz audio handled per
// second of one core, with one lookup per sample in 64-sample sub-blocks.

#include "bench/shapes/CurvedWave.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "shapes/fast_Bezier.h"

#include <benchmark/benchmark.h>

#include <xmmintrin.h>

namespace
{

constexpr int kSubBlock = 64;
constexpr double kSampleRate = 44100.0;

// Flush denormals to zero as the engine's blocks do.
class FlushDenormals
{
public:
    FlushDenormals() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040); }
    ~FlushDenormals() { _mm_setcsr(saved); }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    unsigned int saved;
};

using bench_shapes::curved_wave;

void StoredShapeEvaluation(benchmark::State& state)
{
    const FlushDenormals flush;
    const fast_Bezier table;
    fast_Bezier::LookupState lookup;
    VORN_SHAPE_Store shape = curved_wave(static_cast<int>(state.range(0)), 0.1f);
    // A 2 Hz modulator: the phase moves slowly, so consecutive samples
    // usually stay on one segment, as on the audio thread.
    const float increment = static_cast<float>(2.0 / kSampleRate);
    float phase = 0.0f;
    float output[kSubBlock];
    for (auto _ : state)
    {
        for (float& value : output)
        {
            value = shape.get_value_at_X_Position(phase, table, lookup);
            phase += increment;
            if (phase >= 1.0f)
                phase -= 1.0f;
        }
        benchmark::DoNotOptimize(output);
    }
    const auto samples = static_cast<double>(state.iterations()) * kSubBlock;
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    state.counters["rtf"] = benchmark::Counter(samples / kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(StoredShapeEvaluation)->Arg(2)->Arg(16)->Arg(64);

// One rebuild per sub-block: the worst case, a Morph input that moves all the time.
void MorphMixRebuild(benchmark::State& state)
{
    const FlushDenormals flush;
    SG sg;
    sg.shapes.clear();
    const int counts[] = {4, 16, 8, 12};
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(curved_wave(counts[i % 4], 0.1f * static_cast<float>(i))));
    sg.Update_Morph();
    sg.block->SG_SHAPE_MORPH_MODE = 1;
    float position = 0.0f;
    bool rebuilt = false;
    for (auto _ : state)
    {
        position += 0.001f;
        if (position > 1.0f)
            position -= 1.0f;
        sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = position;
        benchmark::DoNotOptimize(sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt));
    }
    const auto samples = static_cast<double>(state.iterations()) * kSubBlock;
    state.counters["rtf"] = benchmark::Counter(samples / kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(MorphMixRebuild)->Arg(2)->Arg(4)->Arg(10);

// Preparing the pairs after the stack changed (a command from the editor).
void MorphPairPreparation(benchmark::State& state)
{
    SG sg;
    sg.shapes.clear();
    const int counts[] = {4, 16, 8, 12};
    for (int i = 0; i < 10; ++i)
        sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(curved_wave(counts[i % 4], 0.05f * static_cast<float>(i))));
    for (auto _ : state)
        sg.Update_Morph();
}
BENCHMARK(MorphPairPreparation);

}   // namespace
