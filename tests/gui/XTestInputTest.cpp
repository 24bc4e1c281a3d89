/*
 * Sends keys through XTest on a live X display and waits up to 2000 ms of pumped messages until
 * the focused window's key listener has both of them.
 */
#include "XTestInput.h"

#include "MessagePump.h"
#include "support/gui/DesktopWindow.h"

#include <gtest/gtest.h>
#include <X11/keysym.h>

#include <vector>

namespace
{
struct KeyRecorder : juce::KeyListener
{
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override
    {
        // Lower-casing the key code lets the check compare against 'o' and 'k' whatever case the
        // code arrives in.
        keys.push_back(juce::CharacterFunctions::toLowerCase((juce::juce_wchar) key.getKeyCode()));
        return true;
    }
    std::vector<juce::juce_wchar> keys;
};
}

TEST(XTestInputOnScreen, KeysReachTheFocusedWindow)
{
    XTestInput input;
    ASSERT_TRUE(input.available());
    juce::Component content;
    DesktopWindow window(content, 200, 30);
    KeyRecorder recorder;
    window.addKeyListener(&recorder);
    ASSERT_TRUE(window.wait_until_shown());

    input.type_key(XK_o);
    input.type_key(XK_k);
    EXPECT_TRUE(pump_until([&] { return recorder.keys.size() == 2; }, 2000));
    EXPECT_EQ(recorder.keys, (std::vector<juce::juce_wchar>{ 'o', 'k' }));
    window.removeKeyListener(&recorder);
}
