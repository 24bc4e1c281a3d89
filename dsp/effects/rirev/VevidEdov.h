// Vibrato modelled on a lamp-and-photocell circuit. Per channel, an LFO
// drives a lamp whose light sets a light-dependent resistance; the
// resistance tunes four transistor phase-shift stages in series, each with
// its own capacitor, with a soft transistor curve between stages and an
// overall feedback path. The right LFO runs at a set phase offset from the
// left; the wet channels are cross-mixed, panned and mixed with the dry
// input.
#pragma once

#include "dsp/effects/common/LfoSection.h"
#include "dsp/effects/rirev/BlockRamp.h"
#include "dsp/effects/rirev/VevidEdovDesc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/ctrl/lfo/LfoModule.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace rirev
{

class VevidEdov : public piapi::PluginInterface
{
public:
    VevidEdov();

    // Lamp brightness for a drive in 0 .. 1 (0 at 0, 1 at 1).
    static float lamp_curve(float x);
    // Light-dependent resistance in ohms for the slow lamp state (about
    // 500 kOhm in the dark).
    static float compute_resistance(float lamp_slow);
    // The transistor curve between stages: 0 at 0, from -0.882 to 0.993.
    static float transistor(float x);
    // Wet gains of the left and right channel for a pan position p.
    static float pan_gain_l(float p);
    static float pan_gain_r(float p);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr int NBR_STAGES = 4;
    static constexpr int SUB_BLOCK = 64;   // LFO and lamp drive are updated once per sub-block
    static constexpr int COEF_INTERVAL = 4;   // Samples between section coefficient updates

    // First-order section y = b0 x + b1 x' - a1 y'
    class Section
    {
    public:
        float _b0 = 1;
        float _b1 = 0;
        float _a1 = 0;
        float _mem_x = 0;
        float _mem_y = 0;

        inline float process_sample(float x);
        // From H(s) = (n1k + n0) / (d1k + d0) with s already scaled by k;
        // inv_d is 1 / (d1k + d0).
        void set_bilinear(float n1k, float n0, float d1k, float d0, float inv_d);
        void clear_buffers() { _mem_x = 0; _mem_y = 0; }
    };

    class Stage
    {
    public:
        Section _s0;        // Phase shift of the local feedback loop
        Section _s2;        // Emitter side, fed by S0 and S1
        Section _s1;        // High-pass of the input
        Section _s3;        // Direct path
        float _cap = 0;     // The stage capacitor, F
        // Terms that depend on the capacitor and the rate only
        float _kc = 0;      // 2 fs C
        float _d0 = 0;      // 1 + C / C0
        float _d0_s2 = 0;   // 1 + C0 / C
        float _kc0_par = 0; // 2 fs C0 / (C + C0)
        float _y2_mem = 0;  // Previous output of S2, the stage's local feedback
    };

    class Channel
    {
    public:
        dsp::ctrl::lfo::LfoModule _lfo;
        BlockRamp _ramp_lamp;   // Lamp drive
        BlockRamp _ramp_gain;   // Panning gain of this channel
        float _lamp_tau = 0;    // Light-dependent time constant, s
        float _lamp_c = 0;      // Slow lamp stage coefficients
        float _lamp_a = 0;
        float _lamp_slow = 0;   // L2
        float _fdbk_state = 0;
        float _lamp_fast = 0;   // L1
        std::array<Stage, NBR_STAGES> _stage_arr;
    };

    void update_param(bool force);
    void realign_right_lfo();
    void clear_buffers();
    void update_coefs(Channel& chn, float res) const;
    using DryArray = std::array<const float*, NBR_CHN>;
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    DryArray take_dry_sources(const piapi::ProcInfo& proc, int nbr_chn);
    void process_sub_block(piapi::ProcInfo& proc, const DryArray& dry, int nbr_chn, int pos, int nbr_spl,
                           float fdbk_beg, float fdbk_step);
    float advance_lamp_drive(Channel& chn, int nbr_spl) const;
    inline float process_sample(Channel& chn, float x, float drive, bool coef_flag, float fdbk_gain) const;
    void mix_output(piapi::ProcInfo& proc, const DryArray& dry, int nbr_chn);

    VevidEdovDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;

    float _inv_fs = 1.0f / 44100;

    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _mix_flag;      // Width, depth, mix, feedback, crossmix, pan
    fstb::util::NotificationFlagCascadeSingle _stereo_flag;   // Stereo difference
    common::LfoSection _lfo_section;

    std::array<Channel, NBR_CHN> _chn_arr;   // Left, right
    // Copies of the sources for a call that writes over them (sized by
    // do_reset for the longest block): the dry signal is mixed in last.
    std::array<Buffer, NBR_CHN> _dry_copy_arr;

    float _stereo_diff = 0;   // Right LFO phase offset, fraction of a period
    float _depth = 0;         // Lamp drive offset
    float _half_width = 0;    // Lamp drive swing
    BlockRamp _ramp_mix;
    BlockRamp _ramp_xmix;
    BlockRamp _ramp_fdbk;

    float _lamp_heat_coef = 0;   // T / (0.012 + T)
    float _k_c0 = 0;             // 2 fs C0
    float _k_alpha = 0;          // -alpha 2 fs
};

float VevidEdov::Section::process_sample(float x)
{
    const float y = _b0 * x + _b1 * _mem_x - _a1 * _mem_y;
    _mem_x = x;
    _mem_y = y;
    return y;
}

} // namespace rirev
} // namespace pi
} // namespace mfx
