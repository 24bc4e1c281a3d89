/*
 * Keeps one ParamState per parameter of a category and a bit field marking the ones whose values
 * may still change, so process_block only visits those. set_val marks one parameter.
 * set_sample_freq and clear_buffers jump every ramp to its target and mark all of them, so the
 * next block reports every parameter again. A bit is cleared once that state's process_block
 * returns false. init must run first, because the _nat getters read the descriptors it stores.
 */
#include "mfx/pi/ParamStateSet.h"

#include "mfx/pi/ParamDescSet.h"
#include "mfx/piapi/ParamDescInterface.h"

namespace mfx
{
namespace pi
{

void ParamStateSet::init(piapi::ParamCateg categ, const ParamDescSet& desc_set)
{
    _categ = categ;
    const int nbr_param = desc_set.get_param_count(categ);
    // Replaces every previous state, so earlier targets and ramps are dropped.
    _state_arr.assign(nbr_param, ParamState());
    for (int index = 0; index < nbr_param; ++index)
    {
        _state_arr[index].set_desc(desc_set.access_param(categ, index));
    }
    _changed.set_nbr_elt(nbr_param);
}

int ParamStateSet::get_nbr_param() const
{
    return int(_state_arr.size());
}

void ParamStateSet::set_smoothing_time(int index, double seconds)
{
    _state_arr[index].set_ramp_time(seconds);
}

void ParamStateSet::set_sample_freq(double sample_freq)
{
    for (ParamState& state : _state_arr)
    {
        state.set_sample_freq(sample_freq);
    }
    jump_all_to_target();
    _changed.fill();
}

void ParamStateSet::clear_buffers()
{
    jump_all_to_target();
    _changed.fill();
}

void ParamStateSet::skip_ramps()
{
    jump_all_to_target();
}

void ParamStateSet::set_val(int index, double nrm)
{
    _state_arr[index].set_val(nrm);
    _changed.set_bit(index);
}

void ParamStateSet::set_val_nat(const ParamDescSet& desc_set, int index, double nat)
{
    // Converts through the descriptor that desc_set holds for the category given to init.
    set_val(index, desc_set.access_param(_categ, index).conv_nat_to_nrm(nat));
}

void ParamStateSet::process_block(int nbr_spl)
{
    for (int index = _changed.find_next_set(0);
         index != fstb::BitFieldSparse::NOT_FOUND;
         index = _changed.find_next_set(index + 1))
    {
        // False means the block's start and end values matched, so this parameter is skipped until
        // set_val or a reset marks it again.
        if (!_state_arr[index].process_block(nbr_spl))
        {
            _changed.clear_bit(index);
        }
    }
}

double ParamStateSet::get_block_beg_nrm(int index) const
{
    return _state_arr[index].get_val_blk_beg();
}

double ParamStateSet::get_block_end_nrm(int index) const
{
    return _state_arr[index].get_val_blk_end();
}

double ParamStateSet::get_block_beg_nat(int index) const
{
    const ParamState& state = _state_arr[index];
    return state.use_desc().conv_nrm_to_nat(state.get_val_blk_beg());
}

double ParamStateSet::get_block_end_nat(int index) const
{
    const ParamState& state = _state_arr[index];
    return state.use_desc().conv_nrm_to_nat(state.get_val_blk_end());
}

double ParamStateSet::get_target_nrm(int index) const
{
    return _state_arr[index].get_target();
}

double ParamStateSet::get_target_nat(int index) const
{
    const ParamState& state = _state_arr[index];
    return state.use_desc().conv_nrm_to_nat(state.get_target());
}

fstb::util::ObservableInterface& ParamStateSet::use_notif(int index)
{
    return _state_arr[index].use_notif();
}

void ParamStateSet::jump_all_to_target()
{
    for (ParamState& state : _state_arr)
    {
        state.jump_to_target();
        // Notifies here because jump_to_target does not, so observers see the jumped values.
        state.use_notif().notify_observers();
    }
}

} // namespace pi
} // namespace mfx
