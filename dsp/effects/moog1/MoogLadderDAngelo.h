// Nonlinear transistor-ladder low-pass after D'Angelo and Valimaki's
// improved virtual-analog model ("An Improved Virtual Analog Model of the
// Moog Ladder Filter", ICASSP 2013): N trapezoidal one-pole stages with a
// saturator SS after the input sum and after every integrator, and a
// global feedback loop resolved without a unit delay by a linear predictor
// of the loop, whose output passes through the shaper FS.
//
// The state lives in one trivially copyable block (MoogLadderData), the
// same for every pair of shapers, so that a filter can take over another
// filter's complete state and continue seamlessly.
#pragma once

#include "fstb/def.h"
#include "fstb/fnc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mfx
{
namespace dsp
{
namespace va
{

template <int N>
class MoogLadderData
{
    static_assert(N >= 1, "at least one stage");
    static constexpr std::size_t LEN = std::size_t(N);

public:
    // Rate at which the ladder runs
    float _sample_freq = 0;
    float _inv_fs = 0;

    // Settings
    float _cutoff_freq = 1000;  // Hz
    float _k = 0;               // Feedback amount: resonance x _kmax
    float _gain_comp = 0;       // 0 to 1
    bool _dirty_flag = true;    // Coefficients are recomputed before the next sample
    float _gain_out = 1;        // 1 + min(_kmax, _k) x _gain_comp
    float _gain_out_scaled = 1; // Applied to the shaped stage outputs

    // Pole correction: keeps the poles' distance from the origin on the
    // cutoff for every feedback amount.
    float _pole_corr = 0;
    float _pole_corr_inv = 0;
    // One float step above 4: resonance 1 reaches self-oscillation.
    float _kmax = 4.0000005f;

    // Integrator gain, its derivative per octave of cutoff and its bound
    float _g = 0;
    float _dg = 0;
    float _gmax = 31.820547f;

    // Signal scale: the shapers see signal / scale.
    float _scale = 1;
    float _inv_scale = 1;

    // Scaled one-pole gain scale x g / (1 + g), its derivative and bound
    float _gs = 0;
    float _dgs = 0;
    float _gmax_s = 0.9695313f;

    // Loop predictor
    float _c_in = 0;
    float _wx[LEN] = {};  // Weights of the input
    float _wf[LEN] = {};  // Weights of the feedback
    int _binom[LEN] = {};

    // States
    float _integ[LEN] = {};  // Integrators, in signal units
    float _stage[LEN] = {};  // Integrator feedback terms, in normalised units
    float _pred[LEN] = {};   // Predictor
};

template <int N, class SS, class FS>
class MoogLadderDAngelo
{
public:
    using Data = MoogLadderData<N>;

    void init(float sample_freq, float max_freq, float scale);
    void set_param(float freq, float reso, float gain_comp);

    // dst may be src.
    void process_block(float dst[], const float src[], int nbr_spl);
    // pitch: cutoff modulation per sample, in octaves.
    void process_block_pitch_mod(float dst[], const float src[], const float pitch[], int nbr_spl);
    // stage receives the N shaped stage inputs, input sum first.
    float process_sample_pitch_mod(float x, float pitch, float stage[]);

    // Two ladders of this type over two channels in one loop: the two
    // independent recurrences overlap in the processor. Each ladder gives
    // exactly what its own process_block(_pitch_mod) would.
    static void process_block_pair(MoogLadderDAngelo& flt_0, MoogLadderDAngelo& flt_1,
                                   float* const dst[2], const float* const src[2], int nbr_spl);
    static void process_block_pair_pitch_mod(MoogLadderDAngelo& flt_0, MoogLadderDAngelo& flt_1,
                                             float* const dst[2], const float* const src[2],
                                             const float* const pitch[2], int nbr_spl);

    void clear_buffers();
    Data& use_data() { return _data; }

private:
    // One ladder's state and coefficients in locals for a block, so that
    // writing the output cannot force them back to memory every sample.
    class Lane;

    void update_gain_out();
    void update_coef();
    template <bool STAGE_OUT>
    float process_sample_core(float x, float gm_s, float gm, float stage[]);

    Data _data;
};

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::init(float sample_freq, float max_freq, float scale)
{
    Data& d = _data;
    d._scale = scale;
    d._inv_scale = 1 / scale;
    update_gain_out();
    d._sample_freq = sample_freq;
    d._inv_fs = 1 / sample_freq;
    int binom = 1;
    for (int i = 0; i < N; ++i)
    {
        binom = binom * (N - i) / (i + 1);
        d._binom[i] = binom;
    }
    clear_buffers();
    d._dirty_flag = true;
    d._gmax = float(std::tan(fstb::PI * double(max_freq * (1 / sample_freq))));
    d._gmax_s = (1 - 1 / (1 + d._gmax)) * scale;
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::set_param(float freq, float reso, float gain_comp)
{
    Data& d = _data;
    d._cutoff_freq = freq;
    d._k = reso * d._kmax;
    const float r = std::pow(d._k, 0.25f);
    d._pole_corr = float(std::sqrt((double(r) - std::sqrt(2.0)) * r + 1));
    d._pole_corr_inv = 1 / d._pole_corr;
    d._dirty_flag = true;
    d._gain_comp = gain_comp;
    update_gain_out();
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::process_block(float dst[], const float src[], int nbr_spl)
{
    update_coef();
    float* no_stage = nullptr;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        dst[pos] = process_sample_core<false>(src[pos], _data._gs, _data._g, no_stage);
    }
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::process_block_pitch_mod(float dst[], const float src[], const float pitch[], int nbr_spl)
{
    update_coef();
    const Data& d = _data;
    float* no_stage = nullptr;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float m = pitch[pos];
        const float gm_s = fstb::limit(d._gs + d._dgs * m, 0.0f, d._gmax_s);
        const float gm = fstb::limit(d._g + d._dg * m, 0.0f, d._gmax);
        dst[pos] = process_sample_core<false>(src[pos], gm_s, gm, no_stage);
    }
}

template <int N, class SS, class FS>
float MoogLadderDAngelo<N, SS, FS>::process_sample_pitch_mod(float x, float pitch, float stage[])
{
    update_coef();
    const Data& d = _data;
    const float gm_s = fstb::limit(d._gs + d._dgs * pitch, 0.0f, d._gmax_s);
    const float gm = fstb::limit(d._g + d._dg * pitch, 0.0f, d._gmax);
    return process_sample_core<true>(x, gm_s, gm, stage);
}

template <int N, class SS, class FS>
class MoogLadderDAngelo<N, SS, FS>::Lane
{
public:
    explicit Lane(const Data& d)
    : _c_in(d._c_in), _k(d._k), _inv_scale(d._inv_scale), _gain_out(d._gain_out)
    , _g(d._g), _dg(d._dg), _gmax(d._gmax), _gs(d._gs), _dgs(d._dgs), _gmax_s(d._gmax_s)
    {
        for (int i = 0; i < N; ++i)
        {
            _wx[i] = d._wx[i];
            _wf[i] = d._wf[i];
            _integ[i] = d._integ[i];
            _stage[i] = d._stage[i];
            _pred[i] = d._pred[i];
        }
    }

    void store(Data& d) const
    {
        for (int i = 0; i < N; ++i)
        {
            d._integ[i] = _integ[i];
            d._stage[i] = _stage[i];
            d._pred[i] = _pred[i];
        }
    }

    float process_sample(float x)
    {
        return process_sample_core(x, _gs, _g);
    }

    // The same arithmetic, in the same order, as the ladder's own
    // process_block_pitch_mod.
    float process_sample_pitch_mod(float x, float pitch)
    {
        const float gm_s = fstb::limit(_gs + _dgs * pitch, 0.0f, _gmax_s);
        const float gm = fstb::limit(_g + _dg * pitch, 0.0f, _gmax);
        return process_sample_core(x, gm_s, gm);
    }

private:
    // The same arithmetic, in the same order, as the ladder's own
    // process_sample_core without stage outputs.
    float process_sample_core(float x, float gm_s, float gm)
    {
        const float u = _c_in * x + FS::process_sample(_c_in * _pred[0]);
        float y_prev = SS::process_sample(u);
        float a = 0;
        for (int j = 0; j < N; ++j)
        {
            const float v = (_stage[j] + y_prev) * gm_s;
            a = _integ[j] + v;
            const float y = SS::process_sample(a * _inv_scale);
            _integ[j] = a + v;
            _stage[j] = gm * (y - y_prev) - y;
            y_prev = y;
        }
        const float f = _k * a;
        for (int i = 0; i < N - 1; ++i)
        {
            _pred[i] = _pred[i + 1] + _wx[i] * x + _wf[i] * f;
        }
        _pred[N - 1] = _wx[N - 1] * x + _wf[N - 1] * f;
        return a * _gain_out;
    }

    const float _c_in;
    const float _k;
    const float _inv_scale;
    const float _gain_out;
    const float _g;
    const float _dg;
    const float _gmax;
    const float _gs;
    const float _dgs;
    const float _gmax_s;
    float _wx[std::size_t(N)];
    float _wf[std::size_t(N)];
    float _integ[std::size_t(N)];
    float _stage[std::size_t(N)];
    float _pred[std::size_t(N)];
};

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::process_block_pair(MoogLadderDAngelo& flt_0, MoogLadderDAngelo& flt_1,
                                                      float* const dst[2], const float* const src[2], int nbr_spl)
{
    flt_0.update_coef();
    flt_1.update_coef();
    Lane lane_0(flt_0._data);
    Lane lane_1(flt_1._data);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float y_0 = lane_0.process_sample(src[0][pos]);
        const float y_1 = lane_1.process_sample(src[1][pos]);
        dst[0][pos] = y_0;
        dst[1][pos] = y_1;
    }
    lane_0.store(flt_0._data);
    lane_1.store(flt_1._data);
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::process_block_pair_pitch_mod(MoogLadderDAngelo& flt_0, MoogLadderDAngelo& flt_1,
                                                                float* const dst[2], const float* const src[2],
                                                                const float* const pitch[2], int nbr_spl)
{
    flt_0.update_coef();
    flt_1.update_coef();
    Lane lane_0(flt_0._data);
    Lane lane_1(flt_1._data);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float y_0 = lane_0.process_sample_pitch_mod(src[0][pos], pitch[0][pos]);
        const float y_1 = lane_1.process_sample_pitch_mod(src[1][pos], pitch[1][pos]);
        dst[0][pos] = y_0;
        dst[1][pos] = y_1;
    }
    lane_0.store(flt_0._data);
    lane_1.store(flt_1._data);
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::clear_buffers()
{
    Data& d = _data;
    for (int i = 0; i < N; ++i)
    {
        d._integ[i] = 0;
        d._stage[i] = 0;
        d._pred[i] = 0;
    }
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::update_gain_out()
{
    Data& d = _data;
    d._gain_out = 1 + std::min(d._kmax, d._k) * d._gain_comp;
    d._gain_out_scaled = d._gain_out * d._scale;
}

template <int N, class SS, class FS>
void MoogLadderDAngelo<N, SS, FS>::update_coef()
{
    Data& d = _data;
    if (!d._dirty_flag)
    {
        return;
    }
    d._dirty_flag = false;

    // tan(w) through an odd polynomial for sin(w), corrected for the poles
    const float w = d._cutoff_freq * 3.1415927f * d._inv_fs;
    const float w2 = w * w;
    const float s = w * (1 + w2 * (-0.16666667f + w2 * (0.0083333338f + w2 * -0.0001984127f)));
    d._g = s / std::sqrt(1 - s * s) * d._pole_corr_inv;
    d._dg = (d._g * d._g + 1) * (w * 0.69314718f);

    const float o = 1 / (d._g + 1);
    d._gs = d._g * d._scale * o;
    d._dgs = d._scale * o * d._dg;

    // Loop gain k G^N, and the pole p of every stage
    float big_g_n = 1;
    for (int i = 0; i < N; ++i)
    {
        big_g_n *= 1 - o;
    }
    const float t = d._k * big_g_n;
    const float p = (d._g - 1) * o;
    float p_i = 1;
    for (int i = 0; i < N; ++i)
    {
        p_i *= p;
        const float b = float(d._binom[i]);
        d._wx[i] = -t * b;
        d._wf[i] = d._wx[i] - b * p_i;
    }
    d._c_in = -(1 / (t + 1)) * d._inv_scale;
}

template <int N, class SS, class FS>
template <bool STAGE_OUT>
float MoogLadderDAngelo<N, SS, FS>::process_sample_core(float x, float gm_s, float gm, float stage[])
{
    Data& d = _data;

    const float u = d._c_in * x + FS::process_sample(d._c_in * d._pred[0]);
    float y_prev = SS::process_sample(u);
    float a = 0;
    for (int j = 0; j < N; ++j)
    {
        if (STAGE_OUT)
        {
            stage[j] = y_prev * d._gain_out_scaled;
        }
        const float v = (d._stage[j] + y_prev) * gm_s;
        a = d._integ[j] + v;
        const float y = SS::process_sample(a * d._inv_scale);
        d._integ[j] = a + v;
        d._stage[j] = gm * (y - y_prev) - y;
        y_prev = y;
    }

    // Transposed direct form of the linear loop model, fed with the input
    // and with k times the last integrator
    const float f = d._k * a;
    for (int i = 0; i < N - 1; ++i)
    {
        d._pred[i] = d._pred[i + 1] + d._wx[i] * x + d._wf[i] * f;
    }
    d._pred[N - 1] = d._wx[N - 1] * x + d._wf[N - 1] * f;

    return a * d._gain_out;
}

} // namespace va
} // namespace dsp
} // namespace mfx
