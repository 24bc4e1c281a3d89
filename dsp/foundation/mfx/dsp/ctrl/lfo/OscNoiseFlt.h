#pragma once

#include "fstb/Approx.h"
#include "fstb/fnc.h"
#include "mfx/dsp/ctrl/lfo/OscInterface.h"
#include "mfx/dsp/ctrl/lfo/PhaseGen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Random noise drawn at a decimated rate (about 700 Hz) and smoothed by K
// one-pole low-passes (K = 1 or 2) whose cutoff follows the frequency of
// the period. Chaos, phase distortion, inversion and unipolar mode do not
// apply; the phase is kept only to be reported.
template <int K>
class OscNoiseFlt : public OscInterface
{
    static_assert(K == 1 || K == 2, "one or two filter stages");

public:
    double get_filter_coef() const { return _coef; }
    double get_gain() const { return _gain; }

protected:
    void do_set_sample_freq(double sample_freq) override;
    void do_set_period(double period) override;
    void do_set_phase(double phase) override { _phase_gen.set_phase(phase); }
    void do_set_chaos(double) override {}
    void do_set_phase_dist(double) override {}
    void do_set_phase_dist_offset(double) override {}
    void do_set_sign(bool) override {}
    void do_set_polarity(bool) override {}
    void do_set_variation(int, double) override {}
    bool do_is_using_variation(int) const override { return false; }
    void do_tick(int nbr_spl) override;
    double do_get_val() const override { return _flt_state[K - 1]; }
    double do_get_phase() const override { return _phase_gen.get_phase(); }
    void do_clear_buffers() override;

private:
    void update();

    PhaseGen _phase_gen;
    fstb::RndMinStd _rnd;
    double _val_min = -1;
    double _val_max = 1;
    double _gain = 18.561553;
    double _raw = 0;
    double _flt_state[std::size_t(K)] = {};
    double _coef = 0.009041309;
    int _spl_count = 0;
    int _interval = 64;   // decimation, samples per drawn value
};

template <int K>
void OscNoiseFlt<K>::do_set_sample_freq(double sample_freq)
{
    _phase_gen.set_sample_freq(sample_freq);
    update();
}

template <int K>
void OscNoiseFlt<K>::do_set_period(double period)
{
    _phase_gen.set_period(period);
    update();
}

template <int K>
void OscNoiseFlt<K>::do_tick(int nbr_spl)
{
    constexpr double rnd_range = 2147483646.0;   // values 1 .. 2^31 - 2
    _phase_gen.tick(nbr_spl);
    _spl_count += nbr_spl;
    while (_spl_count >= _interval)
    {
        _spl_count -= _interval;
        const double x1 = _rnd.gen();
        const double x2 = _rnd.gen();
        const double u = ((x2 - 1) * rnd_range + (x1 - 1)) / (rnd_range * rnd_range);
        _raw = (u * (_val_max - _val_min) + _val_min) * _gain;
        double in = _raw;
        for (double& state : _flt_state)
        {
            state += (in - state) * _coef;
            in = state;
        }
    }
}

template <int K>
void OscNoiseFlt<K>::do_clear_buffers()
{
    _raw = 0;
    std::fill(std::begin(_flt_state), std::end(_flt_state), 0.0);
    _spl_count = 0;
    _rnd.seed(1);
}

template <int K>
void OscNoiseFlt<K>::update()
{
    const double sample_freq = _phase_gen.get_sample_freq();
    const int dec_l2 = std::max(fstb::conv_int_nearest(std::log2(float(sample_freq)) - 9.5f), 0);
    _interval = 1 << dec_l2;
    const double sub_freq = sample_freq / _interval;
    const double freq = std::min(0.4375 * sub_freq, 1 / _phase_gen.get_period());

    const float w = float(0.25 - freq / sub_freq);
    const float cs = fstb::Approx::sin_parabolic(w);   // ~cos(2 pi f / fs')
    const float b = 2 - cs;
    _coef = std::sqrt(b * b - 1) + 1 - b;
    // Keeps the level of the filtered noise independent of the cutoff.
    _gain = std::sqrt(sub_freq / (2 * freq));
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
