/*
 * Processes one voice. The input plus a feedback sample runs through a variable all-pass chain,
 * then a 90-degree network gives a quadrature pair. The pair is rotated by per-sample cosine and
 * sine rows, so the two outputs are the sum and the difference of the rotated parts. Optional
 * band-pass filtering and an asymmetric saturation follow. prepare must run first, with a scratch
 * area of four rows of row_len floats: rotation cosine and sine, then colour cosine and sine. The
 * setters store targets, and process_block applies them per block. The feedback level is ramped
 * across the block, and phase-shift and colour changes glide over one block.
 */
#include "dsp/effects/phase1/PhasedVoice.h"

#include "dsp/effects/common/FilterDesign.h"
#include "hiir/PolyphaseIir2Designer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mfx
{
namespace pi
{
namespace phase1
{

namespace
{

constexpr float kTwoPi = 6.2831853071795864f;
// This limit sizes the all-pass chain reservation in prepare.
constexpr double kMaxApDelay = 0.001;  // s
constexpr float kBpfQOff = 0.101f;     // Q below this leaves the band-pass off

std::vector<double> design_network(int nbr_coefs, double transition)
{
    // Fills nbr_coefs coefficients for the given transition bandwidth. Smaller transitions are
    // used with more coefficients below.
    std::vector<double> coef_arr(size_t(nbr_coefs), 0.0);
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_arr.data(), nbr_coefs, transition);
    return coef_arr;
}

// The networks' coefficients, designed once for every voice: 4, 8, 16 and
// 32 coefficients.
const std::array<std::vector<double>, PhasedVoice::kNbrDepths>& use_network_coefs()
{
    // This function-local static is built on first use and then shared by every voice.
    static const std::array<std::vector<double>, PhasedVoice::kNbrDepths> coefs = {
        design_network(4, 0.01), design_network(8, 0.001), design_network(16, 0.00005), design_network(32, 0.00005)
    };
    return coefs;
}

// cos and sin of phase + i step for i = 0 .. nbr_spl - 1 (whole vectors of
// 4): four lanes turned together by the 4-step rotation.
void fill_rotation(float* cos_row, float* sin_row, float phase, float step, int nbr_spl)
{
    // Each lane starts at phase + lane·step and then turns by 4·step per vector using the
    // angle-addition formulas. For phase 0 and step 0.1, the lanes begin at 0, 0.1, 0.2, 0.3 and
    // continue at 0.4 … 0.7. A count that is not a multiple of 4 still writes a whole last vector,
    // so rows need room for nbr_spl rounded up to 4.
    float c[4];
    float s[4];
    for (int lane = 0; lane < 4; ++lane)
    {
        c[lane] = std::cos(phase + float(lane) * step);
        s[lane] = std::sin(phase + float(lane) * step);
    }
    // The rotation by 4·step is computed once and then applied to all four lanes each vector.
    const float c4 = std::cos(4 * step);
    const float s4 = std::sin(4 * step);
    for (int pos = 0; pos < nbr_spl; pos += 4)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            cos_row[pos + lane] = c[lane];
            sin_row[pos + lane] = s[lane];
            const float cn = c[lane] * c4 - s[lane] * s4;
            s[lane] = s[lane] * c4 + c[lane] * s4;
            c[lane] = cn;
        }
    }
}

// Levels positive peaks off at 1 (input 2) and negative ones at -2.5 (input -5).
float saturate(float x)
{
    // Clamping first keeps the quadratic on its rising side. For example, 2 → 2 - 1 = 1 and -5 →
    // -5 + 2.5 = -2.5, where the slope is zero on each side.
    const float v = std::min(std::max(x, -5.0f), 2.0f);
    return v + v * v * (v > 0 ? -0.25f : 0.1f);
}

} // namespace

// The four networks are members, listed in depth order. Each gets its coefficients once, and
// _network selects the active one, starting with 4 coefficients.
PhasedVoice::PhasedVoice()
: _network_arr { &_network_4, &_network_8, &_network_16, &_network_32 }
, _network(&_network_4)
{
    for (int depth = 0; depth < kNbrDepths; ++depth)
    {
        _network_arr[size_t(depth)]->set_coefs(use_network_coefs()[size_t(depth)].data());
    }
}

void PhasedVoice::prepare(double sample_freq, float* scratch, int row_len)
{
    _sample_freq = float(sample_freq);
    _inv_fs = float(1 / sample_freq);
    _scratch = scratch;
    _row_len = row_len;
    // Reserves ceil(fs × 1 ms) sections, for example 45 at 44.1 kHz.
    _chain.reserve(int(std::ceil(sample_freq * kMaxApDelay)));
    clear_buffers();
}

void PhasedVoice::set_rotation(float speed, int depth, float offset, bool hold, bool up)
{
    // The increment is in radians per sample, for example 1 Hz at 48 kHz gives about 1.309e-4. up
    // negates it.
    _inc = kTwoPi * speed * _inv_fs;
    if (up)
    {
        _inc = -_inc;
    }
    // Depth is clamped to 0 … 3 to pick one of the four networks.
    _network = _network_arr[size_t(std::min(std::max(depth, 0), kNbrDepths - 1))];
    _offset = kTwoPi * offset;
    // The total shift is offset plus set, in radians. Marking the step dirty lets the next
    // update_rotation glide to it over one block.
    _shift_target = _offset + _set;
    _hold = hold;
    _step_dirty = true;
    _rot_changed = true;
}

void PhasedVoice::set_phase_set(float set)
{
    _set = kTwoPi * set;
    _shift_target = _offset + _set;
    _step_dirty = true;
}

void PhasedVoice::set_feedback(float level, float colour)
{
    _fdbk_target = level;
    _colour = colour;
    _colour_cos = std::cos(kTwoPi * colour);
    _colour_sin = std::sin(kTwoPi * colour);
}

void PhasedVoice::set_band_pass(float freq, float q)
{
    _bpf_freq = freq;
    _bpf_q = q;
    // A Q under 0.101 turns the band-pass off, and process_block then skips it entirely.
    _bpf_on = (q >= kBpfQOff);
    _bpf_dirty = true;
}

void PhasedVoice::set_all_pass(float delay, float coef)
{
    _ap_delay = delay;
    _ap_coef = coef;
}

void PhasedVoice::process_block(float* const dst[2], const float* src, int nbr_spl)
{
    // Order matters: the chain and the rotation rows must be ready before run_samples reads them,
    // and the colour rows are filled only when colour moved.
    update_chain();
    update_rotation(nbr_spl);

    const bool colour_glides = (_colour != _colour_prev);
    // While gliding, rows 2 and 3 sweep the colour angle from the previous value to the new one
    // across the block.
    if (colour_glides)
    {
        const float step = kTwoPi * (_colour - _colour_prev) / float(nbr_spl);
        fill_rotation(_scratch + 2 * _row_len, _scratch + 3 * _row_len, kTwoPi * _colour_prev, step, nbr_spl);
    }
    run_samples(dst[0], dst[1], src, nbr_spl, colour_glides);

    if (_bpf_on)
    {
        update_band_pass();
        _bpf_arr[0].process_block(dst[0], dst[0], nbr_spl);
        _bpf_arr[1].process_block(dst[1], dst[1], nbr_spl);
    }
    for (int chn = 0; chn < 2; ++chn)
    {
        std::transform(dst[chn], dst[chn] + nbr_spl, dst[chn], saturate);
    }

    // Marks the targets as reached, so the next block starts its rotation and colour from them.
    _shift_prev = _shift_target;
    _colour_prev = _colour;
    _cleared = false;
    _rot_changed = false;
}

void PhasedVoice::clear_buffers()
{
    for (Phase90Interface* network : _network_arr)
    {
        network->clear_buffers();
    }
    for (dsp::iir::Biquad& bpf : _bpf_arr)
    {
        bpf.clear_buffers();
    }
    // Zeroes the feedback and snaps colour to its target. _cleared makes the next update_rotation
    // latch or restore the phase.
    _fdbk_spl = 0;
    _chain.clear_buffers();
    _colour_cos = std::cos(kTwoPi * _colour);
    _colour_sin = std::sin(kTwoPi * _colour);
    _colour_prev = _colour;
    _cleared = true;
    _rot_changed = true;
}

// F sections for a delay of dl samples; a fractional delay moves the last
// section's coefficient towards the pure one-sample delay (t = +-1).
void PhasedVoice::update_chain()
{
    const float dl = _ap_delay * _sample_freq;
    // The 0.001 tolerance keeps a near-integer delay from adding a section. For example, dl 2.3 →
    // 3 sections and dl 3.0005 → 3.
    const int nbr_sections = int(std::ceil(dl - 0.001f));
    if (nbr_sections > _chain.get_length())
    {
        _chain.set_length_from_last(nbr_sections);
    }
    else if (nbr_sections < _chain.get_length())
    {
        _chain.set_length(std::max(nbr_sections, 0));
    }
    for (int section = 0; section < _chain.get_length(); ++section)
    {
        _chain.set_coef(section, _ap_coef);
    }
    if (nbr_sections > 0 && float(nbr_sections) > dl)
    {
        const float t = (_ap_coef >= 0) ? 1.0f : -1.0f;
        // The last section's coefficient is t + (coef - t) × (dl - (n - 1)). For dl 2.3 and coef
        // 0.5 this gives n = 3, t = 1 and 1 - 0.5 × 0.3 = 0.85.
        _chain.set_coef(nbr_sections - 1, t + (_ap_coef - t) * (dl - float(nbr_sections - 1)));
    }
}

// Fills the rotation rows. A change of the phase shift spreads over one
// block: the step carries it, and is recomputed without it afterwards.
void PhasedVoice::update_rotation(int nbr_spl)
{
    // After a clear with hold on, the phase returns to the latched value. Otherwise a clear or a
    // rotation change latches the current phase.
    if (_cleared && _hold)
    {
        _rot_phase = _latched_phase;
    }
    else if (_cleared || _rot_changed)
    {
        _latched_phase = _rot_phase;
    }
    // The block starts from the shift reached at the end of the previous block.
    const float phi0 = _rot_phase + _shift_prev;
    if (!_hold)
    {
        // Kept within one turn so that float resolution does not coarsen
        // the sweep over long sessions; cos and sin are unchanged.
        _rot_phase = std::fmod(_rot_phase + float(nbr_spl) * _inc, kTwoPi);
    }
    if (_step_dirty)
    {
        _step_dirty = false;
        _step = _hold ? 0 : _inc;
        // Example: a shift change of π/2 over 64 samples adds about 0.0245 rad per sample. The
        // flag stays set, so the next block recomputes the step, and since _shift_prev will equal
        // the target by then, no shift is added.
        if (_shift_target != _shift_prev)
        {
            _step += (_shift_target - _shift_prev) / float(nbr_spl);
            _step_dirty = true;
        }
    }
    fill_rotation(_scratch, _scratch + _row_len, phi0, _step, nbr_spl);
}

void PhasedVoice::update_band_pass()
{
    if (!_bpf_dirty)
    {
        return;
    }
    _bpf_dirty = false;
    const float inv_q = 1 / _bpf_q;
    const float num[3] = { 0, inv_q, 0 };
    const float den[3] = { 1, inv_q, 1 };
    float b[3];
    float a[3];
    common::FilterDesign::bilinear_2p(b, a, num, den, common::FilterDesign::fastcot(_bpf_freq * _inv_fs));
    for (dsp::iir::Biquad& bpf : _bpf_arr)
    {
        bpf.set_z_eq(b, a);
    }
}

void PhasedVoice::run_samples(float* out_0, float* out_1, const float* src, int nbr_spl, bool colour_glides)
{
    const float* rot_cos = _scratch;
    const float* rot_sin = _scratch + _row_len;
    const float* col_cos = _scratch + 2 * _row_len;
    const float* col_sin = _scratch + 3 * _row_len;
    // The feedback level moves linearly from its previous value to the target across the block and
    // lands exactly on it.
    const float level_step = (_fdbk_target - _fdbk_level) / float(nbr_spl);
    float level = _fdbk_level;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = src[pos];
        // The feedback sample computed on the previous sample is added before the all-pass chain.
        const float u = _chain.process_sample(x + _fdbk_spl);
        float re = 0;
        float im = 0;
        _network->process_sample(re, im, u);
        const float c = rot_cos[pos];
        const float s = rot_sin[pos];
        // With a = re·cos and b = im·sin, out_0 is a + b and out_1 is a - b.
        const float a = re * c;
        const float b = im * s;
        out_0[pos] = a + b;
        out_1[pos] = a - b;

        const float cc = colour_glides ? col_cos[pos] : _colour_cos;
        const float cs = colour_glides ? col_sin[pos] : _colour_sin;
        // c·cc - s·cs is the cosine of the rotation angle plus the colour angle, which sets how
        // much of the quadrature part re-enters.
        float f = level * (x + a + b * (c * cc - s * cs));
        // The clamp keeps the cubic below its peak, so feedback stays within ±1.
        f = std::min(std::max(f, -1.5f), 1.5f);
        // Reaches +-1 at +-1.5
        _fdbk_spl = f * (1 + -0.14814815f * f * f);
        level += level_step;
    }
    // The ramp above ends one step short of the target, so the level is set to it exactly.
    _fdbk_level = _fdbk_target;
}

} // namespace phase1
} // namespace pi
} // namespace mfx
