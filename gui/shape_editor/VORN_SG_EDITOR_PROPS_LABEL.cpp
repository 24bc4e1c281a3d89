/*
 * Shows one caption that fades out. set_caption restarts the opacity at kNewCaptionAlpha, and the
 * timer lowers it by the time elapsed between ticks. paint draws the text at that opacity, capped
 * at 1, over a translucent red ground with a vertical hatch and a black frame. The timer runs for
 * the label's whole life, but once the opacity falls to zero or below the label stops repainting.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS_LABEL.h"

#include "gui/gl/DrawMath.h"
#include "gui/platform/UiClock.h"
#include "gui/widgets/Latin1.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Colour kGround = juce::Colours::red.withAlpha((juce::uint8) 0x26);
const juce::Colour kHatch = juce::Colours::red.withAlpha((juce::uint8) 0x0F);
constexpr float kKerning = 0.004f;
}

VORN_SG_EDITOR_PROPS_LABEL::VORN_SG_EDITOR_PROPS_LABEL() : Label_Last_Ms(UiClock::now())
{
    setSize(600, 400);
    startTimer(kTickMs);
}

VORN_SG_EDITOR_PROPS_LABEL::~VORN_SG_EDITOR_PROPS_LABEL() { stopTimer(); }

void VORN_SG_EDITOR_PROPS_LABEL::set_caption(const char* text)
{
    Label_Text = Latin1::to_string(text);
    Label_Alpha = kNewCaptionAlpha;
}

void VORN_SG_EDITOR_PROPS_LABEL::timerCallback()
{
    const uint32_t now = UiClock::now();
    // While hidden or disabled the clock only keeps up, so that the fade
    // goes on from where it stood once the label is shown again.
    if (! isEnabled() || ! isVisible())
    {
        Label_Last_Ms = now;
        return;
    }
    // Unsigned subtraction of the two clock stamps still gives the right gap when the clock wraps;
    // the factor turns the gap into seconds.
    const float dt = (float) (now - Label_Last_Ms) * 0.001f;
    Label_Last_Ms = now;
    if (Label_Alpha > 0.0f)
    {
        Label_Alpha -= kFadePerSecond * dt;
        repaint();
    }
}

void VORN_SG_EDITOR_PROPS_LABEL::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    g.fillAll(kGround);
    g.setColour(juce::Colours::black);
    g.drawRect(juce::Rectangle<float>(1.0f, 1.0f, (float) w - 2.0f, (float) h - 2.0f), 2.0f);
    if (Label_Alpha > 0.0f)
    {
        g.setColour(juce::Colours::white.withAlpha((juce::uint8) round_int(255.0f * std::min(Label_Alpha, 1.0f))));
        // Text height follows the label's height: a 400-pixel-high label draws text 172 pixels
        // high.
        g.setFont(juce::Font("Tahoma", (float) round_int(0.43f * (float) h), juce::Font::plain).withExtraKerningFactor(kKerning));
        g.drawText(Label_Text, 0, 0, w, h, juce::Justification::centred, true);
    }
    // The hatch is 1-pixel columns every 2 pixels, running from y = 2 down to h - 4. It is skipped
    // for labels 6 pixels high or less.
    if (h - 4 > 2)
    {
        g.setColour(kHatch);
        for (int x = 0; x < w; x += 2)
            g.fillRect(x, 2, 1, h - 6);
    }
    g.setColour(juce::Colours::black);
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, (float) w, (float) h), 2.0f);
}
