// Distortion 3: an amplifier-like distortion. See Dist3Proc for the signal
// path; the plug-in turns the parameters into its settings and cuts blocks
// into sub-blocks of 16 samples while the bias follows the fed-back output.
#pragma once

#include "dsp/effects/dist3/Dist3Desc.h"
#include "dsp/effects/dist3/Dist3Proc.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace dist3
{

class Dist3 : public piapi::PluginInterface
{
public:
    Dist3();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    // What each group of parameters recomputes
    enum Group
    {
        Group_INPUT = 0,  // input shelf and slew limit
        Group_OUTPUT,     // output slew limit and low-pass
        Group_BIAS,
        Group_PSU,
        Group_SHAPE,      // gain, class and type

        Group_NBR_ELT
    };

    void update_param(bool force);
    void update_group(int group);
    float read_end(int index) const { return float(_state_set.get_block_end_nat(index)); }
    int read_target_int(int index) const;

    Dist3Desc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    std::array<fstb::util::NotificationFlagCascadeSingle, Group_NBR_ELT> _param_change_flag_group;

    Dist3Proc _proc;
};

} // namespace dist3
} // namespace pi
} // namespace mfx
