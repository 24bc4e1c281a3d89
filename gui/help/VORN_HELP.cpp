/*
 * Drives and paints the help strip from three values that a 10 ms timer advances by elapsed clock
 * time. previous_fade runs the cross-fade between the old and new text, text_alpha fades the text
 * as a whole, and icon_phase runs the "?" pulse. set_help picks the text and starts the
 * cross-fade, and set_help_mode restarts the pulse and starts or stops the timer. A tick repaints
 * only while some value is still changing.
 */
#include "gui/help/VORN_HELP.h"

#include "gui/gl/DrawMath.h"
#include "gui/platform/UiClock.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rates per second.
constexpr float kCrossFade = 4.9f;   // about 0.2 s
constexpr float kIconPulse = 0.65f;  // about 1.5 s
constexpr float kTextFade = 2.0f;    // 0.5 s
// The icon stays white up to this phase: a little longer while help is on.
constexpr float kWhiteWhileOn = 0.15f;
constexpr float kWhiteWhileOff = 0.035f;
constexpr float kRingThickness = 0.17321429f;

constexpr juce::uint32 kIconGrey = 0xff949494;
constexpr juce::uint32 kEdge = 0xff555555;
}

VORN_HELP::VORN_HELP() { startTimer(kTickMs); }

VORN_HELP::~VORN_HELP() { stopTimer(); }

void VORN_HELP::set_help(const juce::String& new_text, int id)
{
    // After a withdrawal, forgetting the current id lets the same id show again, cross-fading from
    // the text it had.
    if (id != -1 && last_id == -1)
        current_id = -1;
    if (id == -1)
    {
        // Withdrawing keeps the text and the id. text_alpha then falls, so the text fades out
        // instead of vanishing.
        shown = false;
    }
    else if (id != current_id)
    {
        current_id = id;
        previous_text = text;
        text = new_text;
        previous_fade = 1.0f;
        shown = true;
    }
    last_id = id;
}

void VORN_HELP::set_help_mode(bool on)
{
    help_mode = on;
    icon_phase = 0.0f;
    tick_time = UiClock::now();
    if (on)
        startTimer(kTickMs);
    else
        stopTimer();
}

void VORN_HELP::mouseDown(const juce::MouseEvent&)
{
    if (compact)
        texts_enabled = ! texts_enabled;
}

// The first tick after construction counts the whole clock as elapsed, so
// the icon is first seen when help is switched.
void VORN_HELP::timerCallback()
{
    const uint32_t now = UiClock::now();
    // Unsigned subtraction gives the right interval even when the millisecond clock wraps.
    const float dt = (float) (now - tick_time) * 0.001f;
    tick_time = now;
    if (previous_fade > 0.0f)
    {
        previous_fade = clamp01(previous_fade - kCrossFade * dt);
        repaint();
    }
    if (icon_phase < 1.0f)
    {
        icon_phase = std::min(1.0f, icon_phase + kIconPulse * dt);
        repaint();
    }
    // The text fades in only while help is shown and the compact strip's texts are on. Otherwise
    // it fades out at the same rate.
    if (shown && texts_enabled)
    {
        if (text_alpha < 1.0f)
        {
            text_alpha = clamp01(text_alpha + kTextFade * dt);
            repaint();
        }
    }
    else if (text_alpha > 0.0f)
    {
        text_alpha = clamp01(text_alpha - kTextFade * dt);
        repaint();
    }
}

void VORN_HELP::paint(juce::Graphics& g)
{
    if (getWidth() < 1 || getHeight() < 1)
        return;
    g.fillAll(juce::Colours::black);
    if (! compact)
        paint_icon(g);
    paint_texts(g);
}

void VORN_HELP::paint_icon(juce::Graphics& g)
{
    const auto h = (float) getHeight();
    const int whole = getHeight();
    const float p = icon_phase;
    // The icon is plain white at the start of each pulse, then turns grey and fades as the phase
    // grows.
    const bool white = p <= (help_mode ? kWhiteWhileOn : kWhiteWhileOff);

    g.setColour(white ? juce::Colours::white
                      : juce::Colour(kIconGrey).withMultipliedBrightness(p).withAlpha(1.0f - p));
    g.setFont(juce::Font(juce::Font::getDefaultSerifFontName(), h, juce::Font::plain).withTypefaceStyle("Regular"));
    g.drawText("?", juce::Rectangle<int>((int) (0.12f * h), 0, whole, whole), juce::Justification::centred, true);

    const auto x0 = (float) (int) (0.1f * h);
    const auto side = (float) whole;
    // The first ring widens from half to 0.8 of its base radius: at phase 0.5 and height 40 it is
    // 0.65 × 40 × 0.26, about 6.8 pixels.
    const float r1 = (0.3f * p + 0.5f) * h * 0.26f;
    g.setColour(white ? juce::Colours::white : juce::Colour(kIconGrey).withAlpha(1.0f - std::sqrt(p)));
    g.drawEllipse(x0 - r1, -r1, 2 * r1 + side, 2 * r1 + side, kRingThickness * h);

    // The second ring's strength rises as 3p² until it reaches 1, near p 0.58, then drops sharply.
    // At p 0.7, q is 1.47, which gives (1.5 − 0.735)^8, about 0.12.
    float q = 3.0f * p * p;
    if (q > 1.0f)
        q = std::pow(clamp01(1.5f - 0.5f * q), 8.0f);
    const float r2 = (1.6f * p + 0.1f) * h * 0.25f;
    g.setColour(juce::Colour(kIconGrey).withAlpha(clamp01(0.5f * q)));
    g.drawEllipse(x0 - r2, -r2, 2 * r2 + side, 2 * r2 + side, kRingThickness * h * (1.0f - 0.99f * p));

    g.setColour(juce::Colour(kEdge));
    g.fillRect(0, 0, 1, whole);
}

void VORN_HELP::paint_texts(juce::Graphics& g)
{
    const auto h = (float) getHeight();
    g.setFont(juce::Font("Arial", (compact ? 0.31f : 0.34f) * h, juce::Font::plain).withTypefaceStyle("Regular"));
    auto draw = [&](const juce::String& t, float alpha) {
        g.setColour(juce::Colours::white.withAlpha(clamp01(alpha)));
        g.drawFittedText(t, getLocalBounds(), juce::Justification::centred, 2, 0.0f);
    };
    // The new text's weight rises as the old one's falls, and both are scaled by text_alpha.
    if (previous_fade > 0.0f)
    {
        draw(text, (1.0f - previous_fade) * text_alpha);
        draw(previous_text, text_alpha * previous_fade);
    }
    else
    {
        draw(text, text_alpha);
    }
}
