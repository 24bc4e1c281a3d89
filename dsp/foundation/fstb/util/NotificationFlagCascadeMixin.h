// A notification flag that is itself observable: raising it passes the
// notification on, so a change travels down a chain of flags.
#pragma once

#include "fstb/util/NotificationFlagInterface.h"
#include "fstb/util/ObservableInterface.h"

namespace fstb
{
namespace util
{

class NotificationFlagCascadeMixin : public NotificationFlagInterface, public virtual ObservableInterface
{
protected:
    void do_update(ObservableInterface& subject) override;
    bool do_get_state() const override;
    // Lowering does not notify: only raised flags travel down.
    void do_reset() override;
    void do_set() override;

private:
    bool _state = false;
};

} // namespace util
} // namespace fstb
