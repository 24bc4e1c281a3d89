#include "gui/platform/XErrorShield.h"

#include "XErrorRecorder.h"

#include <gtest/gtest.h>

// The shield's life in one process, in order: the handler it forwards to and
// the one it must not take out are process-wide.
TEST(XErrorShield, SwallowsJucesErrorsForwardsOthersAndLetsGoOnlyWhenOnTop)
{
    {
        XErrorRecorder host;   // installed first, as a DAW's
        ASSERT_TRUE(host.available()) << "no X display";
        XErrorShield::attach();
        EXPECT_FALSE(host.installed()) << "the shield is not the process's handler";

        host.fail_own_request();
        EXPECT_EQ(host.errors().size(), 1u) << "an error of another connection was not passed on";
        host.fail_juce_request();
        EXPECT_EQ(host.errors().size(), 1u) << "an error of JUCE's connection was passed on";

        XErrorShield::deleteInstance();
        EXPECT_TRUE(host.installed()) << "the handler found was not put back";
        host.fail_juce_request();
        EXPECT_EQ(host.errors().size(), 2u) << "JUCE's errors are still swallowed after the shield went";
    }
    XErrorShield::attach();
    XErrorRecorder later;   // a host's handler installed after the shield
    XErrorShield::deleteInstance();
    EXPECT_TRUE(later.installed()) << "the shield took out a handler installed after it";
}
