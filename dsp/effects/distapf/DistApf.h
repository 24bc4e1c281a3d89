// All-pass distortion: a first-order all-pass whose break frequency the
// signal itself sweeps between 500 and 21550 Hz. The amplified, clipped
// and slew-limited input drives the coefficient, so the signal modulates
// its own phase while its amplitude is left alone. Runs at the sample rate
// or at four times it.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/distapf/DistApfDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <cstddef>
#include <vector>

namespace mfx
{
namespace pi
{
namespace distapf
{

class DistApf : public piapi::PluginInterface
{
public:
    DistApf();

    // The slew limiter's last control value in channel chn.
    float get_control(int chn) const { return _chn_arr[std::size_t(chn)]._slew; }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class alignas(16) Channel
    {
    public:
        common::Oversampling4x::Upsampler _us;
        common::Oversampling4x::Downsampler _ds;
        float _slew = 0;  // Slew limiter's value
        float _x1 = 0;    // All-pass memories
        float _y1 = 0;
    };

    void update_param(bool force);
    void update_rate();
    void clear_buffers();
    void process_channel(Channel& chn, float* dst, const float* x, int len, float gain_step);

    DistApfDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_drive;  // Gain, slew rate
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_rate;   // Oversampling

    float _inv_fs = 1.0f / 44100;  // Inverse sample rate

    bool _ovrspl_flag = false;
    float _inv_fs_proc = 1.0f / 44100;  // Inverse processing rate
    float _k = 0;   // Coefficient law: z = K c + K0
    float _k0 = 0;

    float _gain = 1;
    float _gain_beg = 1;  // At the start of the next block
    float _slew_limit = 0;  // Per processed sample

    std::array<Channel, NBR_CHN> _chn_arr;
    Buffer _buf_x;  // Input at four times the rate
    Buffer _buf_y;  // Output at four times the rate
};

} // namespace distapf
} // namespace pi
} // namespace mfx
