/*
 * Holds one raw observer pointer: adding overwrites it, removing clears it only when it names the
 * same observer, and notify does nothing while none is set.
 */
#include "fstb/util/ObservableSingleMixin.h"

#include "fstb/util/ObserverInterface.h"

namespace fstb
{
namespace util
{

void ObservableSingleMixin::do_add_observer(ObserverInterface& observer)
{
    _observer_ptr = &observer;
}

void ObservableSingleMixin::do_remove_observer(ObserverInterface& observer)
{
    if (_observer_ptr == &observer)
    {
        _observer_ptr = nullptr;
    }
}

void ObservableSingleMixin::do_notify_observers()
{
    if (_observer_ptr != nullptr)
    {
        _observer_ptr->update(*this);
    }
}

} // namespace util
} // namespace fstb
