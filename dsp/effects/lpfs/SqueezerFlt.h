// The squeezer's four-pole low-pass at the oversampled rate: four bilinear
// one-pole stages with saturating states and a quantised resonance feedback
// from the last stage. FOLD picks what happens to the third stage's state
// when it passes the threshold theta.
#pragma once

#include "dsp/effects/lpfs/SqueezerDesc.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace lpfs
{

// FOLD is fixed at compile time so that the branches in fold() and update_theta() drop out. Call
// set_rate before set_freq_reso, since the coefficients are computed from _rate and are not
// recomputed when the rate changes.
template <int FOLD>
class SqueezerFlt
{
public:
    void set_rate(float rate);
    void set_freq_reso(float f, float r);
    void set_color(float c);
    void clear_buffers();
    void jump_gain() { _gain = _gain_target; }
    void process_block(float* data, int nbr_spl);
    float get_gain() const { return _gain; }

private:
    static constexpr bool HAS_FOLD = FOLD != Foldback_NONE;

    // The feedback shaper's value at 0.125, so that a zero state feeds back 0
    static constexpr float kFdbkZero = 0.138671875f;
    static constexpr float kFdbkBias = 0.125f;
    // Fold threshold with colour and resonance at 0; update_theta lowers it, e.g. c = 1, r = 1
    // gives 1.25 - 1 - 0.125 = 0.125.
    static constexpr float kThetaMax = 1.25f;

    static float saturate(float s);
    float fold(float s2) const;
    void update_theta();

    float _s0 = 0;
    float _s1 = 0;
    float _s2 = 0;
    float _s3 = 0;
    float _x1 = 0;
    float _k = 0;
    float _a = -0.866788f;
    float _b = 0.0666058f;
    float _theta = 1.25f;
    float _inv_theta = 0.8f;
    float _theta2 = 2.5f;
    float _gain_target = 1;
    float _gain = 1;
    float _gain_coef = 0.00390625f;
    float _m = 1;
    float _inv_m = 1;
    float _v = 0;
    float _rate = 44100;
    float _f = 1000;
    float _r = 0;
    float _c = 0;
};

template <int FOLD>
void SqueezerFlt<FOLD>::set_rate(float rate)
{
    _rate = rate;
    // Per-sample smoothing coefficient scaled so the gain glide lasts the same time at any rate:
    // 0.03125 at 44100 Hz, 0.0078125 at 176400 Hz, a time constant near 0.73 ms.
    _gain_coef = 1378.125f / rate;
}

template <int FOLD>
void SqueezerFlt<FOLD>::set_freq_reso(float f, float r)
{
    constexpr float pi = 3.14159265358979f;
    _f = f;
    _r = r;
    const float x = f / _rate;
    // Feedback falls as the cutoff rises: with r = 1, x near 0 gives 11 / 2 = 5.5, and x = 0.25
    // gives 11 / 3.9375, about 2.79.
    _k = 11 * r / (((8 * x + 5) * x + 6) * x + 2);
    // Bilinear one-pole coefficients from cot(pi x); f must stay below half of _rate or tan
    // changes sign. The defaults of _a and _b match 1000 Hz at 44100 Hz.
    const float k = 1 / std::tan(pi * x);
    _b = 1 / (k + 1);
    _a = _b * (1 - k);
    const float xc = x - 0.25f;
    // Make-up gain blended in by resonance: with r = 1 it is 2 at x = 0 and 0.5 at x = 0.25; with
    // r = 0 it is 1.
    _gain_target = (xc * 24 * xc + 0.5f) * r + (1 - r);
    update_theta();
}

template <int FOLD>
void SqueezerFlt<FOLD>::set_color(float c)
{
    constexpr float m_min = 0.0009765625f;
    _c = c;
    // The floor of 2^-10 keeps _inv_m finite when colour is 0.
    _m = std::max(c, m_min);
    _inv_m = 1 / _m;
    const float u = 1 - c;
    // Share of the quantised value: 0 at c = 0 (no quantisation), 1.3125 at c = 0.5, 1.5 at c = 1,
    // which overshoots it.
    _v = 1.5f * (1 - u * u * u);
    update_theta();
}

template <int FOLD>
void SqueezerFlt<FOLD>::clear_buffers()
{
    _s0 = 0;
    _s1 = 0;
    _s2 = 0;
    _s3 = 0;
    _x1 = 0;
    // After a clear the gain starts at its target instead of gliding.
    jump_gain();
}

template <int FOLD>
void SqueezerFlt<FOLD>::process_block(float* data, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        _gain += (_gain_target - _gain) * _gain_coef;

        const float t = std::min(std::max(_s3 + kFdbkBias, -1.0f), 1.0f);
        float p = ((std::fabs(t) - t * t) * t + t - kFdbkZero) * _k;
        // Truncates toward zero to a multiple of _m, e.g. m = 0.25 turns p = 0.6 into 0.5.
        const float q = _m * std::trunc(p * _inv_m);
        p += _v * (q - p);
        const float u = data[pos] - p;

        const float s0 = saturate(_s0);
        const float s1 = saturate(_s1);
        const float s2 = saturate(fold(_s2));
        const float s3 = saturate(_s3);
        // Each stage's previous input is the saturated old state of the stage before it, so only
        // the first stage keeps its own input history in _x1.
        const float y0 = (_x1 + u) * _b - _a * s0;
        const float y1 = (y0 + s0) * _b - _a * s1;
        const float y2 = (y1 + s1) * _b - _a * s2;
        const float y3 = (y2 + s2) * _b - _a * s3;
        _s0 = y0;
        _s1 = y1;
        _s2 = y2;
        _s3 = y3;
        _x1 = u;

        data[pos] = y3 * _gain;
    }
}

// Unchanged within -1 .. +1, then bent towards the limit.
template <int FOLD>
float SqueezerFlt<FOLD>::saturate(float s)
{
    const float e = std::min(std::max(s, -1.0f), 1.0f) - s;
    // For s = 2, e = -1 and the result is 1.5; for s = 3 it is 1.
    return s + 0.5f * e * std::fabs(e);
}

template <int FOLD>
float SqueezerFlt<FOLD>::fold(float s2) const
{
    if (FOLD == Foldback_NONE)
    {
        return s2;
    }
    if (std::fabs(s2) > _theta)
    {
        return -s2;
    }
    if (FOLD == Foldback_HARD)
    {
        return s2;
    }
    // s2 (1 - 2 w^8): reaches -s2 at the threshold, so it joins the fold.
    const float w = s2 * _inv_theta;
    const float w2 = w * w;
    const float w4 = w2 * w2;
    // E.g. w = 0.5 gives s2 (1 - 2/256), nearly unchanged, while w = 1 gives -s2.
    return (1 - w4 * w4) * _theta2 * w - s2;
}

template <int FOLD>
void SqueezerFlt<FOLD>::update_theta()
{
    // Without fold, theta is never read, so it is left alone.
    if (HAS_FOLD)
    {
        _theta = (kThetaMax - _c) - 0.125f * _r;
        _inv_theta = 1 / _theta;
        _theta2 = 2 * _theta;
    }
}

} // namespace lpfs
} // namespace pi
} // namespace mfx
