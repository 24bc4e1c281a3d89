/*
 * Defines the oscillator contract that LfoModule drives through an OscInterface pointer. Each
 * public setter and getter forwards to a protected do_ hook that the waveform classes override, so
 * callers use one fixed interface while each waveform supplies only the hooks. Settings are passed
 * first, then tick(n) and get_val() alternate once per block. get_phase reports the cycle position
 * before any output shaping.
 */
#pragma once

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// A low-frequency oscillator run at block rate: tick by a number of
// samples, then read one value. Phase is a fraction of a cycle in [0, 1).
class OscInterface
{
public:
    OscInterface() = default;
    OscInterface(const OscInterface&) = default;
    OscInterface(OscInterface&&) = default;
    // Virtual so an oscillator can be destroyed through an OscInterface pointer.
    virtual ~OscInterface() = default;
    OscInterface& operator=(const OscInterface&) = default;
    OscInterface& operator=(OscInterface&&) = default;

    void set_sample_freq(double sample_freq) { do_set_sample_freq(sample_freq); }
    void set_period(double period) { do_set_period(period); }
    void set_phase(double phase) { do_set_phase(phase); }
    void set_chaos(double chaos) { do_set_chaos(chaos); }
    void set_phase_dist(double dist) { do_set_phase_dist(dist); }
    void set_phase_dist_offset(double offset) { do_set_phase_dist_offset(offset); }
    void set_sign(bool invert) { do_set_sign(invert); }
    void set_polarity(bool unipolar) { do_set_polarity(unipolar); }
    void set_variation(int index, double val) { do_set_variation(index, val); }
    // Tells whether a variation index changes this waveform; the standard and noise waveforms
    // answer false for every index.
    bool is_using_variation(int index) const { return do_is_using_variation(index); }
    // Moves the oscillator forward by nbr_spl samples; get_val then reads the value at the new
    // position.
    void tick(int nbr_spl) { do_tick(nbr_spl); }
    double get_val() const { return do_get_val(); }
    double get_phase() const { return do_get_phase(); }
    // Clears random and filter state; the implementations here leave the phase where it is.
    void clear_buffers() { do_clear_buffers(); }

protected:
    virtual void do_set_sample_freq(double sample_freq) = 0;
    virtual void do_set_period(double period) = 0;
    virtual void do_set_phase(double phase) = 0;
    virtual void do_set_chaos(double chaos) = 0;
    virtual void do_set_phase_dist(double dist) = 0;
    virtual void do_set_phase_dist_offset(double offset) = 0;
    virtual void do_set_sign(bool invert) = 0;
    virtual void do_set_polarity(bool unipolar) = 0;
    virtual void do_set_variation(int index, double val) = 0;
    virtual bool do_is_using_variation(int index) const = 0;
    virtual void do_tick(int nbr_spl) = 0;
    virtual double do_get_val() const = 0;
    virtual double do_get_phase() const = 0;
    virtual void do_clear_buffers() = 0;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
