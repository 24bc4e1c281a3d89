// A level-dependent notch: a unit-peak band-pass isolates the band, and the
// band-passed signal is subtracted from the input fully while the band's RMS
// level stays under the threshold, and not at all from 20 times it.
#pragma once

#include "mfx/dsp/dyn/EnvFollowerRmsBlock.h"
#include "mfx/dsp/iir/Biquad.h"

namespace mfx
{
namespace pi
{
namespace nzcl
{

class Notch
{
public:
    // bp_buf holds at least a block's floats; notches may share it.
    void set_sample_freq(float sample_freq, float* bp_buf);
    void set_freq(float freq);  // Hz
    void set_q(float q);
    void set_thr(float thr);    // Linear; below 1e-9 the notch is bypassed
    void clear_buffers();

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

    const dsp::iir::Biquad& use_filter() const { return _bpf; }
    const dsp::dyn::EnvFollowerRmsBlock& use_env() const { return _env; }

private:
    void update_coefs();

    float _inv_fs = 0;
    float _freq = 5000;
    float _q = 0.25f;
    float _thr = 1;
    float _ratio = 20;
    bool _dirty_flag = true;
    dsp::iir::Biquad _bpf;
    dsp::dyn::EnvFollowerRmsBlock _env;
    float* _bp_buf = nullptr;
};

} // namespace nzcl
} // namespace pi
} // namespace mfx
