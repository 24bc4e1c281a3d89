/*
 * Checks the fakes for the editor's clock and input: while one lives, UiClock and InputState
 * answer from it, and once it is destroyed they go back to real time and real input.
 */
#include "gui/platform/InputState.h"
#include "gui/platform/UiClock.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"

#include <gtest/gtest.h>

TEST(UiSeams, FakeClockHoldsAndStepsTheEditorsTimeUntilReleased)
{
    {
        FakeClock clock(5000);
        EXPECT_EQ(UiClock::now(), 5000u);
        clock.advance(16);
        EXPECT_EQ(UiClock::now(), 5016u);
    }
    const uint32_t real = juce::Time::getMillisecondCounter();
    // Within a second of the real millisecond counter, which shows the fake clock let go.
    EXPECT_NEAR((double) UiClock::now(), (double) real, 1000.0);
}

TEST(UiSeams, FakeInputAnswersForModifiersKeysAndPointerUntilReleased)
{
    {
        FakeInput input;
        input.hold(juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
        input.key(juce::KeyPress::escapeKey, true);
        input.point_at({ 12.0f, 34.0f });
        EXPECT_TRUE(InputState::modifiers().isShiftDown());
        EXPECT_TRUE(InputState::is_key_down(juce::KeyPress::escapeKey));
        EXPECT_EQ(InputState::pointer(), juce::Point<float>(12.0f, 34.0f));
        input.key(juce::KeyPress::escapeKey, false);
        EXPECT_FALSE(InputState::is_key_down(juce::KeyPress::escapeKey));
    }
    // The held shift ends with the fake input's scope.
    EXPECT_FALSE(InputState::modifiers().isShiftDown());
}
