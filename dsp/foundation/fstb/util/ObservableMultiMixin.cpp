/*
 * Keeps observers as raw pointers in a vector. Adding an observer that is already listed does
 * nothing, removal erases its single entry, and notify calls update on each one in list order,
 * with this object as the subject.
 */
#include "fstb/util/ObservableMultiMixin.h"

#include "fstb/util/ObserverInterface.h"

#include <algorithm>

namespace fstb
{
namespace util
{

void ObservableMultiMixin::do_add_observer(ObserverInterface& observer)
{
    const auto it = std::find(_observer_list.begin(), _observer_list.end(), &observer);
    if (it == _observer_list.end())
    {
        _observer_list.push_back(&observer);
    }
}

void ObservableMultiMixin::do_remove_observer(ObserverInterface& observer)
{
    const auto it = std::find(_observer_list.begin(), _observer_list.end(), &observer);
    if (it != _observer_list.end())
    {
        _observer_list.erase(it);
    }
}

void ObservableMultiMixin::do_notify_observers()
{
    for (ObserverInterface* observer_ptr : _observer_list)
    {
        observer_ptr->update(*this);
    }
}

} // namespace util
} // namespace fstb
