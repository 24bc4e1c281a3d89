// Runs one effect kind directly, as its slot would: parameter values set by
// hand (a block value or one value per sample), On read from its
// parameter, and signals of any length cut into sub-blocks.
#pragma once

#include "engine/FX_Kind.h"

#include <array>
#include <functional>
#include <vector>

namespace ondrix_test
{

class KindRunner
{
public:
    KindRunner(FX_Kind& kind, int param_count, int on_index);

    // A block value for parameter index.
    void set(int index, float value);
    // One value per sample for parameter index, for every sub-block.
    void set_per_sample(int index, const std::vector<float>& values);

    // Runs left and right in place in sub-blocks of block samples; before
    // each sub-block, before_block (when given) gets its first sample's
    // position in the signal.
    void run(std::vector<float>& left, std::vector<float>& right, int block = 64,
             const std::function<void(int)>& before_block = {});
    // Runs count samples of silence; returns the left output.
    std::vector<float> run_silence(int count);

private:
    FX_Kind& kind;
    int on_index;
    std::vector<std::array<float, 64>> values;
    std::vector<FX_Param> params;
};

// A sine of count samples.
std::vector<float> sine(int count, double frequency, double rate, float amplitude = 1.0f);
// The largest absolute value of signal from sample first on.
float peak(const std::vector<float>& signal, size_t first = 0);

} // namespace ondrix_test
