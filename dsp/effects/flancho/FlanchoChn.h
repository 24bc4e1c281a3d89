// One channel of the flanger/chorus: a delay line fed with the input plus
// the first voice's tap, read by up to four voices at delays swept by their
// LFOs. The output is the wet signal only.
#pragma once

#include "dsp/effects/flancho/WfType.h"
#include "mfx/dsp/ctrl/lfo/LfoModule.h"
#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/dly/DelayLineReader.h"
#include "mfx/dsp/rspl/InterpolatorInterface.h"

#include <array>
#include <cstddef>

namespace mfx
{
namespace pi
{
namespace flancho
{

class FlanchoChn
{
public:
    static constexpr int MAX_NBR_VOICES = 4;

    // The buffers and the interpolator outlive the channel: buf1 is the
    // readers' crossfade scratch, buf2 receives each voice's tap.
    FlanchoChn(dsp::rspl::InterpolatorInterface& interp, float* buf1, int len1, float* buf2, int len2);

    void set_sample_freq(double sample_freq, bool fast, dsp::rspl::InterpolatorInterface& interp);
    void set_nbr_voices(int nbr_voices);
    void set_wf_type(WfType type);
    void update_lfo_param();
    void clear_buffers();
    void set_period(double period);
    void set_delay(double delay);
    void set_depth(double depth);
    void set_fdbk(double fdbk);
    // The feedback reaches its target at once instead of over the next block.
    void skip_fdbk_ramp() { _fdbk_cur = _fdbk_target; }
    void set_wf_shape(double shape);
    void set_phase_set(double phase);
    void set_chn_phase(double offset);
    void set_mix_sub(bool sub_flag);
    // dst and src must not overlap.
    void process_block(float* dst, const float* src, int nbr_spl);

    int get_lfo_step() const { return _lfo_step; }
    int get_max_proc_len() const { return _max_proc_len; }
    float get_voice_gain() const { return float(_voice_gain); }
    double get_lfo_phase(int voice) const { return _voice_arr[std::size_t(voice)]._lfo.get_phase(); }

private:
    class Voice
    {
    public:
        dsp::dly::DelayLineReader _reader;
        dsp::ctrl::lfo::LfoModule _lfo;
        double _phase_offset = 0;
    };

    void setup_voice_lfo(Voice& voice);
    void update_max_proc_len();
    void update_lfo_step();
    void update_shape_coefs();
    double compute_delay(const Voice& voice) const;
    double bend(double v) const;

    dsp::dly::DelayLine _delay_line;
    std::array<Voice, MAX_NBR_VOICES> _voice_arr;

    // Feedback high-pass
    float _hpf_b0 = 1;
    float _hpf_b1 = 0;
    float _hpf_a1 = 0;
    float _hpf_x1 = 0;
    float _hpf_y1 = 0;

    double _sample_freq = 44100;
    double _chn_phase = 0;
    float* _buf_tmp_ptr;
    int _buf_tmp_len;
    int _nbr_voices = 1;
    double _voice_gain = 1;
    double _period = 1;   // s
    double _delay = 0.02; // s
    double _depth = 0.5;
    double _fdbk_target = 0;
    double _fdbk_cur = 0;
    double _wf_shape = 0;
    WfType _wf_type = WfType_SINE;
    bool _mix_sub_flag = false;
    int _max_proc_len = 1;
    int _lfo_step = 2;

    // Bending of the LFO value: y = _c * h(_a * v + _b) + _d
    double _a = 1;
    double _b = 0;
    double _c = 1;
    double _d = 0;
};

} // namespace flancho
} // namespace pi
} // namespace mfx
