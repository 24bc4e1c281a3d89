// Feedback comb with a fractional loop delay (4-point Lagrange) and, inside
// the loop, a resonant biquad, a first-order shelf and an RMS limiter.
// Loop delay fs / f samples, loop gain g.
#pragma once

#include "dsp/effects/hcomb/InterpFirMakerLagrange4.h"
#include "dsp/effects/hcomb/LimiterRms.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/dsp/iir/OnePole.h"

#include <array>
#include <vector>

namespace mfx
{
namespace dsp
{
namespace iir
{

class FilterComb
{
public:
    static constexpr float MIN_FREQ = 20;  // Hz

    // Sizes the line for the lowest frequency; allocates.
    void set_sample_freq(float sample_freq);
    void set_freq_fdbk(float freq, float fdbk);
    void set_feedback_filters(const float bq_b[3], const float bq_a[3], const float op_b[2], const float op_a[2]);
    void clear_buffers();

    float get_freq() const { return _freq; }
    float get_fdbk() const { return _fdbk; }

    // Constant frequency and feedback
    void process_block(float* dst, const float* src, int nbr_spl);
    // Delay and feedback glide linearly to the targets over the block.
    void process_block_glide(float* dst, const float* src, int nbr_spl, float freq, float fdbk);

private:
    using Interp = rspl::InterpFirMakerLagrange4<float>;
    static constexpr int NBR_TAPS = Interp::NBR_TAPS;

    static float compute_delay(float sample_freq, float freq) { return sample_freq / freq + 1; }
    // Integer delay and tap weights for a delay
    static int make_taps(float coef[NBR_TAPS], float delay);
    void update_taps();
    float read_taps(int delay_int, const float coef[NBR_TAPS]) const;
    float process_loop(float y, float x);

    std::vector<float> _line;
    int _mask = 0;
    int _pos_w = 0;
    int _delay_int = 1;
    float _delay = 1;
    float _sample_freq = 44100;
    float _freq = 262;
    float _fdbk = 0;
    std::array<float, NBR_TAPS> _coef {};
    std::array<float, NBR_TAPS> _coef_fdbk {};  // Weights times the feedback
    Biquad _biquad;
    OnePole _shelf;
    dyn::LimiterRms _limiter;
};

} // namespace iir
} // namespace dsp
} // namespace mfx
