// Moves every partial of the input by the same number of hertz, up or down.
#pragma once

#include "dsp/effects/freqsh/FreqShift.h"
#include "dsp/effects/freqsh/FreqShiftDesc.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace freqsh
{

class FrequencyShifter : public piapi::PluginInterface
{
public:
    FrequencyShifter();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    FreqShiftDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;

    // Aligned storage of the oscillator and networks.
    std::unique_ptr<cdsp::FreqShift> _freq_shift;
};

} // namespace freqsh
} // namespace pi
} // namespace mfx
