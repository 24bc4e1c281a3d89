// A minimal library effect for tests: a gain with one smoothed parameter,
// following the whole plug-in contract (descriptor, parameter set, event
// handler, notification flag, reset, block processing).
#pragma once

#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamDescSet.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginDescInterface.h"
#include "mfx/piapi/PluginInterface.h"

namespace ondrix_test
{

class TestGainDesc : public mfx::piapi::PluginDescInterface
{
public:
    enum Param
    {
        Param_GAIN = 0,  // Linear gain from 0 to 2

        Param_NBR_ELT
    };

    static constexpr double kGainDefault = 1.0;

    TestGainDesc();

    const mfx::pi::ParamDescSet& use_desc_set() const;

protected:
    mfx::piapi::PluginDescInfo do_get_info() const override;
    void do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const override;
    bool do_prefer_stereo() const override;
    int do_get_nbr_param(mfx::piapi::ParamCateg categ) const override;
    const mfx::piapi::ParamDescInterface& do_get_param_info(mfx::piapi::ParamCateg categ, int index) const override;

private:
    mfx::pi::ParamDescSet _desc_set;
};

class TestGain : public mfx::piapi::PluginInterface
{
public:
    static constexpr double kSmoothingTime = 0.01;  // Seconds

    TestGain();

    const TestGainDesc& use_desc() const;
    // Times the gain was recomputed because its parameter notified a change.
    int get_nbr_gain_updates() const;
    // Blocks processed with the clear flag raised.
    int get_nbr_clears() const;

protected:
    State do_get_state() const override;
    double do_get_param_val(mfx::piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(mfx::piapi::ProcInfo& proc) override;

private:
    void update_gain();

    TestGainDesc _desc;
    State _state = State_CONSTRUCTED;
    mfx::pi::ParamStateSet _state_set;
    mfx::pi::ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;

    // Gain ramp of the current block
    float _gain_beg = 1;
    float _gain_end = 1;

    int _nbr_gain_updates = 0;
    int _nbr_clears = 0;
};

} // namespace ondrix_test
