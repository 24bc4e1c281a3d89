/*
 * Keeps one bool: every update goes through set() and raises it, and only reset() lowers it.
 */
#include "fstb/util/NotificationFlag.h"

namespace fstb
{
namespace util
{

void NotificationFlag::do_update(ObservableInterface&)
{
    set();
}

bool NotificationFlag::do_get_state() const
{
    return _state;
}

void NotificationFlag::do_reset()
{
    _state = false;
}

void NotificationFlag::do_set()
{
    _state = true;
}

} // namespace util
} // namespace fstb
