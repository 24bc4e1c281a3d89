// One channel of the broadband noise reducer: seven fourth-order crossovers
// split the signal into eight bands, each band runs a downward expander
// keyed on its RMS level, and phase-matching low-passes sum them back.
#pragma once

#include "fstb/AllocAlign.h"
#include "mfx/dsp/dyn/EnvFollowerRmsBlock.h"
#include "mfx/dsp/iir/Biquad4Simd.h"
#include "fstb/DataAlign.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace nzbl
{

class FilterBankSimd
{
public:
    static constexpr int kNbrBands = 8;
    static constexpr int kNbrSplits = kNbrBands - 1;

    FilterBankSimd();

    // Computes the latency (samples at 700 Hz) only when latency >= 0 on entry.
    void reset(double sample_freq, int max_buf_len, double& latency);
    void set_band_thr(int band, float thr);
    void clear_buffers();
    // One channel; dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

    const dsp::dyn::EnvFollowerRmsBlock& use_env(int band) const { return _band_arr[size_t(band)]._env; }

private:
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;
    using Biq4 = dsp::iir::Biquad4Simd<fstb::DataAlign<true>, fstb::DataAlign<true>, fstb::DataAlign<true>>;

    class Split
    {
    public:
        Biq4 _split;  // Lanes 0-2: 4th-order low-pass; lanes 1-3: high-pass
        Biq4 _fix;    // The low-pass alone, to match the bands' phases
    };

    class Band
    {
    public:
        float _thr = 0;
        dsp::dyn::EnvFollowerRmsBlock _env;
        Buffer _buf;
    };

    void design_split(int split, double& latency, bool latency_flag);
    void apply_expander(Band& band, int nbr_spl);

    float _sample_freq = 0;
    float _inv_fs = 0;
    float _ratio = 20;
    std::array<Split, kNbrSplits> _split_arr;
    std::array<Band, kNbrBands> _band_arr;
    Buffer _buf_x2;  // Interleaved pairs
};

} // namespace nzbl
} // namespace pi
} // namespace mfx
