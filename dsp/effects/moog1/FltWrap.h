// FltInterface over one ladder type F.
#pragma once

#include "dsp/effects/moog1/FltInterface.h"

namespace mfx
{
namespace pi
{
namespace moog1
{

template <class F>
class FltWrap : public FltInterface
{
protected:
    void do_init(float sample_freq, float max_freq, float scale) override
    {
        _flt.init(sample_freq, max_freq, scale);
    }
    void do_set_param(float freq, float reso, float gain_comp) override
    {
        _flt.set_param(freq, reso, gain_comp);
    }
    float do_process_sample_pitch_mod(float x, float pitch, float stage[NBR_STAGES]) override
    {
        return _flt.process_sample_pitch_mod(x, pitch, stage);
    }
    void do_process_block(float dst[], const float src[], int nbr_spl) override
    {
        _flt.process_block(dst, src, nbr_spl);
    }
    void do_process_block_pitch_mod(float dst[], const float src[], const float pitch[], int nbr_spl) override
    {
        _flt.process_block_pitch_mod(dst, src, pitch, nbr_spl);
    }
    void do_clear_buffers() override
    {
        _flt.clear_buffers();
    }
    Data& do_use_data() override
    {
        return _flt.use_data();
    }

private:
    F _flt;
};

} // namespace moog1
} // namespace pi
} // namespace mfx
