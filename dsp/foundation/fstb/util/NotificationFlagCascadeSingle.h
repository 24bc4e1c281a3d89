// A cascading flag with one downstream observer.
#pragma once

#include "fstb/util/NotificationFlagCascadeMixin.h"
#include "fstb/util/ObservableSingleMixin.h"

namespace fstb
{
namespace util
{

class NotificationFlagCascadeSingle : public NotificationFlagCascadeMixin, public virtual ObservableSingleMixin
{
public:
    NotificationFlagCascadeSingle() = default;
    NotificationFlagCascadeSingle(const NotificationFlagCascadeSingle&) = default;
    NotificationFlagCascadeSingle(NotificationFlagCascadeSingle&&) = default;
    NotificationFlagCascadeSingle& operator=(const NotificationFlagCascadeSingle&) = default;

    // A defaulted move would move the shared virtual base once per path to
    // it; copying it is the same thing done safely.
    NotificationFlagCascadeSingle& operator=(NotificationFlagCascadeSingle&& other)
    {
        return *this = static_cast<const NotificationFlagCascadeSingle&>(other);
    }
};

} // namespace util
} // namespace fstb
