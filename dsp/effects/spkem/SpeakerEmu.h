// Frequency response of a guitar loudspeaker in its cabinet: per channel a
// cascade of second-order stages of one of three models, then a short
// feed-forward comb for the colour of a reflection. Model "0" has a mid
// shelf and a treble roll-off under the user's control.
#pragma once

#include "dsp/effects/spkem/BiquadPackSimd.h"
#include "dsp/effects/spkem/SpeakerEmuDesc.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace spkem
{

class SpeakerEmu : public piapi::PluginInterface
{
public:
    static constexpr int kNbrModels = 3;
    static constexpr int kMaxStages = 16;

    // Analog prototype (b0 + b1 s + b2 s^2) / (a0 + a1 s + a2 s^2), s
    // normalised to the stage frequency
    class Stage
    {
    public:
        float _b0;
        float _b1;
        float _b2;
        float _a0;
        float _a1;
        float _a2;
        float _freq;  // Hz
    };
    using Model = std::array<Stage, kMaxStages>;

    SpeakerEmu();

    // The stages of a model as they stand (model 0 follows the parameters).
    const Model& use_model(int type) const { return _model_arr[size_t(type)]; }
    int get_nbr_stages(int type) const;
    int get_comb_delay() const { return _comb_delay; }

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int kMaxChn = 2;

    void update_param(bool force);
    void update_filter();
    void clear_buffers();
    void apply_comb(piapi::ProcInfo& proc, int nbr_chn);
    void select_channels(piapi::ProcInfo& proc);

    State _state = State_CONSTRUCTED;
    SpeakerEmuDesc _desc;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    float _inv_fs = 0;
    int _nbr_chn_cfg = 0;  // 0: set the filter up again at the next block
    int _chn_mask = -1;
    fstb::util::NotificationFlag _param_change_flag;
    dsp::iir::BiquadPackSimd _filter;
    std::array<Model, kNbrModels> _model_arr;
    std::array<std::vector<float>, kMaxChn> _comb_buf_arr;
    int _comb_mask = 0;
    int _comb_delay = 24;  // samples
    int _write_pos = 0;
    int _type = 0;
    float _mid_freq = 1700;
    float _mid_lvl = 1;
    float _treble_freq = 6500;
    float _treble_lvl = 1;
    float _comb_lvl = 0;
};

} // namespace spkem
} // namespace pi
} // namespace mfx
