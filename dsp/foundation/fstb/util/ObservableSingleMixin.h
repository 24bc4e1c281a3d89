// Observable with at most one observer; adding another replaces it.
#pragma once

#include "fstb/util/ObservableInterface.h"

namespace fstb
{
namespace util
{

class ObservableSingleMixin : public virtual ObservableInterface
{
protected:
    void do_add_observer(ObserverInterface& observer) override;
    void do_remove_observer(ObserverInterface& observer) override;
    void do_notify_observers() override;

private:
    ObserverInterface* _observer_ptr = nullptr;
};

} // namespace util
} // namespace fstb
