// Resonant four-pole ladder low-pass run at four times the sample rate.
// Ten responses are mixed from the ladder's stage outputs; the cutoff can
// be modulated by a side-chain input and by the filter's own low-passed
// output; a 5 Hz DC blocker follows the ladder.
#pragma once

#include "dsp/effects/common/Oversampling4x.h"
#include "dsp/effects/moog1/FltWrap.h"
#include "dsp/effects/moog1/MoogLpfDesc.h"
#include "dsp/effects/moog1/WsBitcrush.h"
#include "dsp/effects/moog1/WsBypass.h"
#include "dsp/effects/moog1/WsNegCond.h"
#include "dsp/effects/moog1/WsSqLin.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/dsp/iir/OnePole.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <mutex>
#include <vector>

namespace mfx
{
namespace pi
{
namespace moog1
{

class MoogLpf : public piapi::PluginInterface
{
public:
    static constexpr int NBR_MODES = 10;
    static constexpr int NBR_WEIGHTS = FltInterface::NBR_STAGES + 1;

    // With one_ladder_at_a_time, each channel's ladder runs on its own
    // instead of the pair in one loop (tests compare the two).
    explicit MoogLpf(bool one_ladder_at_a_time = false);

    // Weights of stage[0] (shaped input) to stage[3] and of the low-pass
    // output, one row per mode.
    static const float _weight_table[NBR_MODES][NBR_WEIGHTS];

    // Half-band coefficients of the oversampling stages, shared by every
    // instance and designed at the first construction.
    static double _coef_42[common::Oversampling4x::NBR_COEF_42];
    static double _coef_21[common::Oversampling4x::NBR_COEF_21];
    static std::once_flag _coef_init_flag;

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int MAX_CHUNK = 64;
    static constexpr int OVR_BUF_LEN = MAX_CHUNK * common::Oversampling4x::RATIO;
    static constexpr int NBR_CHN = 2;
    static constexpr int NBR_VARIANTS = 3;

    using SqLin = dsp::shape::WsSqLin;
    using FltStd = FltWrap<dsp::va::MoogLadderDAngelo<FltInterface::NBR_STAGES, SqLin, dsp::shape::WsBypass>>;
    using FltQuant = FltWrap<dsp::va::MoogLadderDAngelo<FltInterface::NBR_STAGES, SqLin, dsp::shape::WsBitcrush<2, 1>>>;
    using FltFlip = FltWrap<dsp::va::MoogLadderDAngelo<FltInterface::NBR_STAGES, SqLin, dsp::shape::WsNegCond<1, 4, 1, 2>>>;

    // Linear ramp of a modulation amplitude over one processing call
    class Ramp
    {
    public:
        void set_target(float target);
        void set_len(int len);
        // Moves on by a chunk of len samples.
        void advance(int len);
        void jump_to_target();

        int _len = MAX_CHUNK;
        int _remaining = 0;
        float _inv_len = 1.0f / MAX_CHUNK;
        float _val_beg = 0;  // At the start of the current chunk
        float _val_cur = 0;  // At its end
        float _target = 0;
        float _step = 0;     // Per sample
    };

    class Channel
    {
    public:
        Channel();
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;

        FltInterface& use_flt(int variant);

        common::Oversampling4x::Upsampler _us_sig;
        common::Oversampling4x::Upsampler _us_sc;
        common::Oversampling4x::Downsampler _ds;
        float _last_out = 0;  // Source of the self-modulation
        FltStd _flt_std;
        FltQuant _flt_quant;
        FltFlip _flt_flip;
        FltInterface* _flt_ptr = &_flt_std;
        dsp::iir::OnePole _dc_block;
        std::array<dsp::iir::Biquad, 2> _self_fm_lpf;
    };

    void update_param(bool force);
    void update_mode_variant();
    void update_ladder();
    void update_fm();
    void clear_buffers();
    bool runs_ladder_by_block() const;
    void process_chunk_pair(const piapi::ProcInfo& proc, int pos, int len);
    void process_chunk(const piapi::ProcInfo& proc, int chn_index, int pos, int len);
    void upsample_side_chain(const piapi::ProcInfo& proc, int chn_index, int pos, int len);
    void process_sample_path(int chn_index, int len_ovr, float fm_amp, float fm_step);
    float* sig_buf(int chn_index) { return _buf_sig.data() + chn_index * OVR_BUF_LEN; }
    float* mod_buf(int chn_index) { return _buf_mod.data() + chn_index * OVR_BUF_LEN; }

    const bool _one_ladder_at_a_time;
    MoogLpfDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;

    // Change flags: one per group, gathered by the change flag
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_mode;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_ladder;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_fm;

    // Parameters in use
    int _mode = 0;
    int _variant = 0;
    bool _sc_fm_flag = false;
    bool _self_fm_flag = false;
    Ramp _sc_amp;
    Ramp _self_fm_amp;
    std::array<float, NBR_WEIGHTS> _weight;

    float _inv_fs_ovr = 1.0f / (44100 * 4);  // Inverse of the ladder's rate

    std::array<Channel, NBR_CHN> _chn_arr;
    // One chunk per channel, at the ladder's rate
    std::vector<float, fstb::AllocAlign<float, 16>> _buf_sig;
    std::vector<float, fstb::AllocAlign<float, 16>> _buf_mod;
};

} // namespace moog1
} // namespace pi
} // namespace mfx
