// Something whose changes are announced to attached observers. Observers are
// referenced, never owned: one must be removed before it is destroyed.
#pragma once

namespace fstb
{
namespace util
{

class ObserverInterface;

class ObservableInterface
{
public:
    virtual ~ObservableInterface() = default;
    virtual ObservableInterface& operator=(const ObservableInterface&) = default;
    virtual ObservableInterface& operator=(ObservableInterface&&) = default;

    void add_observer(ObserverInterface& observer) { do_add_observer(observer); }
    void remove_observer(ObserverInterface& observer) { do_remove_observer(observer); }
    void notify_observers() { do_notify_observers(); }

protected:
    ObservableInterface() = default;
    ObservableInterface(const ObservableInterface&) = default;
    ObservableInterface(ObservableInterface&&) = default;

    virtual void do_add_observer(ObserverInterface& observer) = 0;
    virtual void do_remove_observer(ObserverInterface& observer) = 0;
    virtual void do_notify_observers() = 0;
};

} // namespace util
} // namespace fstb
