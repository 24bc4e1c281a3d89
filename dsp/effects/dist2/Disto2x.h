// Double distortion. A fifth-order Butterworth crossover splits each
// channel; the high band goes through an input low-pass, a gain that
// follows its transients, two distortion stages in series with a crossfade
// between their outputs, a DC-blocking high-pass and a "density" gain that
// pulls the output level back towards the input's. The clean low band is
// blended back in at the end.
#pragma once

#include "dsp/effects/dist2/Disto2xDesc.h"
#include "dsp/effects/dist2/DistoStage.h"
#include "dsp/effects/dist2/TransientAnalyser.h"
#include "dsp/effects/dist2/TransientGain.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/iir/AllPass2p.h"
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
namespace dist2
{

class Disto2x : public piapi::PluginInterface
{
public:
    static constexpr int NBR_STAGES = 2;

    Disto2x();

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
        // Crossover: the sum of the two branches is the low band, their
        // difference the high band.
        dsp::iir::AllPass2p _xover_ap_low;
        dsp::iir::OnePole _xover_ap_1p;
        dsp::iir::AllPass2p _xover_ap_high;
        dsp::iir::Biquad _lpf_in;
        dsp::iir::OnePole _hpf_out;
        Buffer _buf_low;
        Buffer _buf_high;
        Buffer _buf_s1;
        Buffer _buf_s2;
    };

    // One-pole follower of a power, faster up than down
    class PowerFollower
    {
    public:
        void set_sample_freq(double sample_freq);
        // Runs over the mean square of the channels' high bands.
        void process_block(const Channel* chn_arr, int nbr_chn, int nbr_spl);

        float _state = 0;

    private:
        float _coef_atk = 1;
        float _coef_rls = 1;
    };

    void update_param(bool force);
    void update_global();
    void update_stage(int stage);
    void clear_buffers();
    void split_bands(Channel& chn, const float* src, int nbr_spl);
    void update_density_gain(int nbr_chn, int nbr_spl);

    Disto2xDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_global;
    std::array<fstb::util::NotificationFlagCascadeSingle, NBR_STAGES> _param_change_flag_stage;

    float _inv_fs = 1.0f / 44100;

    // Parameters in use
    float _density = 1;
    float _threshold = 0;

    // Each ramped from its previous value to its new one over a block
    float _mix_s12 = 1;
    float _mix_s12_old = 1;
    float _mix_lb = 0;
    float _mix_lb_old = 0;
    float _density_gain = 1;
    float _density_gain_old = 1;

    std::array<Channel, NBR_CHN> _chn_arr;
    TransientAnalyser _analyser;
    TransientGain _transient_gain;
    std::array<DistoStage, NBR_STAGES> _stage_arr;
    PowerFollower _pow_in;
    PowerFollower _pow_out;
    Buffer _buf_atk;  // attack indicator per sample
    Buffer _buf_sus;  // sustain indicator per sample
};

} // namespace dist2
} // namespace pi
} // namespace mfx
