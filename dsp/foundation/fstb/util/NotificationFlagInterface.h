// An observer that remembers, as a raised flag, that it was notified.
#pragma once

#include "fstb/util/ObserverInterface.h"

namespace fstb
{
namespace util
{

class NotificationFlagInterface : public ObserverInterface
{
public:
    bool get_state() const { return do_get_state(); }
    void reset() { do_reset(); }
    void set() { do_set(); }

protected:
    virtual bool do_get_state() const = 0;
    virtual void do_reset() = 0;
    virtual void do_set() = 0;
};

} // namespace util
} // namespace fstb
