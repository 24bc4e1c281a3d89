// Entry point of the tests that open windows: as the unit tests' one, with
// the window-manager atoms created before JUCE meets the test display.
#include "GlDrivers.h"
#include "WindowManagerAtoms.h"
#include "support/gui/GlDriversPerTest.h"
#include "support/UserFolderPerTest.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    create_window_manager_atoms();
    TempUserFolder user_folder;
    UserFolderPerTest::install(user_folder);
    GlDriversPerTest::install();
    juce::ScopedJuceInitialiser_GUI juce_init;
    const int result = RUN_ALL_TESTS();
    // Our own display closes with JUCE below, and Mesa's driver with it.
    keep_gl_drivers_loaded();
    return result;
}
