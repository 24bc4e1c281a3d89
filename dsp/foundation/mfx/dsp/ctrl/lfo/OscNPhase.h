#pragma once

#include "mfx/dsp/ctrl/lfo/OscInterface.h"
#include "mfx/dsp/ctrl/lfo/PhaseDist.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Sine whose phase jumps between N offsets at a rate of its own.
// N-phase mode: variation 0 sets the jump rate (x1 to x256), variation 1
// the number of phases (2 to 8). Biphase mode: two phases, variation 1 is
// the size of the jump. No chaos.
class OscNPhase : public OscInterface
{
public:
    explicit OscNPhase(bool biphase_flag);

protected:
    void do_set_sample_freq(double sample_freq) override;
    void do_set_period(double period) override;
    void do_set_phase(double phase) override;
    void do_set_chaos(double) override {}
    void do_set_phase_dist(double dist) override { _phase_dist.set_amount(dist); }
    void do_set_phase_dist_offset(double offset) override { _phase_dist.set_offset(offset); }
    void do_set_sign(bool invert) override { _inv_flag = invert; }
    void do_set_polarity(bool unipolar) override { _uni_flag = unipolar; }
    void do_set_variation(int index, double val) override;
    bool do_is_using_variation(int index) const override { return index == 0 || index == 1; }
    void do_tick(int nbr_spl) override;
    double do_get_val() const override;
    double do_get_phase() const override { return _phase; }
    void do_clear_buffers() override {}

private:
    void update();

    double _sample_freq = 44100;
    double _phase = 0;
    double _step = 0;
    double _counter = 0;        // phase index counter, 0 .. N
    double _counter_rate = 0;   // per sample
    double _var_0 = 0;
    double _var_1 = 0;
    double _period = 1.0;
    double _phase_jump = 0;
    float _jump_mul = 1.0f;     // M, jump rate relative to the period
    int _nbr_phases = 2;        // N
    PhaseDist _phase_dist;
    bool _inv_flag = false;
    bool _uni_flag = false;
    bool _biphase_flag;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
