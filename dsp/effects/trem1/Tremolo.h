// Amplitude tremolo. A phase accumulator of its own gives one of five
// waveforms; a depth, a bias and a soft ceiling turn it into a gain, which
// is evaluated at block boundaries only and ramped across each block.
#pragma once

#include "dsp/effects/trem1/TremoloDesc.h"
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamProcSimple.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/PluginInterface.h"

namespace mfx
{
namespace pi
{
namespace trem1
{

class Tremolo : public piapi::PluginInterface
{
public:
    enum Waveform
    {
        Waveform_SINE = 0,
        Waveform_SQUARE,
        Waveform_TRIANGLE,
        Waveform_SAW_UP,
        Waveform_SAW_DOWN
    };

    Tremolo();

    // The waveform at phase p in [-0.5, 0.5): rising through 0 at p = 0.
    static float compute_wave(int waveform, float p);
    // The gain for a waveform value w: (w + bias) x amount + 1, clipped at
    // 0 and bent towards a ceiling of 1 / sat.
    static float compute_gain(float w, float amount, float bias, float sat);

protected:
    State do_get_state() const override;
    double do_get_param_val(piapi::ParamCateg categ, int index, int note) const override;
    int do_reset(double sample_freq, int max_buf_len, int& latency) override;
    void do_process_block(piapi::ProcInfo& proc) override;

private:
    TremoloDesc _desc;
    State _state = State_CONSTRUCTED;
    ParamStateSet _state_set;
    ParamProcSimple _param_proc;
    fstb::util::NotificationFlag _speed_flag;   // Speed, Waveform
    fstb::util::NotificationFlag _gain_flag;    // Amount, Gain saturation, Bias

    double _sample_freq = 44100;   // Rounded to single precision

    // LFO
    double _phase = 0;       // In [-0.5, 0.5)
    double _phase_inc = 0;   // Cycles per sample
    int _waveform = Waveform_SINE;

    // Gain law in use
    float _amount = 0;
    float _bias = 0;
    float _sat = 0.5f;
};

} // namespace trem1
} // namespace pi
} // namespace mfx
