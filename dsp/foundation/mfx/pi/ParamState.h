// The value of one parameter with its linear smoothing ramp. All values are
// normalised. A ramp runs while the target differs from the ramp start.
#pragma once

#include "fstb/util/NotificationFlagCascadeMulti.h"

#include <limits>

namespace mfx
{
namespace piapi
{
class ParamDescInterface;
}

namespace pi
{

class ParamState
{
public:
    virtual ~ParamState() = default;

    void set_desc(const piapi::ParamDescInterface& desc);
    const piapi::ParamDescInterface& use_desc() const;

    void set_ramp_time(double seconds);
    void set_sample_freq(double sample_freq);

    // New target; ramps towards it unless the ramp time is 0. Notifies.
    void set_val(double nrm);
    // Ends any ramp at its target, without notifying.
    void jump_to_target();
    // Advances by one block; notifies when the block's values changed.
    // Returns true while the parameter still moves (block start and end differ).
    bool process_block(int nbr_spl);

    double get_val_blk_beg() const { return _val_blk_beg; }
    double get_val_blk_end() const { return _val_blk_end; }
    double get_target() const { return _target; }
    double get_step() const { return _step; }
    fstb::util::NotificationFlagCascadeMulti& use_notif() { return _notif; }

private:
    void update_step_factor();

    double _val_blk_beg = 0;
    double _val_blk_end = 0;
    double _ramp_time = 0;  // Seconds; 0 means no smoothing
    double _sample_freq = 44100;
    double _step_factor = std::numeric_limits<double>::infinity();
    double _ramp_beg = 0;
    double _target = 0;
    double _current = 0;
    double _step = 0;  // Change of _current per sample; 0 when no ramp runs
    fstb::util::NotificationFlagCascadeMulti _notif;
    const piapi::ParamDescInterface* _desc_ptr = nullptr;
};

} // namespace pi
} // namespace mfx
