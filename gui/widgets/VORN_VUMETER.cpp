/*
 * Draws a two-channel level meter, left bar above right, from peaks the owner pushes with
 * set_peaks. Each tick, advance moves detail, level, clip warning and hold value by the elapsed
 * time. The meter repaints only when one of those seven numbers changed. Hovering or pinning
 * raises detail, which brightens the bars and fades in the hold texts. On meters at least three
 * times wider than high it also fades in a dB scale. A click posts the input or output message,
 * according to kind.
 */
#include "gui/widgets/VORN_VUMETER.h"

#include "gui/gl/DrawMath.h"
#include "gui/platform/UiClock.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMeterDefaultWidth = 600;
constexpr int kMeterDefaultHeight = 400;
// Rates per second.
constexpr float kDetailRate = 1.8f;    // texts fade in or out in 0.56 s
constexpr float kClipFade = 0.5f;      // a full warning fades in 2 s
constexpr float kFall = 0.66f;         // full scale falls in about 1.5 s
constexpr float kHoldFall = 0.8f;      // per channel pass; both passes: a hold of 0.625 s
constexpr float kClipLevel = 0.99f;
constexpr float kZeroLevelDb = -200.0f;
constexpr float kInfDb = -60.0f;

constexpr juce::uint32 kBarQuiet = 0x26e0e0e0;
constexpr juce::uint32 kBarDetailed = 0x73e0e0e0;
constexpr juce::uint32 kBarClip = 0xccff0000;
constexpr juce::uint32 kTextHidden = 0x00e0e0e0;
constexpr juce::uint32 kMeterOutline = 0xff303030;

juce::Font italic_sans(float height)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), juce::jlimit(0.1f, 10000.0f, height),
                      juce::Font::italic);
}
}

VORN_VUMETER::VORN_VUMETER(int kind_) : kind(kind_), tick_time(UiClock::now())
{
    setSize(kMeterDefaultWidth, kMeterDefaultHeight);
    setOpaque(true);
    startTimer(kTickMs);
}

VORN_VUMETER::~VORN_VUMETER() { stopTimer(); }

void VORN_VUMETER::set_peaks(float l, float r)
{
    left.peak = clamp01(l);
    right.peak = clamp01(r);
}

juce::String VORN_VUMETER::hold_text(float hold_db)
{
    // Holds at or below -60 dB read "-inf."; any other hold prints with one decimal, so -6.02
    // shows as "-6.0 dB".
    return hold_db <= kInfDb ? juce::String("-inf.") : juce::String(hold_db, 1) + " dB";
}

void VORN_VUMETER::mouseEnter(const juce::MouseEvent&) { hover = true; }
void VORN_VUMETER::mouseExit(const juce::MouseEvent&) { hover = false; }

void VORN_VUMETER::mouseDown(const juce::MouseEvent&)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(kind == Input ? kInputClicked : kOutputClicked);
}

// A meter that shows nothing new is not painted again: at rest in silence
// the editor repaints neither meter.
void VORN_VUMETER::timerCallback()
{
    const uint32_t now = UiClock::now();
    const float dt = (float) (now - tick_time) * 0.001f;
    tick_time = now;
    if (advance(dt))
        repaint();
}

bool VORN_VUMETER::advance(float dt)
{
    const std::array<float, 7> before = shown();
    detail = clamp01(detail + ((hover || pinned) ? kDetailRate : -kDetailRate) * dt);
    step(left, dt);
    step(right, dt);
    return shown() != before;
}

std::array<float, 7> VORN_VUMETER::shown() const
{
    return { left.level, left.clip, left.hold, right.level, right.clip, right.hold, detail };
}

// One channel's pass. The hold timer is shared: the right pass starts from
// where the left one left it, so a new maximum on either channel prolongs
// both holds.
void VORN_VUMETER::step(Channel& c, float dt)
{
    c.clip = clamp01(c.clip - kClipFade * dt);
    // The bar jumps straight up to a higher peak and otherwise falls at a fixed rate. A bar above
    // 0.99 relights the clip warning fully.
    c.level = clamp01(c.level < c.peak ? c.peak : c.level - kFall * dt);
    if (c.level > kClipLevel)
        c.clip = 1.0f;
    // Silence maps to -200 dB, so any sound beats a cleared hold. A level of 0.5 gives about -6.02
    // dB.
    const float level_db = c.level > 0.0f ? 20.0f * std::log10(c.level) : kZeroLevelDb;
    float t = hold_timer;
    if (level_db > c.hold)
    {
        c.hold = level_db;
        hold_timer = 1.0f;
        t = 1.0f;
    }
    // Both channel passes subtract from the shared timer on each tick. Starting from 1, it
    // therefore runs out after 1 / (2 × 0.8) = 0.625 s without a new maximum, and the hold then
    // drops to the current level.
    t = clamp01(t - kHoldFall * dt);
    hold_timer = t;
    if (t <= 0.0f)
    {
        c.hold = level_db;
        hold_timer = 0.0f;
    }
}

juce::Colour VORN_VUMETER::bar_colour(const Channel& c) const
{
    juce::Colour colour = juce::Colour(kBarQuiet).interpolatedWith(juce::Colour(kBarDetailed), detail);
    if (c.clip > 0.0f)
        colour = colour.interpolatedWith(juce::Colour(kBarClip), c.clip);
    return colour;
}

void VORN_VUMETER::paint(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (getWidth() < 1 || getHeight() < 1)
        return;
    g.fillAll(juce::Colours::black);
    // The bars are inset 0.7 pixels. Each channel gets half the height, and its level scales the
    // bar's width.
    const float bar_width = std::max(w - 1.4f, 0.0f);
    const float bar_height = std::max(0.5f * h - 1.4f, 0.0f);
    g.setColour(bar_colour(left));
    g.fillRect(0.7f, 0.7f, left.level * bar_width, bar_height);
    g.setColour(bar_colour(right));
    g.fillRect(0.7f, 0.5f * h + 0.7f, right.level * bar_width, bar_height);

    if (detail > 0.0f)
    {
        paint_texts(g);
        if (w / h >= 3.0f)
            paint_scale(g);
    }
    g.setColour(juce::Colour(kMeterOutline));
    // The rectangle starts off the top and left edges, so only its right and bottom edges land
    // inside the meter.
    g.drawRect(juce::Rectangle<float>(-2.0f, -1.0f, w + 2.0f, h + 1.0f), 1.0f);
}

void VORN_VUMETER::paint_texts(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(kTextHidden).interpolatedWith(juce::Colours::white, detail));
    g.setFont(italic_sans(0.33f * (float) h));
    const juce::Rectangle<int> area(0, 2, w - 6, h - 4);
    g.drawFittedText(hold_text(left.hold), area, juce::Justification::topRight, 1, 0.5f);
    g.drawFittedText(hold_text(right.hold), area, juce::Justification::bottomRight, 1, 0.5f);
}

// A mark at the last column of every 3 dB step below full scale, labelled
// down to -24 dB where there is room.
void VORN_VUMETER::paint_scale(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Gives the whole dB below full scale at column x. At width 600, column 424 gives 3 and column
    // 425 gives 2.
    auto level = [w](float x) { return (int) std::floor(-20.0f * std::log10(x / w)); };
    const float label_height = 0.31f * h;
    g.setFont(italic_sans(0.75f * label_height));
    float line_mark = 0.0f;
    float label_mark = 0.0f;
    for (float x = 1.0f; x < w + 1.0f; x += 1.0f)
    {
        const int k = level(x);
        // Keeps only the rightmost column of each step that is a multiple of 3 dB; at width 600,
        // column 424 marks 3 dB.
        if (k == level(x + 1.0f) || k % 3 != 0)
            continue;
        g.setColour(juce::Colours::white.withAlpha(0.9f * detail));
        // Lines lag one mark behind: each mark found draws its line at the previous mark's column,
        // starting from column 0.
        g.drawLine(line_mark, 0.0f, line_mark, h, 0.3f);
        line_mark = x;
        // The label names the previous mark's step, k + 3 dB, and is placed at that mark. Limiting
        // k to 22 keeps labels down to -24 dB, and skipping 15 and 18 leaves out -18 and -21 dB.
        if (k <= 22 && k != 15 && k != 18)
        {
            g.setColour(juce::Colours::white.withAlpha(0.7f * detail));
            g.drawFittedText("-" + juce::String(k + 3) + "dB", (int) label_mark + 2, 0, (int) (1.24f * h),
                             (int) label_height, juce::Justification::centredLeft, 1, 0.5f);
        }
        label_mark = x;
    }
}
