/*
 * Builds the preferences panel's seven toggles, places them by panel fractions, and turns a dim
 * gear at the lower left while the panel is revealed. A toggle's command comes back through
 * handleCommandMessage: an option index becomes a set-preference record with the toggle's state,
 * and hover-help commands go up to the parent. restart_reveal zeroes `reveal` and starts the
 * timer, whose ticks ease it up to 1 and then stop.
 */
#include "gui/preferences/VORN_SETTINGS.h"

#include "gui/platform/UiClock.h"
#include "gui/preferences/GearGlyph.h"
#include "plugin/Preferences.h"

namespace
{
const char* const kLabels[VORN_SETTINGS::kOptionCount] = {
    "ESC Exits Editor", "Dblclk to Load", "MIDI to Note", "OBS MouseClick", "MIDI Thru", "OpenGL Knob", "OpenGL Anim",
};

// Where each toggle sits, as fractions of the panel: x, y (two rows of up to
// four columns beside the gear).
constexpr float kToggleX[VORN_SETTINGS::kOptionCount] = { 0.1f, 0.1f, 0.325f, 0.325f, 0.55f, 0.55f, 0.775f };
constexpr float kToggleY[VORN_SETTINGS::kOptionCount] = { 0.01f, 0.5f, 0.01f, 0.5f, 0.01f, 0.5f, 0.01f };
constexpr float kToggleWidth = 0.225f;
constexpr float kToggleHeight = 0.5f;

constexpr juce::uint32 kGearGrey = 0xffc0c0c0;
// Dim: the big gear is a backdrop for the toggles' texts.
constexpr float kGearBrightness = 0.35f;
constexpr float kGearTurn = 0.31415927f * 7.0f;
constexpr juce::uint32 kSettingsOutline = 0xff303030;
}

VORN_SETTINGS::VORN_SETTINGS()
{
    for (int i = 0; i < kOptionCount; ++i)
    {
        // The option index is the toggle's first argument, the same range handleCommandMessage
        // treats as an option to read from `options`.
        auto toggle = std::make_unique<VORN_SG_SELECTOR>(i, VORN_SG_SELECTOR::Toggle);
        addAndMakeVisible(*toggle);
        toggle->items.clear();
        toggle->add_selection(kLabels[i], "");
        toggle->hover_help = i;
        options[(size_t) i] = std::move(toggle);
    }
}

VORN_SETTINGS::~VORN_SETTINGS() { stopTimer(); }

void VORN_SETTINGS::read_preferences()
{
    for (int i = 0; i < kOptionCount; ++i)
        options[(size_t) i]->on = Preferences::read(i);
}

void VORN_SETTINGS::restart_reveal()
{
    reveal = 0.0f;
    tick_time = UiClock::now();
    startTimer(kTickMs);
}

void VORN_SETTINGS::handleCommandMessage(int command)
{
    if (command >= 0 && command < kOptionCount)
    {
        // The state is read from the toggle as it stands now, 1 on and 0 off, and sent with the
        // option index.
        const int state = options[(size_t) command]->on ? 1 : 0;
        ___POST(kSetPreferenceCommand, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, command, state, 0, nullptr, nullptr);
    }
    else if (command >= VORN_SG_SELECTOR::kHoverHelpOff
             && command < VORN_SG_SELECTOR::kHoverHelpFirst + kOptionCount)
    {
        // Hover-help commands, from kHoverHelpOff up to one per option, go up to the parent
        // unchanged.
        if (auto* parent = getParentComponent())
            parent->postCommandMessage(command);
    }
}

// Eases towards a little past 1, so the gear settles in about 6.7 s.
void VORN_SETTINGS::timerCallback()
{
    const uint32_t now = UiClock::now();
    const uint32_t elapsed = now - tick_time;
    tick_time = now;
    if (reveal >= 1.0f)
        return;
    // The step per second is (5 - 4.8 r) / 10: 0.5 at rest and still 0.02 at 1, so it never stalls
    // short of 1; a 30 ms tick from 0 adds 0.015.
    reveal += (5.0f - 4.8f * reveal) * (float) elapsed * 0.001f * 0.1f;
    if (reveal >= 1.0f)
    {
        reveal = 1.0f;
        stopTimer();
    }
    repaint();
}

void VORN_SETTINGS::paint(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (getWidth() < 1 || getHeight() < 1)
        return;
    g.fillAll(juce::Colours::black);
    // The gear's centre sits at 0.95 of the height, so its lower part falls outside the panel;
    // sqrt(reveal) turns it fastest at the start, up to 0.7 pi radians in all.
    GearGlyph::draw(g, { 0.21f * h, 0.95f * h }, 0.3f * 2.3f * h, 0.33f * 2.3f * h, std::sqrt(reveal) * kGearTurn,
                    juce::Colour(kGearGrey).withMultipliedBrightness(kGearBrightness));
    g.setColour(juce::Colour(kSettingsOutline));
    // The rectangle starts one pixel outside at the top and left, so only the right and bottom
    // edges of the one-pixel outline show.
    g.drawRect(juce::Rectangle<float>(-1.0f, -1.0f, w + 1.0f, h + 1.0f), 1.0f);
}

void VORN_SETTINGS::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (getWidth() < 1 || getHeight() < 1)
        return;
    for (int i = 0; i < kOptionCount; ++i)
    {
        auto& toggle = *options[(size_t) i];
        toggle.setBounds(juce::roundToInt(kToggleX[i] * w), juce::roundToInt(kToggleY[i] * h),
                         juce::roundToInt(kToggleWidth * w), juce::roundToInt(kToggleHeight * h));
        // The hidden option is also disabled so it takes no clicks, and its stored value stays as
        // it is.
        const bool shown = i != kHiddenOption;
        toggle.setVisible(shown);
        toggle.setEnabled(shown);
    }
}
