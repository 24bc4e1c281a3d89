// Flanger/chorus: one to four LFO-swept delayed copies per channel, the
// first fed back, mixed with the dry signal; optionally at four times the
// rate. The right channel runs a quarter LFO period after the left, at
// three quarters of the depth.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/flancho/FlanchoChn.h"
#include "dsp/effects/flancho/FlanchoDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"
#include "mfx/dsp/rspl/InterpolatorLerp.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace mfx
{
namespace pi
{
namespace flancho
{

// Owns the parameter state, two FlanchoChn channels and their oversampling filters, and turns
// parameter changes into channel settings between sub-blocks.
class Flancho : public piapi::PluginInterface
{
public:
    // Outputs beyond this count are never written by process_sub_block.
    static constexpr int NBR_CHN = 2;

    Flancho();

    // For tests: the channel's own state.
    const FlanchoChn& use_chn(int index) const { return *_chn_arr[std::size_t(index)]._chn; }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    // Length of both scratch vectors handed to each FlanchoChn; it also caps that channel's chunk
    // length.
    static constexpr int TMP_BUF_LEN = 1024;
    // Parameters are re-read at most this many samples apart.
    static constexpr int MAX_SUB_BLOCK = 64;

    // Parameters applied together. Each group has one flag in _group_flags, and the parameters of
    // a group notify that flag.
    enum Group
    {
        Group_OVRSPL = 0,
        Group_SPEED,
        Group_DELAY,
        Group_DEPTH_FDBK,
        Group_WF,
        Group_VOICES,
        Group_PHASE_SET,
        Group_MIX,

        Group_NBR_ELT
    };

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    // A channel's wet path, plus the upsampler and downsampler it uses only when oversampling is
    // on.
    class Channel
    {
    public:
        common::Oversampling4x::Upsampler _us;
        common::Oversampling4x::Downsampler _ds;
        std::shared_ptr<FlanchoChn> _chn;
    };

    void update_param(bool force);
    void clear_buffers();
    void set_chn_phases(int nbr_dst);
    void process_sub_block(piapi::ProcInfo& proc, int pos, int nbr_spl, float mix_beg);

    FlanchoDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    std::array<fstb::util::NotificationFlag, Group_NBR_ELT> _group_flags;

    // Hermite at the base rate and linear when oversampled; both are shared by the channels.
    dsp::rspl::InterpolatorHermite43 _interp_hermite;
    dsp::rspl::InterpolatorLerp _interp_lerp;
    // Scratch space shared by both channels, which run one at a time.
    std::vector<float> _buf_reader = std::vector<float>(TMP_BUF_LEN, 0.0f);
    std::vector<float> _buf_tap = std::vector<float>(TMP_BUF_LEN, 0.0f);
    std::array<Channel, NBR_CHN> _chn_arr;
    // Upsampled input and oversampled wet output, sized in do_reset. With a single source both
    // channels read the input buffer.
    Buffer _buf_ovr_in;
    Buffer _buf_ovr_out;

    // Channel counts of the last block. The 0 held before the first block forces the phase spread.
    int _nbr_src = 0;
    int _nbr_dst = 0;
    // Dry/wet mix at the end of the last sub-block.
    float _mix = 0.5f;
    double _phase_set = 0;
    // Oversampling state that the channels currently run at.
    bool _ovrspl_flag = false;
    int _ovrspl_ratio = 1;
    double _sample_freq = 44100;

    // Coefficients for every instance, written once through _coef_init_flag.
    static double _coef_42[common::Oversampling4x::NBR_COEF_42];
    static double _coef_21[common::Oversampling4x::NBR_COEF_21];
    static std::once_flag _coef_init_flag;
};

} // namespace flancho
} // namespace pi
} // namespace mfx
