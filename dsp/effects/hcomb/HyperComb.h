// A bank of eight comb voices ringing at chosen notes, sharing a tune, a
// decay time, a volume and one loop filter. Only active voices are
// processed; the output is the sum of their combs times gain and volume.
#pragma once

#include "dsp/effects/hcomb/HyperCombDesc.h"
#include "dsp/effects/hcomb/Voice.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace hcomb
{

class HyperComb : public piapi::PluginInterface
{
public:
    HyperComb();

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_VOICES = HyperCombDesc::NBR_VOICES;
    static constexpr int NBR_CHN = Voice::NBR_CHN;
    static constexpr int RAMP_LEN = 64;  // Samples for a gain change

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    // The voice's output gain, moving linearly to its target over RAMP_LEN
    // samples.
    class GainRamp
    {
    public:
        void set_target(float target);
        void jump_to_target();
        // Advances by a block; returns the gain at its start.
        float advance(int nbr_spl);
        float get_val() const { return _cur; }

    private:
        int _remaining = 0;
        float _cur = 1;
        float _target = 1;
        float _step = 0;
    };

    class VoicePack
    {
    public:
        Voice _voice;
        GainRamp _ramp;
        float _gain = 1;
        float _note = 60;
        float _finetune = 0;
        float _dur_mult = 1;
        bool _active = false;
        fstb::util::NotificationFlagCascadeSingle _flag_note;
        fstb::util::NotificationFlagCascadeSingle _flag_gain;
    };

    void update_param(bool force);
    void update_voice(int voice_index, bool force, bool global_pitch, bool global_gain);
    void clear_buffers();
    void jump_to_targets();
    void mix_voice(VoicePack& pack, piapi::ProcInfo& proc, int nbr_chn, bool first);

    HyperCombDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    fstb::util::NotificationFlagCascadeSingle _flag_tune_dur;
    fstb::util::NotificationFlagCascadeSingle _flag_filter;
    fstb::util::NotificationFlagCascadeSingle _flag_volume;

    float _tune = 0;
    float _duration = 1;
    float _volume = 1;

    std::array<VoicePack, NBR_VOICES> _voice_arr;
    Buffer _buf_in;
    std::array<Buffer, NBR_CHN> _buf_out_arr;
};

} // namespace hcomb
} // namespace pi
} // namespace mfx
