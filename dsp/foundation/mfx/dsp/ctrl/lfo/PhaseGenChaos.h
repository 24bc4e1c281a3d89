#pragma once

#include "fstb/Approx.h"
#include "mfx/dsp/ctrl/lfo/PhaseGen.h"

#include <cstdint>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Phase generator disturbed by random "bumps": from time to time the phase
// gets a bell-shaped offset, or skips (or backs up) a whole cycle smoothly.
// The chaos amount sets how often skips occur rather than bells.
class PhaseGenChaos
{
public:
    void set_sample_freq(double sample_freq);
    void set_period(double period);
    void set_phase(double phase) { _phase_gen.set_phase(phase); }
    // 0 .. 1; below 1/256 stops any running bump.
    void set_chaos(double chaos);
    void tick(int nbr_spl);
    // Phase with the chaos offset, in [0, 1).
    double get_phase() const;
    // Stops the bump and reseeds the generator; the phase stays.
    void clear_buffers();

private:
    enum class BumpShape : int32_t
    {
        BELL = 0,
        SKIP = 1
    };

    void update_interval();
    void start_bump();
    void stop_bump();
    void update_bump(int nbr_spl);

    int32_t _interval = 256;     // samples between two bumps
    int32_t _pos = 0;            // samples since the last bump
    double _bump_pos = 0;        // -1 .. +1 over one bump
    double _bump_step = 0;
    double _chaos_offset = 0;    // added to the phase
    double _amplitude = 1.0;     // height of a bell
    int32_t _chaos = 0;          // 0 .. 256
    PhaseGen _phase_gen;
    fstb::RndMinStd _rnd;
    BumpShape _bump_shape = BumpShape::BELL;
    int32_t _negate = 0;
    bool _active_flag = false;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
