// Pitch shifter: each channel by up to an octave either way, through a
// delay line read by two cross-faded grains. A new grain starts every
// window length and lives for two, fading in and then out. Without
// transposition one still head reads the line at its minimum delay.
#pragma once

#include "dsp/effects/psh1/DelayLineReaderPitch.h"
#include "dsp/effects/psh1/PitchShift1Desc.h"
#include "fstb/AllocAlign.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

#include <array>
#include <vector>

namespace mfx
{
namespace pi
{
namespace psh1
{

class PitchShift1 : public piapi::PluginInterface
{
public:
    PitchShift1();

    // Fills table[0 .. ceil4(len)) with the fade-in curve of len samples:
    // 0.5 - 0.5 cos(pi i / len), from the parabolic sine.
    static void build_fade_table(float* table, int len);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    static constexpr int NBR_CHN = 2;
    static constexpr double kWinDurMax = 0.32;   // s

    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    struct Channel
    {
        dsp::dly::DelayLine _line;
        dsp::dly::DelayLineReaderPitch<float> _reader;
    };

    void update_param(bool force);
    void set_win_len(int win_len);

    PitchShift1Desc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    float _dly_min = 0;   // s, the line's minimum + 1 us
    fstb::util::NotificationFlag _param_flag;
    std::array<Channel, NBR_CHN> _chn_arr;
    dsp::rspl::InterpolatorHermite43 _interp;
    double _sample_freq = 0;   // 0 until the first reset
    double _win_dur = 0.01;    // s
    int _win_len = 0;          // Samples
    Buffer _fade_table;        // _win_len + 3 entries
    Buffer _tmp_buf;
};

} // namespace psh1
} // namespace pi
} // namespace mfx
