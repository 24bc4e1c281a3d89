// Tone control after a distortion: one second-order filter per channel
// whose analog prototype tilts the spectrum from bass to treble with the
// tone and lifts or cuts a band around the mid frequency.
#pragma once

#include "dsp/effects/dtone1/DistToneDesc.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>

namespace mfx
{
namespace pi
{
namespace dtone1
{

class DistTone : public piapi::PluginInterface
{
public:
    DistTone();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    void update_prototype();
    void update_filters();

    DistToneDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag_shape;
    fstb::util::NotificationFlag _param_change_flag_freq;

    double _sample_freq = 44100;
    float _inv_fs = 1.0f / 44100;
    std::array<dsp::iir::Biquad, NBR_CHN> _filter_arr;

    float _tone = 0.5f;
    float _mid = 0.5f;
    float _mid_freq = 530;  // Hz

    // Analog prototype (N0 + N1 s + N2 s^2) / (D0 + D1 s + D2 s^2), s
    // normalised to the mid frequency
    std::array<float, 3> _num {};
    std::array<float, 3> _den {};
};

} // namespace dtone1
} // namespace pi
} // namespace mfx
