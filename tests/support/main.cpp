// Test entry point: JUCE initialised once, and the whole run pointed at a
// temporary user folder, empty at the start of every test, so that nothing
// touches the real home.
#include "support/UserFolderPerTest.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TempUserFolder user_folder;
    UserFolderPerTest::install(user_folder);
    juce::ScopedJuceInitialiser_GUI juce_init;
    return RUN_ALL_TESTS();
}
