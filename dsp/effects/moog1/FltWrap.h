// FltInterface over one ladder type F.
#pragma once

#include "dsp/effects/moog1/FltInterface.h"

namespace mfx
{
namespace pi
{
namespace moog1
{

// Implements every FltInterface call by forwarding it to one owned ladder of type F, which must
// supply the same set of member functions plus static process_block_pair and
// process_block_pair_pitch_mod taking two F objects.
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
    void do_process_block_pair(FltInterface& other, float* const dst[2], const float* const src[2],
                               int nbr_spl) override
    {
        // Both ladders go to F's static pair function so their two recurrences run in one loop.
        F::process_block_pair(_flt, same_variant(other), dst, src, nbr_spl);
    }
    void do_process_block_pair_pitch_mod(FltInterface& other, float* const dst[2], const float* const src[2],
                                         const float* const pitch[2], int nbr_spl) override
    {
        F::process_block_pair_pitch_mod(_flt, same_variant(other), dst, src, pitch, nbr_spl);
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
    // The effect switches the variant of both channels together.
    static F& same_variant(FltInterface& other)
    {
        // Unchecked downcast: other must really be a FltWrap<F>, or the reference points at a
        // different type.
        return static_cast<FltWrap&>(other)._flt;
    }

    // Owns the ladder and with it the Data that use_data exposes.
    F _flt;
};

} // namespace moog1
} // namespace pi
} // namespace mfx
