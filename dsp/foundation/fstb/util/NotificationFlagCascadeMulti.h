// A cascading flag with any number of downstream observers.
#pragma once

#include "fstb/util/NotificationFlagCascadeMixin.h"
#include "fstb/util/ObservableMultiMixin.h"

namespace fstb
{
namespace util
{

class NotificationFlagCascadeMulti : public NotificationFlagCascadeMixin, public virtual ObservableMultiMixin
{
public:
    NotificationFlagCascadeMulti() = default;
    NotificationFlagCascadeMulti(const NotificationFlagCascadeMulti&) = default;
    NotificationFlagCascadeMulti(NotificationFlagCascadeMulti&&) = default;
    NotificationFlagCascadeMulti& operator=(const NotificationFlagCascadeMulti&) = default;

    // A defaulted move would move the shared virtual base once per path to
    // it; copying it is the same thing done safely.
    NotificationFlagCascadeMulti& operator=(NotificationFlagCascadeMulti&& other)
    {
        return *this = static_cast<const NotificationFlagCascadeMulti&>(other);
    }
};

} // namespace util
} // namespace fstb
