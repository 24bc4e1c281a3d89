/*
 * Manages the stage vector and memories of the all-pass chain; the per-sample processing is in the
 * header.
 */
#include "mfx/dsp/iir/AllPass1pChain.h"

#include <cstddef>

namespace mfx
{
namespace dsp
{
namespace iir
{

void AllPass1pChain::reserve(int nbr_stages)
{
    _stage_arr.reserve(std::size_t(nbr_stages));
}

void AllPass1pChain::set_length(int nbr_stages)
{
    _stage_arr.resize(std::size_t(nbr_stages));
}

void AllPass1pChain::set_length_from_last(int nbr_stages)
{
    // A new stage gets coefficient 0 and the last stage's previous output as its memory.
    Stage fill;
    if (!_stage_arr.empty())
    {
        fill._mem_y = _stage_arr.back()._mem_y;
    }
    _stage_arr.resize(std::size_t(nbr_stages), fill);
}

void AllPass1pChain::clear_buffers()
{
    for (Stage& stage : _stage_arr)
    {
        stage._mem_y = 0;
    }
    // The chain input memory also resets; otherwise the first stage would see a stale previous
    // input.
    _mem_x = 0;
}

} // namespace iir
} // namespace dsp
} // namespace mfx
