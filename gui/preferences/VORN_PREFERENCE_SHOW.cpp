/*
 * Draws the gear toggle and turns it while the mouse is over it. mouseEnter starts a timer whose
 * ticks add the elapsed milliseconds to `angle` at 2.5 units of pi/10 per second, and mouseExit
 * stops it. A click flips `state`, clears the hover and posts the on or off command to the parent.
 * paint draws the gear at `angle` times pi/10 over the shared toggle background.
 */
#include "gui/preferences/VORN_PREFERENCE_SHOW.h"

#include "gui/platform/UiClock.h"
#include "gui/preferences/GearGlyph.h"
#include "gui/widgets/ToggleLook.h"

namespace
{
constexpr int kPreferenceDefaultWidth = 600;
constexpr int kPreferenceDefaultHeight = 400;
constexpr float kTurnPerSecond = 2.5f;   // pi / 4 radians
constexpr float kAngleUnit = 0.31415927f;
}

VORN_PREFERENCE_SHOW::VORN_PREFERENCE_SHOW() : tick_time(UiClock::now())
{
    setSize(kPreferenceDefaultWidth, kPreferenceDefaultHeight);
    setOpaque(true);
}

VORN_PREFERENCE_SHOW::~VORN_PREFERENCE_SHOW() { stopTimer(); }

void VORN_PREFERENCE_SHOW::mouseEnter(const juce::MouseEvent&)
{
    hover = true;
    repaint();
    startTimer(kTickMs);
}

void VORN_PREFERENCE_SHOW::mouseExit(const juce::MouseEvent&)
{
    hover = false;
    repaint();
    stopTimer();
}

void VORN_PREFERENCE_SHOW::mouseDown(const juce::MouseEvent&)
{
    state = ! state;
    hover = false;
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(state ? kPanelOn : kPanelOff);
    repaint();
}

// The first tick after a pause adds the whole pause.
void VORN_PREFERENCE_SHOW::timerCallback()
{
    const uint32_t now = UiClock::now();
    // Unsigned subtraction keeps the elapsed time right even across a wrap of the clock; e.g. a 40
    // ms tick adds 2.5 * 40 * 0.001 = 0.1 unit, pi/100 radians.
    angle += kTurnPerSecond * (float) (now - tick_time) * 0.001f;
    tick_time = now;
    repaint();
}

void VORN_PREFERENCE_SHOW::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    ToggleLook::paint_background(g, w, h);
    const auto wf = (float) w;
    GearGlyph::draw(g, { 0.5f * wf, 0.5f * (float) h }, 0.3f * wf, 0.33f * wf, angle * kAngleUnit,
                    ToggleLook::glyph_colour(state, hover));
}
