// Dorazo VO: a phaser on a Hilbert pair. Each voice's two opposite
// frequency shifts, mixed with the dry signal, give moving notches; three
// stereo layouts decide which voice and which sideband reach which output.
#pragma once

#include "dsp/effects/phase1/PhasedVoice.h"
#include "dsp/effects/phase1/PhaserDesc.h"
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
namespace phase1
{

class Phaser : public piapi::PluginInterface
{
public:
    Phaser();

    const PhasedVoice& use_voice(int index) const { return _voice_arr[size_t(index)]; }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int kNbrGroups = 6;
    static constexpr int kMaxSlice = 64;

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    void update_param();
    void apply_group(int group);
    void process_slice(piapi::ProcInfo& proc, int pos, int nbr_spl);
    float* row(int index) { return _work_buf.data() + index * _row_len; }
    void add_wet(float* dst, const float* o0, const float* o1, float gain_scale, int nbr_spl) const;
    float get_nat(int index) const;

    State _state = State_CONSTRUCTED;
    PhaserDesc _desc;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _param_change_flag;
    std::array<fstb::util::NotificationFlagCascadeSingle, kNbrGroups> _group_flag_arr;
    std::array<PhasedVoice, 2> _voice_arr;
    Buffer _work_buf;     // mono mix, voice outputs 0 and 1, discard
    Buffer _scratch_buf;  // the voices' rotation and colour rows
    int _row_len = 0;
    float _mix = 0.5f;
    float _mix_prev = 0.5f;
    // The slice's wet gain ramp, from _mix_prev to _mix
    float _wet_beg = 0.5f;
    float _wet_end = 0.5f;
    bool _mono_mixed = false;
    int _stereo_mix = StereoMix_SPAT_MIX;
};

} // namespace phase1
} // namespace pi
} // namespace mfx
