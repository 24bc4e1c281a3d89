// A DAW's X error handler (GDK's) ends the DAW on any error that reaches it.
// The plug-in's own X connection meets errors the DAW never asked for: here
// the DAW destroys the window holding the plug-in's view while the plug-in
// still asks about it, then closes the editor and unloads the plug-in.
#include "EditorSession.h"
#include "MessagePump.h"
#include "XErrorRecorder.h"

#include <gtest/gtest.h>

namespace
{
// The editor asks about its window ten times a second; its OpenGL view
// draws into it too. Long enough for many such requests, even on a busy
// machine.
constexpr int kAskingMs = 2000;
// The X protocol's error for a window that does not exist.
constexpr int kBadWindow = 3;

std::string describe_foreign(const std::vector<XErrorRecorder::Error>& errors)
{
    std::string text;
    for (const auto& error : errors)
        if (! error.from_host)
            text += "error " + std::to_string(error.error_code) + " of request " + std::to_string(error.request_code)
                    + "; ";
    return text;
}
}

TEST(XErrors, ThoseOfThePlugInsConnectionNeverReachTheHostsHandler)
{
    // Installed before the plug-in loads, as a DAW's is; the test program's
    // JUCE is no stand-alone application and installs none of its own.
    XErrorRecorder recorder;
    ASSERT_TRUE(recorder.available()) << "no X display";
    ASSERT_TRUE(recorder.installed());
    juce::String problem;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, problem);
    ASSERT_NE(session, nullptr) << problem;

    // The host's own errors still reach its handler while the plug-in runs.
    const size_t before_own = recorder.errors().size();
    recorder.fail_own_request();
    const auto after_own = recorder.errors();
    ASSERT_EQ(after_own.size(), before_own + 1) << "the host's handler missed an error of the host's own connection";
    EXPECT_TRUE(after_own.back().from_host);
    EXPECT_EQ(after_own.back().error_code, kBadWindow);

    recorder.destroy_window(session->window());
    pump_for(kAskingMs);
    // Closing the editor asks about windows that are gone; unloading the
    // plug-in closes its connection, which delivers every pending error.
    session.reset();

    const auto errors = recorder.errors();
    EXPECT_EQ(describe_foreign(errors), "") << "errors of the plug-in's connection reached the host's handler";
    EXPECT_TRUE(recorder.installed()) << "the host's handler was not put back when the plug-in's last instance went";
    recorder.fail_own_request();
    EXPECT_EQ(recorder.errors().size(), errors.size() + 1) << "the host's handler missed an error after the plug-in went";
}
