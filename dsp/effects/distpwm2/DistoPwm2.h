// Pulse distortion: the input is low-passed and band-limited, its threshold
// crossings restart up to four pulse oscillators ("Standard" once per input
// cycle, "Double" twice, "Sub 1" every second cycle, "Sub 2" every fourth),
// and the pulses replace the input. An output gain can make them follow the
// input's envelope (density), keep a minimum level (sustain) and gate them.
#pragma once

#include "dsp/effects/distpwm2/DistoPwm2Desc.h"
#include "dsp/effects/distpwm2/EnvFollower.h"
#include "dsp/effects/distpwm2/LevelRamp.h"
#include "dsp/effects/distpwm2/PulseOsc.h"
#include "fstb/AllocAlign.h"
#include "fstb/DataAlign.h"
#include "fstb/SingleObj.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/dsp/iir/Biquad4Simd.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mfx
{
namespace pi
{
namespace distpwm2
{

class DistoPwm2 : public piapi::PluginInterface
{
public:
    DistoPwm2();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr int NBR_OSC = 4;

    enum PreFilter
    {
        PreFilter_WEAK = 0,
        PreFilter_MILD,
        PreFilter_STRONG
    };

    // A threshold crossing within the block
    class ZeroCross
    {
    public:
        int _pos;
        uint32_t _count;  // Even: upward, odd: downward
        float _frac;      // Of a sample, before _pos
    };

    using Filter = dsp::iir::Biquad4Simd<fstb::DataAlign<true>, fstb::DataAlign<true>, fstb::DataAlign<true>>;
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    class Channel
    {
    public:
        std::vector<ZeroCross> _cross_list;
        uint32_t _cross_count = 0;
        float _prev_val = 0;
        std::array<PulseOsc, NBR_OSC> _osc_arr;
        Buffer _buf;
    };

    void update_param(bool force);
    void update_prefilter();
    void clear_buffers();
    float compute_envelope(EnvFollower& env, const float* const* chn_arr, int nbr_chn, int nbr_spl);
    float compute_gain(float env_in, float env_out) const;
    void detect_crossings(Channel& chn, const float* x, int nbr_spl);
    void render_osc(Channel& chn, int osc_index, int nbr_spl);
    void render_channel(Channel& chn, int nbr_spl);

    DistoPwm2Desc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_detect;
    fstb::util::NotificationFlagCascadeSingle _param_change_flag_gain;
    std::array<fstb::util::NotificationFlagCascadeSingle, NBR_OSC> _param_change_flag_osc_arr;

    float _sample_freq = 44100;
    float _inv_fs = 1.0f / 44100;

    // Lanes 0-1: the 1500 Hz low-pass of both channels; 2-3: the pre-filter
    fstb::SingleObj<Filter> _filter;
    std::array<Channel, NBR_CHN> _chn_arr;
    std::array<LevelRamp, NBR_OSC> _lvl_arr;
    std::array<Buffer, NBR_OSC> _buf_osc_arr;
    Buffer _buf_in;  // Interleaved pairs
    Buffer _buf_ms;  // Mean square across channels

    // Parameters in use
    int _prefilter = PreFilter_MILD;
    bool _peak_flag = false;  // Stored only: both methods detect crossings
    float _threshold = 0.0001f;
    float _density = 1;
    float _sustain = 0;
    float _gate = 0;

    EnvFollower _env_in;
    EnvFollower _env_out;
    float _gain = 1;
    float _gain_prev = 1;
};

} // namespace distpwm2
} // namespace pi
} // namespace mfx
