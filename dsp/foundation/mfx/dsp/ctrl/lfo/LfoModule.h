#pragma once

#include "mfx/dsp/ctrl/lfo/OscInterface.h"
#include "mfx/dsp/ctrl/lfo/OscNPhase.h"
#include "mfx/dsp/ctrl/lfo/OscNoiseFlt.h"
#include "mfx/dsp/ctrl/lfo/OscParabola.h"
#include "mfx/dsp/ctrl/lfo/OscSaw.h"
#include "mfx/dsp/ctrl/lfo/OscSine.h"
#include "mfx/dsp/ctrl/lfo/OscSquare.h"
#include "mfx/dsp/ctrl/lfo/OscTri.h"
#include "mfx/dsp/ctrl/lfo/OscVariSlope.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Low-frequency modulation source of the effects: one oscillator of a
// chosen waveform, plus sample-and-hold and three-stage smoothing. Runs at
// block rate: tick(n), then get_val(). Switching waveforms never allocates.
class LfoModule
{
public:
    enum Type : int32_t
    {
        Type_SINE = 0,
        Type_TRIANGLE,
        Type_SQUARE,
        Type_SAW,
        Type_PARABOLA,
        Type_N_PHASE,
        Type_BIPHASE,
        Type_VARISLOPE,
        Type_NOISE_FLT1,
        Type_NOISE_FLT2,

        Type_NBR_ELT
    };

    LfoModule();
    LfoModule(const LfoModule&) = delete;
    LfoModule& operator=(const LfoModule&) = delete;
    virtual ~LfoModule();

    void set_sample_freq(double sample_freq);
    void set_period(double period);
    // Keeps the phase and every setting. Types outside 0 .. 9 are ignored.
    void set_type(Type type);
    Type get_type() const { return _type; }
    void set_phase(double phase);
    double get_phase() const { return _osc_ptr->get_phase(); }
    void set_chaos(double chaos);
    void set_phase_dist(double dist);
    void set_phase_dist_offset(double offset);
    void set_sign(bool invert);
    void set_polarity(bool unipolar);
    void set_variation(int index, double val);
    // Fractions of the period.
    void set_snh(double ratio);
    void set_smooth(double ratio);

    void tick(int nbr_spl);
    double get_val() const;
    void clear_buffers();

private:
    static constexpr size_t STORAGE_SIZE = std::max({
        sizeof(OscSine), sizeof(OscTri), sizeof(OscSquare), sizeof(OscSaw), sizeof(OscParabola),
        sizeof(OscNPhase), sizeof(OscVariSlope), sizeof(OscNoiseFlt<1>), sizeof(OscNoiseFlt<2>)
    });

    void build_osc(Type type);
    void destroy_osc();
    void pass_settings();
    void update_snh();
    void update_smooth();
    void tick_part(int nbr_spl);

    std::aligned_storage_t<STORAGE_SIZE, 16> _osc_storage;

    // Settings, passed on to every new oscillator
    double _sample_freq = 44100;
    double _period = 1.0;
    double _chaos = 0;
    double _phase_dist = 0.5;
    double _phase_dist_offset = 0;
    bool _inv_flag = false;
    bool _uni_flag = false;
    double _variation[2] = { 0, 0 };
    double _snh_ratio = 0;
    double _smooth_ratio = 0;

    Type _type = Type_SINE;
    OscInterface* _osc_ptr = nullptr;

    // Sample-and-hold
    bool _snh_flag = false;
    double _snh_pos = 0;
    double _snh_step = 0;
    double _snh_val = 0;

    // Smoothing
    bool _smooth_flag = false;
    double _smooth_state[3] = { 0, 0, 0 };
    double _smooth_coef = 0;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
