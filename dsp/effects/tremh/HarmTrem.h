// Harmonic tremolo: each channel is split by a one-pole low-pass into a low
// band and the complementary high band; an LFO swings the two bands'
// gains, each band following the LFO or its inverse, with a tone tilt
// between the bands and a stereo control that swaps the second channel's
// modulation. The gains use the tremolo's saturated law, evaluated at the
// block boundaries and ramped across the block.
#pragma once

#include "dsp/effects/common/LfoSection.h"
#include "dsp/effects/tremh/HarmTremDesc.h"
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
namespace tremh
{

class HarmTrem : public piapi::PluginInterface
{
public:
    HarmTrem();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    // Gains of the two bands for the first channel and for the others
    class Gains
    {
    public:
        float _lo[NBR_CHN];
        float _hi[NBR_CHN];
    };

    // The parameters that shape the gains, as a block starts or ends
    class GainParam
    {
    public:
        float _amount = 1;
        float _bias = 0;
        float _sat = 0.75f;
        float _tone = 0;
        float _stereo = 0;
        float _bass = 1;
        float _treble = -1;
    };

    // y = b0 x + b1 x' - a1 y'
    class LowPass
    {
    public:
        float _b0 = 1;
        float _b1 = 0;
        float _a1 = 0;
        float _mem_x = 0;
        float _mem_y = 0;

        void process_block(float* dst, const float* src, int nbr_spl);
        void clear_buffers() { _mem_x = 0; _mem_y = 0; }
    };

    static Gains compute_gains(const GainParam& gp, float lfo_val);

    void update_param(bool force);
    void update_lpf();
    void clear_lpf();
    void split_bands(LowPass& lpf, const float* src, int nbr_spl);

    HarmTremDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;

    float _inv_fs = 1.0f / 44100;

    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _gain_flag;   // Amount, Gain saturation, Bias
    fstb::util::NotificationFlagCascadeSingle _band_flag;   // Bass, Treble, Cutoff, Tone, Stereo
    common::LfoSection _lfo_section;

    dsp::ctrl::lfo::LfoModule _lfo;

    GainParam _gain_param;
    float _cutoff = 1500;   // Hz

    std::array<LowPass, NBR_CHN> _lpf_arr;
    Buffer _buf_lo;
    Buffer _buf_hi;
};

} // namespace tremh
} // namespace pi
} // namespace mfx
