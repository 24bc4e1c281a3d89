// A DAW hands every plug-in view one run loop of its own (Ardour does, and so
// does JUCE's VST3 hosting that these tests use). All instances of the
// plug-in in one module share one handler, which the loop services for every
// descriptor of the plug-in: deleting one instance must leave the others'
// editors attached to the loop and drawing.
#include "EditorSession.h"
#include "EditorSessionSteps.h"
#include "MessagePump.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
std::unique_ptr<EditorSession> open_session()
{
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    EXPECT_NE(session, nullptr) << error;
    return session;
}

// The descriptors the host's message loop watches: its own and those the
// plug-in registered with the run loop.
std::vector<int> watched_descriptors()
{
    auto fds = juce::LinuxEventLoopInternal::getRegisteredFds();
    std::sort(fds.begin(), fds.end());
    return fds;
}

// The editor has drawn again: its preset bar and, below the bar's 54 rows,
// a front panel that is mostly no longer black.
bool shows_editor(const juce::Image& image)
{
    const juce::Rectangle<int> panel = image.getBounds().withTrimmedTop(54);
    return editor_steps::shows_preset_bar(image) && PixelProbe::share_near(image, panel, juce::Colours::black, 4) < 0.5f;
}

std::string missing(const std::vector<int>& before, const std::vector<int>& after)
{
    std::string text;
    for (int fd : before)
        if (! std::binary_search(after.begin(), after.end(), fd))
            text += std::to_string(fd) + " ";
    return text;
}
}

TEST(EditorModeTwoInstances, DeletingOneLeavesTheOthersEditorAttachedAndDrawing)
{
    auto deleted = open_session();
    ASSERT_NE(deleted, nullptr);
    auto kept = open_session();
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(pump_until([&] { return editor_steps::shows_preset_bar(kept->grab()); }, kScreenWaitMs));
    const auto before = watched_descriptors();

    deleted.reset();
    EXPECT_EQ(missing(before, watched_descriptors()), "") << "descriptors no longer watched after one instance went";

    // Shown again after a hide, the window holds nothing until the editor
    // paints it and its front panel draws, which takes the plug-in's X
    // events and timers.
    kept->set_window_mapped(false);
    pump_for(100);
    kept->set_window_mapped(true);
    juce::Image shown;
    EXPECT_TRUE(pump_until([&] { return shows_editor(shown = kept->grab()); }, kScreenWaitMs));
    save_png(shown, "editor_mode_other_instance_deleted");
}
