// The ladder filter of the Moog effect, whatever its feedback shaper.
#pragma once

#include "dsp/effects/moog1/MoogLadderDAngelo.h"

namespace mfx
{
namespace pi
{
namespace moog1
{

// Non-virtual public calls that forward to protected virtual do_ methods, so the effect can hold
// any ladder variant behind one pointer and change it at run time.
class FltInterface
{
public:
    // Sets both the size of the shared state Data and the length of every stage array.
    static constexpr int NBR_STAGES = 4;
    using Data = dsp::va::MoogLadderData<NBR_STAGES>;

    // Virtual so a variant can be destroyed through this base.
    virtual ~FltInterface() = default;

    void init(float sample_freq, float max_freq, float scale) { do_init(sample_freq, max_freq, scale); }
    void set_param(float freq, float reso, float gain_comp) { do_set_param(freq, reso, gain_comp); }
    // stage receives the NBR_STAGES shaped stage inputs of this sample; the return value is the
    // low-pass output.
    float process_sample_pitch_mod(float x, float pitch, float stage[NBR_STAGES])
    {
        return do_process_sample_pitch_mod(x, pitch, stage);
    }
    // dst may be src; the effect filters its buffers in place.
    void process_block(float dst[], const float src[], int nbr_spl) { do_process_block(dst, src, nbr_spl); }
    void process_block_pitch_mod(float dst[], const float src[], const float pitch[], int nbr_spl)
    {
        do_process_block_pitch_mod(dst, src, pitch, nbr_spl);
    }
    // This ladder on channel 0 and other, a ladder of the same variant, on
    // channel 1, in one loop.
    void process_block_pair(FltInterface& other, float* const dst[2], const float* const src[2], int nbr_spl)
    {
        do_process_block_pair(other, dst, src, nbr_spl);
    }
    void process_block_pair_pitch_mod(FltInterface& other, float* const dst[2], const float* const src[2],
                                      const float* const pitch[2], int nbr_spl)
    {
        do_process_block_pair_pitch_mod(other, dst, src, pitch, nbr_spl);
    }
    void clear_buffers() { do_clear_buffers(); }
    // The complete state, shared in layout by every variant.
    Data& use_data() { return do_use_data(); }

protected:
    virtual void do_init(float sample_freq, float max_freq, float scale) = 0;
    virtual void do_set_param(float freq, float reso, float gain_comp) = 0;
    virtual float do_process_sample_pitch_mod(float x, float pitch, float stage[NBR_STAGES]) = 0;
    virtual void do_process_block(float dst[], const float src[], int nbr_spl) = 0;
    virtual void do_process_block_pitch_mod(float dst[], const float src[], const float pitch[], int nbr_spl) = 0;
    virtual void do_process_block_pair(FltInterface& other, float* const dst[2], const float* const src[2],
                                       int nbr_spl) = 0;
    virtual void do_process_block_pair_pitch_mod(FltInterface& other, float* const dst[2],
                                                 const float* const src[2], const float* const pitch[2],
                                                 int nbr_spl) = 0;
    virtual void do_clear_buffers() = 0;
    virtual Data& do_use_data() = 0;
};

} // namespace moog1
} // namespace pi
} // namespace mfx
