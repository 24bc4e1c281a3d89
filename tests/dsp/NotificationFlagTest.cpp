/*
 * Tests the fstb observer classes. NotificationFlagCascadeMulti accepts many observers,
 * NotificationFlagCascadeSingle holds only the last one, and NotificationFlag records that an
 * update arrived until it is reset. CountingObserver counts do_update calls and can append its id
 * to a shared vector to record the order of notifications. The cascade test chains a multi flag
 * into a single flag and a plain flag, showing that set() and upstream notifications travel
 * downward while reset() stays local.
 */
#include "fstb/util/NotificationFlag.h"
#include "fstb/util/NotificationFlagCascadeMulti.h"
#include "fstb/util/NotificationFlagCascadeSingle.h"

#include <gtest/gtest.h>

namespace ondrix_test::notification_flag_test
{
using namespace fstb::util;

namespace
{

class CountingObserver : public ObserverInterface
{
public:
    int _count = 0;
    // Optional; when it is null, notifications are only counted.
    std::vector<int>* _order_ptr = nullptr;
    int _id = 0;

protected:
    void do_update(ObservableInterface&) override
    {
        ++_count;
        if (_order_ptr != nullptr)
        {
            _order_ptr->push_back(_id);
        }
    }
};

} // namespace

TEST(ObservableMultiMixin, NotifiesEachObserverOnceInOrderOfAddition)
{
    NotificationFlagCascadeMulti subject;
    std::vector<int> order;
    CountingObserver a;
    CountingObserver b;
    a._order_ptr = b._order_ptr = &order;
    a._id = 1;
    b._id = 2;
    // b is added twice, and the expected order 2, 1 shows that the duplicate is ignored and b
    // keeps its first position.
    subject.add_observer(b);
    subject.add_observer(a);
    subject.add_observer(b);
    subject.notify_observers();
    EXPECT_EQ(order, (std::vector<int>{ 2, 1 }));

    subject.remove_observer(b);
    subject.notify_observers();
    EXPECT_EQ(a._count, 2);
    EXPECT_EQ(b._count, 1);
    subject.remove_observer(b);  // absent: nothing happens
}

TEST(ObservableSingleMixin, KeepsOnlyTheLastObserver)
{
    NotificationFlagCascadeSingle subject;
    CountingObserver a;
    CountingObserver b;
    subject.add_observer(a);
    // Adding b replaces a, so a is never notified.
    subject.add_observer(b);
    subject.notify_observers();
    EXPECT_EQ(a._count, 0);
    EXPECT_EQ(b._count, 1);
    subject.remove_observer(a);  // not the observer: b stays
    subject.notify_observers();
    EXPECT_EQ(b._count, 2);
    // Removing the current observer leaves none, so the count stays at 2.
    subject.remove_observer(b);
    subject.notify_observers();
    EXPECT_EQ(b._count, 2);
}

TEST(NotificationFlag, RaisedByAnyUpdateAndLoweredOnlyByReset)
{
    NotificationFlagCascadeMulti subject;
    NotificationFlag flag;
    EXPECT_FALSE(flag.get_state());
    subject.add_observer(flag);
    subject.notify_observers();
    EXPECT_TRUE(flag.get_state());
    // Reading the state twice shows that get_state does not clear it.
    EXPECT_TRUE(flag.get_state());
    flag.reset();
    EXPECT_FALSE(flag.get_state());
}

TEST(NotificationFlagCascade, SetTravelsDownTheChainButResetDoesNot)
{
    NotificationFlagCascadeMulti first;
    NotificationFlagCascadeSingle second;
    NotificationFlag plain;
    first.add_observer(second);
    first.add_observer(plain);
    NotificationFlag below_second;
    second.add_observer(below_second);

    first.set();
    EXPECT_TRUE(first.get_state());
    EXPECT_TRUE(second.get_state());
    EXPECT_TRUE(plain.get_state());
    EXPECT_TRUE(below_second.get_state());

    // Resetting first lowers only first; second and plain keep their raised states.
    first.reset();
    EXPECT_FALSE(first.get_state());
    EXPECT_TRUE(second.get_state());
    EXPECT_TRUE(plain.get_state());

    // A notification from upstream raises a cascading flag like set().
    second.reset();
    below_second.reset();
    first.notify_observers();
    EXPECT_TRUE(second.get_state());
    EXPECT_TRUE(below_second.get_state());
}

} // namespace ondrix_test::notification_flag_test
