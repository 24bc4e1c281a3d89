#pragma once

#include "mfx/dsp/ctrl/lfo/OscInterface.h"
#include "mfx/dsp/ctrl/lfo/PhaseDist.h"
#include "mfx/dsp/ctrl/lfo/PhaseGenChaos.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Common part of the standard oscillators: chaotic phase, phase distortion,
// inversion and unipolar output around a bipolar waveform of the phase.
class OscStdBase : public OscInterface
{
protected:
    // Bipolar, not inverted waveform value at phase p.
    virtual double compute_wave(double phase) const = 0;

    void do_set_sample_freq(double sample_freq) override { _phase_gen.set_sample_freq(sample_freq); }
    void do_set_period(double period) override { _phase_gen.set_period(period); }
    void do_set_phase(double phase) override { _phase_gen.set_phase(phase); }
    void do_set_chaos(double chaos) override { _phase_gen.set_chaos(chaos); }
    void do_set_phase_dist(double dist) override { _phase_dist.set_amount(dist); }
    void do_set_phase_dist_offset(double offset) override { _phase_dist.set_offset(offset); }
    void do_set_sign(bool invert) override { _inv_flag = invert; }
    void do_set_polarity(bool unipolar) override { _uni_flag = unipolar; }
    void do_set_variation(int, double) override {}
    bool do_is_using_variation(int) const override { return false; }
    void do_tick(int nbr_spl) override { _phase_gen.tick(nbr_spl); }
    double do_get_val() const override;
    double do_get_phase() const override { return _phase_gen.get_phase(); }
    void do_clear_buffers() override { _phase_gen.clear_buffers(); }

private:
    PhaseGenChaos _phase_gen;
    PhaseDist _phase_dist;
    bool _inv_flag = false;
    bool _uni_flag = false;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
