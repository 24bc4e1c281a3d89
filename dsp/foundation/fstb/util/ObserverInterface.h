// Receives the notifications of the observables it is attached to.
#pragma once

namespace fstb
{
namespace util
{

class ObservableInterface;

class ObserverInterface
{
public:
    virtual ~ObserverInterface() = default;
    virtual ObserverInterface& operator=(const ObserverInterface&) = default;
    virtual ObserverInterface& operator=(ObserverInterface&&) = default;

    void update(ObservableInterface& subject) { do_update(subject); }

protected:
    ObserverInterface() = default;
    ObserverInterface(const ObserverInterface&) = default;
    ObserverInterface(ObserverInterface&&) = default;

    virtual void do_update(ObservableInterface& subject) = 0;
};

} // namespace util
} // namespace fstb
