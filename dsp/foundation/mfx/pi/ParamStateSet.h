// The values of an effect's parameters with their smoothing, and a record
// of which ones changed so that each block visits only those.
#pragma once

#include "fstb/BitFieldSparse.h"
#include "mfx/pi/ParamState.h"
#include "mfx/piapi/ParamCateg.h"

#include <vector>

namespace mfx
{
namespace pi
{

class ParamDescSet;

class ParamStateSet
{
public:
    // One state per descriptor of categ, every bit clear. Allocates.
    void init(piapi::ParamCateg categ, const ParamDescSet& desc_set);
    int get_nbr_param() const;

    void set_smoothing_time(int index, double seconds);
    // New rate: every ramp jumps to its target and every parameter is
    // marked changed.
    void set_sample_freq(double sample_freq);
    void clear_buffers();
    // Every ramp jumps to its target and notifies; marks nothing.
    void skip_ramps();

    void set_val(int index, double nrm);
    void set_val_nat(const ParamDescSet& desc_set, int index, double nat);

    // Advances the changed parameters by one block of nbr_spl samples.
    void process_block(int nbr_spl);

    double get_block_beg_nrm(int index) const;
    double get_block_end_nrm(int index) const;
    double get_block_beg_nat(int index) const;
    double get_block_end_nat(int index) const;
    double get_target_nrm(int index) const;
    double get_target_nat(int index) const;
    fstb::util::ObservableInterface& use_notif(int index);

private:
    void jump_all_to_target();

    piapi::ParamCateg _categ = piapi::ParamCateg(-1);
    std::vector<ParamState> _state_arr;
    fstb::BitFieldSparse _changed;
};

} // namespace pi
} // namespace mfx
