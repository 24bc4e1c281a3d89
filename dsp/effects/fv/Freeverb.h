// Stereo reverb: per channel eight low-pass-feedback combs in parallel
// feeding four all-passes in series, the two sides differing by their comb
// lengths. Freeze keeps the tail sounding; a band-pass trims the wet signal.
#pragma once

#include "dsp/effects/fv/FreeverbDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/pi/cdsp/fv/FreeverbCore.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace fv
{

class Freeverb : public piapi::PluginInterface
{
public:
    static constexpr int NBR_CHN = cdsp::fv::FreeverbCore::NBR_CHN;

    Freeverb();

    // Delay lengths scale with the rate by this whole factor.
    static int compute_len_scale(double sample_freq);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class Channel
    {
    public:
        Buffer _buf_in;
        Buffer _buf_wet;
        dsp::iir::Biquad _band_pass;
    };

    void update_levels();
    void update_filter();
    void update_reverb();
    void clear_buffers();
    void run_reverb(int chn_index, const float* src, float* dst, int nbr_spl);

    FreeverbDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _levels_flag;
    fstb::util::NotificationFlag _filter_flag;
    fstb::util::NotificationFlag _reverb_flag;

    double _sample_freq = 44100;
    cdsp::fv::FreeverbCore _core;
    std::array<Channel, NBR_CHN> _chn_arr;
    Buffer _buf_comb;  // Shared by the combs after the first

    float _gain_in = 0;
    float _gain_dry = 1;
    float _wet1 = 0;  // Each side's own reverb
    float _wet2 = 0;  // The other side's reverb
    bool _band_pass_flag = false;
};

} // namespace fv
} // namespace pi
} // namespace mfx
