// A flag raised by any notification; reading it does not lower it, the
// owner resets it once it has acted on it.
#pragma once

#include "fstb/util/NotificationFlagInterface.h"

namespace fstb
{
namespace util
{

class NotificationFlag : public NotificationFlagInterface
{
protected:
    void do_update(ObservableInterface& subject) override;
    bool do_get_state() const override;
    void do_reset() override;
    void do_set() override;

private:
    bool _state = false;
};

} // namespace util
} // namespace fstb
