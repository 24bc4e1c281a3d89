// PWM distortion: each cycle of the low-passed input starts a pulse of a
// set width, so the output follows the input's pitch with a square-like
// timbre. A 30 Hz high-pass takes the pulse train's offset away.
#pragma once

#include "dsp/effects/distpwm/DistoPwmDesc.h"
#include "dsp/effects/distpwm/PulseGen.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/dsp/iir/OnePole.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace distpwm
{

class DistoPwm : public piapi::PluginInterface
{
public:
    DistoPwm();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class Channel
    {
    public:
        dsp::iir::Biquad _lpf;  // Keeps the pulses to the fundamental
        PulseGen _pulse;
        dsp::iir::OnePole _hpf;
    };

    void read_param();
    void clear_buffers();

    DistoPwmDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;

    float _fs = 44100;

    std::array<Channel, NBR_CHN> _chn_arr;
    Buffer _buf;
};

} // namespace distpwm
} // namespace pi
} // namespace mfx
