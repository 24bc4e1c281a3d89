// One channel of Dorazo VO: input plus feedback through a short all-pass
// chain and a phase-difference network, whose two quadrature outputs are
// rotated by a turning phase into two opposite single-sideband signals;
// then a band-pass filter and a soft saturator.
#pragma once

#include "dsp/effects/phase1/Phase90Simd.h"
#include "mfx/dsp/iir/AllPass1pChain.h"
#include "mfx/dsp/iir/Biquad.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace phase1
{

class PhasedVoice
{
public:
    static constexpr int kNbrDepths = 4;

    PhasedVoice();
    PhasedVoice(const PhasedVoice&) = delete;
    PhasedVoice& operator=(const PhasedVoice&) = delete;

    // scratch: four rows of row_len floats (row_len = the maximum block
    // length rounded up to a multiple of 4), shared with the other voice.
    // Reserves the all-pass chain for its longest delay.
    void prepare(double sample_freq, float* scratch, int row_len);

    // Speed in Hz; depth 0 to 3 picks a network of 4, 8, 16 or 32
    // coefficients; offset in turns.
    void set_rotation(float speed, int depth, float offset, bool hold, bool up);
    void set_phase_set(float set);  // turns
    void set_feedback(float level, float colour);  // colour in turns
    void set_band_pass(float freq, float q);
    void set_all_pass(float delay, float coef);  // delay in seconds

    // dst[0] and dst[1] receive the two rotated outputs; 1 sample to the
    // maximum block length.
    void process_block(float* const dst[2], const float* src, int nbr_spl);
    // Clears the signal state; the rotation phase and settings stay.
    void clear_buffers();

    float get_feedback_sample() const { return _fdbk_spl; }
    float get_rotation_phase() const { return _rot_phase; }
    int get_chain_length() const { return _chain.get_length(); }
    float get_chain_coef(int section) const { return _chain.get_coef(section); }

private:
    void update_chain();
    void update_rotation(int nbr_spl);
    void update_band_pass();
    void run_samples(float* out_0, float* out_1, const float* src, int nbr_spl, bool colour_glides);

    float _sample_freq = 44100;
    float _inv_fs = 1.0f / 44100;
    float _inc = 0;  // rotation per sample, radians, negative when going up
    bool _hold = false;
    float _fdbk_target = 0;
    float _fdbk_level = 0;  // in use: ramps to the target within a block
    float _fdbk_spl = 0;
    float _colour = 0;
    float _colour_prev = 0;
    float _colour_cos = 1;
    float _colour_sin = 0;
    float _ap_delay = 0;
    float _ap_coef = 0;
    float _rot_phase = 0;  // radians, kept within one turn
    float _latched_phase = 0;
    float _offset = 0;
    float _set = 0;
    float _shift_target = 0;
    float _shift_prev = 0;
    float _step = 0;  // rotation per sample of the current sweep
    bool _step_dirty = true;
    bool _rot_changed = false;
    bool _cleared = false;
    float _bpf_freq = 640;
    float _bpf_q = 0.1f;
    bool _bpf_dirty = true;
    bool _bpf_on = false;

    Phase90Simd<4> _network_4;
    Phase90Simd<8> _network_8;
    Phase90Simd<16> _network_16;
    Phase90Simd<32> _network_32;
    std::array<Phase90Interface*, kNbrDepths> _network_arr;
    Phase90Interface* _network = nullptr;

    float* _scratch = nullptr;  // rotation cos, sin; colour cos, sin
    int _row_len = 0;

    std::array<dsp::iir::Biquad, 2> _bpf_arr;
    dsp::iir::AllPass1pChain _chain;
};

} // namespace phase1
} // namespace pi
} // namespace mfx
