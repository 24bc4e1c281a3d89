// Single-sideband frequency shift: a high-pass keeps what a downward shift
// would fold below 0 Hz out, a 90-degree network splits the signal into a
// quadrature pair, and a quadrature oscillator at the shift frequency
// modulates and sums the pair.
#pragma once

#include "dsp/effects/phase1/Phase90Simd.h"
#include "fstb/AllocAlign.h"
#include "mfx/dsp/iir/Biquad.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace cdsp
{

class FreqShift
{
public:
    static constexpr int NBR_CHN = 2;

    FreqShift();

    // Clears and sets the oscillator back to phase 0.
    void set_sample_freq(double sample_freq, int max_buf_len);
    // The group delay of the network's output path at 1 kHz, in samples.
    int compute_latency() const;
    // Keeps the oscillator's phase, so the output stays continuous.
    void set_freq(float freq);
    void clear_buffers();
    // Channels beyond NBR_CHN are not processed.
    void process_block(float* const dst_arr[], const float* const src_arr[], int nbr_chn, int nbr_spl);

private:
    using Network = phase1::Phase90Simd<8>;
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class Channel
    {
    public:
        dsp::iir::Biquad _hpf;
        Network _network;
    };

    void update_hpf(float cutoff);
    void rephase_lanes();
    void run_oscillator(int nbr_spl);
    void renormalise_lanes();

    std::array<double, Network::NBR_COEFS> _coef_arr{};
    std::array<Channel, NBR_CHN> _chn_arr;

    double _sample_freq = 44100;
    float _freq = 0;

    // Lane k runs k samples ahead of lane 0; a step moves every lane by 4 w.
    alignas(16) float _osc_cos[4] = { 1, 1, 1, 1 };
    alignas(16) float _osc_sin[4] = { 0, 0, 0, 0 };
    float _rot1_a = 0;  // 1 - cos w
    float _rot1_s = 0;  // sin w
    alignas(16) float _rot4_a[4] = {};  // 1 - cos 4w
    alignas(16) float _rot4_s[4] = {};  // sin 4w

    Buffer _buf_cos;
    Buffer _buf_sin;
    Buffer _buf_hpf;
    Buffer _buf_a;
    Buffer _buf_b;
};

} // namespace cdsp
} // namespace pi
} // namespace mfx
