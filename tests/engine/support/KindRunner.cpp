/*
 * Drives an FX_Kind outside its slot. Each parameter owns a 64-float buffer whose pointer is bound
 * into its FX_Param once, in the constructor. set and set_per_sample write into that buffer and
 * switch the parameter's per-sample flag. run then slices the signal into sub-blocks and passes
 * each one to process. sine and peak build and measure test signals.
 */
#include "engine/support/KindRunner.h"

#include <algorithm>
#include <cmath>

namespace ondrix_test
{

KindRunner::KindRunner(FX_Kind& k, int param_count, int on)
    : kind(k), on_index(on), values(static_cast<size_t>(param_count)), params(static_cast<size_t>(param_count))
{
    // values is sized once and never resized, so the buffer pointers stored in params stay valid
    // for the runner's lifetime.
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = {values[i].data(), false};
}

void KindRunner::set(int index, float value)
{
    const auto i = static_cast<size_t>(index);
    // Only element 0 is written for a block value, and at() throws on an index outside the
    // parameter count.
    values.at(i)[0] = value;
    params[i].per_sample = false;
}

void KindRunner::set_per_sample(int index, const std::vector<float>& per_sample)
{
    const auto i = static_cast<size_t>(index);
    // At most 64 values are copied, and a shorter vector leaves the remaining entries as they
    // were; the same values serve every sub-block.
    std::copy_n(per_sample.begin(), std::min<size_t>(per_sample.size(), 64), values.at(i).begin());
    params[i].per_sample = true;
}

void KindRunner::run(std::vector<float>& left, std::vector<float>& right, int block,
                     const std::function<void(int)>& before_block)
{
    const int length = static_cast<int>(left.size());
    for (int pos = 0; pos < length; pos += block)
    {
        if (before_block)
            before_block(pos);
        FX_Block b;
        b.left = left.data() + pos;
        b.right = right.data() + pos;
        b.params = params.data();
        // On is read again for each sub-block, after before_block, so a callback can switch it in
        // the middle of a signal.
        b.on = params[static_cast<size_t>(on_index)].block() > 0.5f;
        // The last sub-block may be shorter: a length of 150 with a block of 64 runs as 64, 64 and
        // 22.
        b.count = std::min(block, length - pos);
        kind.process(b);
    }
}

std::vector<float> KindRunner::run_silence(int count)
{
    std::vector<float> left(static_cast<size_t>(count), 0.0f);
    std::vector<float> right(static_cast<size_t>(count), 0.0f);
    // Runs with the default 64-sample blocks and no callback; the right output is discarded.
    run(left, right);
    return left;
}

std::vector<float> sine(int count, double frequency, double rate, float amplitude)
{
    std::vector<float> s(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        s[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * frequency * i / rate));
    return s;
}

float peak(const std::vector<float>& signal, size_t first)
{
    float p = 0.0f;
    for (size_t i = first; i < signal.size(); ++i)
        p = std::max(p, std::abs(signal[i]));
    // A first index at or beyond the end gives 0.
    return p;
}

} // namespace ondrix_test
