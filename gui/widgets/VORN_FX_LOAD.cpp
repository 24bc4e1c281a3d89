/*
 * Draws a round plus button that fades in after creation and reports hover and clicks to its
 * parent as command messages. One timer drives three animations from elapsed time: the appearance
 * rising to 1, the glow rising while hovered and falling afterwards, and a bobbing phase while
 * hovered. The timer stops once the appearance completes, and again once the glow has died out.
 * mouseEnter restarts it. Clicks count only while armed.
 */
#include "gui/widgets/VORN_FX_LOAD.h"

#include "gui/platform/UiClock.h"

#include <cmath>

namespace
{
constexpr int kFxLoadDefaultWidth = 600;
constexpr int kFxLoadDefaultHeight = 400;
constexpr float kArmedCentreX = 0.73f;
constexpr float kFxLoadHitRadius = 0.375f;
// Rates per second.
constexpr float kAppear = 1.15f;
constexpr float kGlowUp = 9.4f;     // about 0.11 s
constexpr float kGlowDown = 1.4f;   // about 0.7 s
constexpr float kBob = 0.9f;

juce::Path plus_glyph()
{
    // A plus 40 units across with arms 6 units thick, centred on (0, -1).
    juce::Path path;
    path.startNewSubPath(3, -21);
    for (auto [x, y] : { std::pair{ 3, -4 }, { 20, -4 }, { 20, 2 }, { 3, 2 }, { 3, 19 }, { -3, 19 }, { -3, 2 },
                         { -20, 2 }, { -20, -4 }, { -3, -4 }, { -3, -21 } })
        path.lineTo((float) x, (float) y);
    path.closeSubPath();
    path.setUsingNonZeroWinding(true);
    return path;
}
}

// The two constructor arguments are unused. With appearance starting at -0.2, drawing begins about
// 0.17 s after construction.
VORN_FX_LOAD::VORN_FX_LOAD(int, int) : tick_time(UiClock::now()), glyph(plus_glyph())
{
    setSize(kFxLoadDefaultWidth, kFxLoadDefaultHeight);
    setOpaque(false);
    startTimer(kTickMs);
}

VORN_FX_LOAD::~VORN_FX_LOAD() { stopTimer(); }

juce::Point<float> VORN_FX_LOAD::centre() const
{
    // At 600 by 400, an armed button centres its hit circle on (438, 200) with radius 150; an
    // unarmed one centres it on (300, 200).
    return { (armed ? kArmedCentreX : 0.5f) * (float) getWidth(), 0.5f * (float) getHeight() };
}

float VORN_FX_LOAD::radius() const { return kFxLoadHitRadius * (float) getHeight(); }

bool VORN_FX_LOAD::hitTest(int x, int y)
{
    return centre().getDistanceFrom({ (float) x, (float) y }) < radius();
}

void VORN_FX_LOAD::mouseEnter(const juce::MouseEvent&)
{
    hover = true;
    bob_phase = 0.0f;
    bob_angle = 0.0f;
    // Resetting the stamp keeps the first tick after a stopped timer from treating the whole idle
    // gap as one step.
    tick_time = UiClock::now();
    startTimer(kTickMs);
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(kEntered);
}

void VORN_FX_LOAD::mouseExit(const juce::MouseEvent&) { hover = false; }

void VORN_FX_LOAD::mouseDown(const juce::MouseEvent&)
{
    if (! armed)
        return;
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(kClicked);
}

// A hidden or disabled button stands still, so it shows no jump when it
// comes back.
void VORN_FX_LOAD::timerCallback()
{
    const uint32_t now = UiClock::now();
    if (! isEnabled() || ! isVisible())
    {
        tick_time = now;
        return;
    }
    const float dt = (float) (now - tick_time) * 0.001f;
    tick_time = now;
    if (appearance < 1.0f)
    {
        appearance += kAppear * dt;
        if (appearance >= 1.0f)
        {
            appearance = 1.0f;
            stopTimer();
        }
        repaint();
    }
    if (hover)
    {
        if (glow < 1.0f)
            glow = std::min(1.0f, glow + kGlowUp * dt);
    }
    else
    {
        // When the button is not hovered and is already dark, nothing below would change, so the
        // tick ends without a repaint.
        if (glow <= 0.0f)
            return;
        glow -= kGlowDown * dt;
        if (glow <= 0.0f)
        {
            glow = 0.0f;
            stopTimer();
        }
    }
    bob_phase += kBob * dt;
    if (bob_phase > 1.0f)
        bob_phase -= 1.0f;
    // The power bends the phase, so the swing does not move evenly through the cycle. At 0.9 per
    // second the phase wraps about every 1.1 s.
    bob_angle = std::pow(bob_phase, 0.88f) * juce::MathConstants<float>::twoPi;
    repaint();
}

void VORN_FX_LOAD::paint(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (getWidth() < 1 || getHeight() < 1 || appearance <= 0.0f)
        return;
    // At width 600, s is 200 and the circle is 160 pixels across, starting at x 358. Its centre
    // then matches the armed hit centre of 438, and the bob moves it by at most 8 pixels
    // vertically.
    const float s = w / 3.0f;
    const float diameter = 0.8f * s;
    const float bob = hover ? s * std::sin(bob_angle) : 0.0f;
    const float x = kArmedCentreX * w - 0.4f * s;
    const float y = 0.5f * h - 0.4f * s + 0.04f * bob;
    const float m = 0.45f + 0.55f * glow;

    g.setColour(juce::Colours::darkgrey.interpolatedWith(juce::Colours::lightgrey, m));
    g.fillEllipse(x, y, diameter, diameter);
    g.setColour(juce::Colours::lightgrey.withAlpha(m));
    g.drawEllipse(x, y, diameter, diameter, 0.3f);

    // The 40-unit plus is scaled as if the circle were 60 units across, so it spans about two
    // thirds of the diameter. It is moved to the circle's centre.
    const auto place = juce::AffineTransform::scale(diameter / 60.0f).translated(x + 0.4f * s, y + 0.4f * s);
    g.setColour(juce::Colour(0x80000000));
    g.fillPath(glyph, place);
    g.strokePath(glyph, juce::PathStrokeType(0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                 place);
}
