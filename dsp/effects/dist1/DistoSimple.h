// Asymmetric waveshaper run at four times the sample rate. The input is
// high-passed, given a bias proportional to its own smoothed rectified
// envelope (so the operating point on the asymmetric curve follows the
// playing level) and amplified before the shaper.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/dist1/DistoSimpleDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/dsp/iir/OnePole.h"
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
namespace dist1
{

class DistoSimple : public piapi::PluginInterface
{
public:
    DistoSimple();

    // The transfer curve, for one oversampled sample.
    static float shape(float x);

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
        dsp::iir::OnePole _hpf;
        dsp::iir::Biquad _env_lpf;
        common::Oversampling4x::Upsampler _us;
        common::Oversampling4x::Downsampler _ds;
        Buffer _buf_sig;
        Buffer _buf_env;
    };

    void update_hpf();
    void clear_buffers();
    void prepare_input(Channel& chn, const float* src, int nbr_spl, float bias2_beg, float bias2_end);
    void shape_channel(Channel& chn, float* dst, int nbr_spl);
    void shape_pair(float* const dst[NBR_CHN], int nbr_spl);
    float* ovr_buf(int chn_index) { return _buf_ovr.data() + std::size_t(chn_index) * (_buf_ovr.size() / NBR_CHN); }

    DistoSimpleDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;

    float _inv_fs = 1.0f / 44100;  // Inverse sample rate

    // Parameters in use
    float _gain = 0.1f;
    float _hpf_freq = 1;  // Hz
    float _bias2 = 0;     // Twice the bias

    std::array<Channel, NBR_CHN> _chn_arr;
    Buffer _buf_ovr;      // Each channel at four times the rate
};

} // namespace dist1
} // namespace pi
} // namespace mfx
