// All-pass chain phaser. Each channel goes through a soft asymmetric
// saturator and a chain of 2 to 40 first-order all-passes sharing one
// corner frequency, which an LFO sweeps on a logarithmic scale between a
// minimum and a maximum; the output of a chosen section is fed back to the
// input, and the chain's output is cross-faded with the dry input.
#pragma once

#include "dsp/effects/common/LfoSection.h"
#include "dsp/effects/phase2/Phaser2Desc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/ctrl/lfo/LfoModule.h"
#include "mfx/dsp/iir/AllPass1pChain.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace phase2
{

class Phaser2 : public piapi::PluginInterface
{
public:
    // Sections of the longest chain (20 stages), reserved at construction
    // so that no stage count allocates while processing.
    static constexpr int MAX_NBR_AP = 40;

    Phaser2();

    // The saturator in front of the chain; 0 for an input of 0.
    static float saturate(float x);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr int SUB_BLOCK = 64;   // The coefficient is updated once per sub-block

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class Channel
    {
    public:
        // Its memory of the previous input is the saturated input
        dsp::iir::AllPass1pChain _apf;
        float _fdbk_val = 0;   // Feedback sample carried over to the next sub-block
    };

    void update_param(bool force);
    void clear_buffers();
    // The chain coefficient for the LFO value v
    float compute_coef(float v) const;
    void process_channel(Channel& chn, float* dst, const float* src, int nbr_spl,
                         float g_beg, float dg, float mix_beg);

    Phaser2Desc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;

    float _inv_fs = 1.0f / 44100;

    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _freq_flag;   // Minimum and maximum frequency
    fstb::util::NotificationFlagCascadeSingle _misc_flag;   // Mix, feedback, stages, feedback source
    common::LfoSection _lfo_section;

    dsp::ctrl::lfo::LfoModule _lfo;

    // Parameters in use
    int _fdbk_pos = 1;      // Feedback tap, a section counted from 1
    float _lf_min = 0;      // log2 of the minimum frequency in Hz
    float _lf_max = 0;      // log2 of the maximum frequency in Hz
    float _fdbk = 0;
    float _mix = 0;

    float _coef = 0;        // Chain coefficient reached at the end of the last block

    std::array<Channel, NBR_CHN> _chn_arr;
    Buffer _buf_tmp;        // One channel's chain output
};

} // namespace phase2
} // namespace pi
} // namespace mfx
