// The same number of biquad stages on each of several channels, packed four
// biquads to a SIMD unit in the grouping that keeps the most lanes busy:
// one stage of four channels per unit (parallel), four stages of one
// channel per unit (serial), or two stages of two channels in one unit.
#pragma once

#include "fstb/AllocAlign.h"
#include "fstb/DataAlign.h"
#include "mfx/dsp/iir/Biquad4Simd.h"

#include <vector>

namespace mfx
{
namespace dsp
{
namespace iir
{

class BiquadPackSimd
{
public:
    enum Layout
    {
        Layout_PARALLEL = 0,
        Layout_SERIAL,
        Layout_2X2
    };

    // Room for nbr_stages x nbr_chn biquads, so that set_config within it
    // never allocates. Never shrinks; the configuration is unchanged.
    void reserve(int nbr_stages, int nbr_chn);
    // Reorganises the pack. Biquads present before and after keep their
    // coefficients and memories; new ones pass their input through.
    void set_config(int nbr_stages, int nbr_chn);
    // z-domain coefficients of one biquad; a[0] is not read. Memories stay.
    void set_biquad(int stage, int chn, const float b[3], const float a[3]);
    // Each channel through stages 0 to N - 1, without latency. In place
    // allowed. With no stage the caller copies the signal itself.
    void process_block(float* const* dst_arr, const float* const* src_arr, int nbr_spl);
    void clear_buffers();

    int get_nbr_stages() const { return _nbr_stages; }
    int get_nbr_chn() const { return _nbr_chn; }
    Layout get_layout() const { return _layout; }

private:
    using Unit = Biquad4Simd<fstb::DataAlign<true>, fstb::DataAlign<true>, fstb::DataAlign<true>>;
    using LaneMem = Unit::Proc::LaneMem;

    // One biquad's coefficients and memories, kept while the pack is reorganised.
    class SavedBiquad
    {
    public:
        float _b[3];
        float _a[3];
        LaneMem _mem;
    };

    static constexpr int kChunkLen = 256;  // samples per interleaved chunk

    void locate(int stage, int chn, int& unit_index, int& lane) const;
    void save_biquads();
    void restore_biquads(int old_nbr_stages, int old_nbr_chn);
    void choose_layout();
    void process_serial(float* const* dst_arr, const float* const* src_arr, int nbr_spl);
    void process_parallel(float* const* dst_arr, const float* const* src_arr, int nbr_spl);
    void process_2x2(float* const* dst_arr, const float* const* src_arr, int nbr_spl);

    std::vector<Unit> _unit_arr;
    std::vector<float, fstb::AllocAlign<float, 16>> _buf = std::vector<float, fstb::AllocAlign<float, 16>>(4 * kChunkLen);
    int _nbr_stages = 0;
    int _nbr_chn = 0;
    int _stride = 1;
    int _nbr_units = 0;
    Layout _layout = Layout_PARALLEL;
    std::vector<SavedBiquad> _saved_arr;
};

} // namespace iir
} // namespace dsp
} // namespace mfx
