// A running effect instance. Life cycle: construction, reset at least once,
// then process_block calls, with reset again on every change of sample rate
// or block length. Used by one thread at a time; processing never allocates.
#pragma once

#include "mfx/piapi/ParamCateg.h"

namespace mfx
{
namespace piapi
{

class ProcInfo;

class PluginInterface
{
public:
    enum State : int
    {
        State_CONSTRUCTED = 0,
        State_ACTIVE
    };

    virtual ~PluginInterface() = default;
    virtual PluginInterface& operator=(const PluginInterface&) = default;
    virtual PluginInterface& operator=(PluginInterface&&) = default;

    State get_state() const { return do_get_state(); }
    // The latest normalised value set for the parameter (the target of its
    // ramp, not the smoothed value of the moment).
    double get_param_val(ParamCateg categ, int index, int note) const
    {
        return do_get_param_val(categ, index, note);
    }
    int reset(double sample_freq, int max_buf_len, int& latency)
    {
        return do_reset(sample_freq, max_buf_len, latency);
    }
    void process_block(ProcInfo& proc) { do_process_block(proc); }

protected:
    PluginInterface() = default;
    PluginInterface(const PluginInterface&) = default;
    PluginInterface(PluginInterface&&) = default;

    virtual State do_get_state() const = 0;
    virtual double do_get_param_val(ParamCateg categ, int index, int note) const = 0;
    virtual int do_reset(double sample_freq, int max_buf_len, int& latency) = 0;
    virtual void do_process_block(ProcInfo& proc) = 0;
};

} // namespace piapi
} // namespace mfx
