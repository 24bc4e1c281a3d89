/*
 * Like NotificationFlag, but every raise, whether by update or by a direct set(), notifies this
 * object's observers, even when the flag was already up.
 */
#include "fstb/util/NotificationFlagCascadeMixin.h"

namespace fstb
{
namespace util
{

void NotificationFlagCascadeMixin::do_update(ObservableInterface&)
{
    set();
}

bool NotificationFlagCascadeMixin::do_get_state() const
{
    return _state;
}

void NotificationFlagCascadeMixin::do_reset()
{
    _state = false;
}

void NotificationFlagCascadeMixin::do_set()
{
    _state = true;
    notify_observers();
}

} // namespace util
} // namespace fstb
