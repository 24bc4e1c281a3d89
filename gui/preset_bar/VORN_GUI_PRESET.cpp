/*
 * Runs the preset bar. It owns the preset selector, the plus button, the help and gear toggles
 * with their sliding panels, and the two level meters, and it paints the caption, favourite star,
 * meter labels and logo itself. A timer slides help_reveal and settings_reveal towards their flags
 * and lays the bar out again on each move, always through PresetBarLayout. Child commands arrive
 * in handleCommandMessage, which refuses loads and name entry while the engine is stopped and
 * forwards lock, option-help and engine-stopped commands to the parent. It handles panel
 * switching, loading, saving and meter pinning itself.
 */
#include "gui/preset_bar/VORN_GUI_PRESET.h"

#include "OndrixImages.h"
#include "gui/gl/DrawMath.h"
#include "gui/platform/UiClock.h"
#include "fstb/txt/utf8/fnc.h"

#include <cmath>

namespace
{
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 50;
constexpr int kSelectorCommand = 5110;
constexpr int kHelpOff = VORN_HELP_SHOW::kHelpOff;
constexpr int kHelpOn = VORN_HELP_SHOW::kHelpOn;
constexpr int kSettingsOff = VORN_PREFERENCE_SHOW::kPanelOff;
constexpr int kSettingsOn = VORN_PREFERENCE_SHOW::kPanelOn;
constexpr int kFirstLock = 5100;
constexpr int kAboutPanel = 5078;   // to the root: shows or hides the front panel's about panel
constexpr int kLastLock = 5103;
constexpr int kFirstOptionHelp = 5112;
constexpr int kLastOptionHelp = 5119;

constexpr juce::uint32 kBackground = 0xFF111111;
constexpr juce::uint32 kDim = 0xFF555555;
constexpr juce::uint32 kStarHover = 0xFF808080;
constexpr juce::uint32 kLabelSmall = 0x40FFFFFF;
constexpr juce::uint32 kLabelLarge = 0x80FFFFFF;
constexpr juce::uint32 kLogo = 0x80FFFFFF;
constexpr juce::uint32 kLogoHover = 0xC6FFFFFF;
constexpr float kStarInner = 4.23f;
constexpr float kStarOuter = 10.0f;
constexpr float kStarStroke = 0.5f;

// Ten points alternate between radius 4.23 and 10 at 36-degree steps from (0, 4.23); the point at
// k = 5 lands at (0, -10), a tip straight up on screen.
juce::Path star_path()
{
    juce::Path path;
    for (int k = 0; k < 10; ++k)
    {
        const float r = k % 2 == 0 ? kStarInner : kStarOuter;
        const float a = juce::degreesToRadians(36.0f * (float) k);
        const juce::Point<float> p(r * std::sin(a), r * std::cos(a));
        if (k == 0)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
    }
    path.closeSubPath();
    return path;
}

// The height is floored at 0.1 so a bar of zero size never asks for an empty font.
juce::Font arial(float height)
{
    return juce::Font("Arial", juce::jmax(0.1f, height), juce::Font::plain).withTypefaceStyle("Regular");
}

// Moves a panel's reveal towards its flag; true when it moved.
bool slide(bool on, float& reveal, float dt)
{
    // Each direction clamps into 0..1, so a full reveal reaches exactly 1, the value
    // PresetBarLayout tests for to hide the meters.
    if (on && reveal < 1.0f)
        reveal = juce::jlimit(0.0f, 1.0f, reveal + VORN_GUI_PRESET::kRevealPerSecond * dt);
    else if (! on && reveal > 0.0f)
        reveal = juce::jlimit(0.0f, 1.0f, reveal - VORN_GUI_PRESET::kRevealPerSecond * dt);
    else
        return false;
    return true;
}

template <typename Child>
void add_child(juce::Component& parent, Child& child, juce::Rectangle<int> bounds)
{
    parent.addChildComponent(child);
    child.setVisible(true);
    child.setBounds(bounds);
}
}

VORN_GUI_PRESET::VORN_GUI_PRESET()
    : selector(std::make_unique<VORN_SG_SELECTOR>(kSelectorCommand, VORN_SG_SELECTOR::Preset)),
      gear_toggle(std::make_unique<VORN_PREFERENCE_SHOW>()),
      settings(std::make_unique<VORN_SETTINGS>()),
      help_toggle(std::make_unique<VORN_HELP_SHOW>()),
      help(std::make_unique<VORN_HELP>()),
      input_meter(std::make_unique<VORN_VUMETER>(VORN_VUMETER::Input)),
      output_meter(std::make_unique<VORN_VUMETER>(VORN_VUMETER::Output))
{
    add_child(*this, *selector, selector->getBounds());
    // These fixed bounds hold only until setSize below calls resized.
    add_child(*this, *input_meter, { 312, 0, 111, 17 });
    add_child(*this, *output_meter, { 328, 24, 111, 17 });
    add_child(*this, *gear_toggle, { 752, 0, 38, 41 });
    gear_toggle->setOpaque(true);
    add_child(*this, *settings, { 584, 0, 112, 40 });
    add_child(*this, *help_toggle, { 704, 0, 40, 48 });
    help_toggle->setOpaque(true);
    add_child(*this, *help, { 448, 0, 121, 40 });
    plus_button = std::make_unique<VORN_FX_LOAD>(0, 0);
    add_child(*this, *plus_button, plus_button->getBounds());
    plus_button->armed = true;

    star = star_path();
    tick_time = UiClock::now();
    setOpaque(true);
    // The timer runs for the bar's whole life, so a slide starts on the first tick after its flag
    // changes.
    startTimer(kTickMs);
    // setSize comes last: it calls resized, which needs every child made above.
    setSize(kDesignWidth, kDesignHeight);
}

VORN_GUI_PRESET::~VORN_GUI_PRESET() { stopTimer(); }

PresetBarLayout VORN_GUI_PRESET::layout() const
{
    return PresetBarLayout::compute(getWidth(), getHeight(), pinned_meter, help_reveal, settings_reveal);
}

void VORN_GUI_PRESET::resized()
{
    // A bar of zero size leaves its children where they are.
    if (getWidth() < 1 || getHeight() < 1)
        return;
    const PresetBarLayout l = layout();
    selector->setBounds(l.selector);
    plus_button->setBounds(l.plus);
    help_toggle->setBounds(l.help_toggle);
    gear_toggle->setBounds(l.gear_toggle);

    input_meter->setBounds(l.input_meter);
    output_meter->setBounds(l.output_meter);
    input_meter->setVisible(l.input_shown);
    input_meter->setEnabled(l.input_shown);
    output_meter->setVisible(l.output_shown);
    output_meter->setEnabled(l.output_shown);

    // A shown panel is set always on top so it draws over the meters beneath it; nothing here
    // clears that again.
    const auto place = [](juce::Component& panel, const PresetBarLayout::Panel& p) {
        panel.setBounds(p.bounds);
        panel.setVisible(p.shown);
        if (p.shown)
            panel.setAlwaysOnTop(true);
    };
    place(*help, l.help);
    place(*settings, l.settings);
}

void VORN_GUI_PRESET::timerCallback()
{
    const uint32_t now = UiClock::now();
    // E.g. a 30 ms gap gives a dt of 0.03 s; the unsigned difference holds across a clock wrap.
    const float dt = (float) (now - tick_time) * 0.001f;
    tick_time = now;
    const bool help_moved = slide(help_on, help_reveal, dt);
    const bool settings_moved = slide(settings_on, settings_reveal, dt);
    // The layout is redone only while a reveal moves, so idle ticks cost nothing.
    if (help_moved || settings_moved)
        resized();
}

void VORN_GUI_PRESET::handleCommandMessage(int command)
{
    // Only loading and name entry need the running engine; other commands still go through.
    if (! engine_running && (command == kLoad || command == kOpenNameEntry))
    {
        refuse_while_stopped(command);
        return;
    }
    // Lock, option-help and engine-stopped commands are relayed to the parent unchanged.
    if ((command >= kFirstLock && command <= kLastLock) || (command >= kFirstOptionHelp && command <= kLastOptionHelp)
        || command == kEngineStopped)
    {
        post_to_parent(command);
        return;
    }
    switch (command)
    {
        case kHelpOff:
        case kHelpOn:
        case kSettingsOff:
        case kSettingsOn: switch_panels(command); break;
        case kLoad: load_current(); break;
        case kOpenNameEntry: open_name_entry(); break;
        case kSave: save_entered_name(); break;
        case VORN_VUMETER::kInputClicked:
        case VORN_VUMETER::kOutputClicked: pin_meter(command); break;
        default: break;
    }
}

void VORN_GUI_PRESET::post_to_parent(int command)
{
    if (juce::Component* parent = getParentComponent())
        parent->postCommandMessage(command);
}

void VORN_GUI_PRESET::post_value(int command, int value, char* text)
{
    ___POST(command, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, value, 0, 0, nullptr, text);
}

// A refused load puts the selector back on the preset still loaded.
void VORN_GUI_PRESET::refuse_while_stopped(int command)
{
    if (command == kLoad)
    {
        // settled_index and settled_position hold the preset last loaded; caption_outdated makes
        // the next paint rebuild the caption from the restored block.
        selector->current = settled_index;
        selector->menu_position = settled_position;
        selector->caption_outdated = true;
        selector->repaint();
        repaint();
    }
    post_to_parent(kEngineStopped);
}

void VORN_GUI_PRESET::switch_panels(int command)
{
    switch (command)
    {
        case kHelpOff:
            help_on = false;
            // Closing help brings the settings panel back when the gear toggle is still on, with
            // its gear turning again.
            settings_on = gear_toggle->state;
            if (settings_on)
            {
                settings->restart_reveal();
                post_value(kSettingsPanelCommand, 1);
            }
            help->set_help_mode(false);
            post_value(kHelpPanelCommand, 0);
            break;
        case kHelpOn:
            help_on = true;
            // Opening help closes settings without touching gear_toggle->state, which is what lets
            // closing help bring it back.
            settings_on = false;
            help->set_help_mode(true);
            post_value(kHelpPanelCommand, 1);
            post_value(kSettingsPanelCommand, 0);
            break;
        case kSettingsOff:
            // Closing settings brings the help panel back when its toggle is still on;
            // restart_reveal also restarts the gear as the panel slides away.
            help_on = help_toggle->state;
            if (help_on)
            {
                help->set_help_mode(true);
                post_value(kHelpPanelCommand, 1);
            }
            settings_on = false;
            settings->restart_reveal();
            post_value(kSettingsPanelCommand, 0);
            break;
        case kSettingsOn:
            help_on = false;
            settings_on = true;
            settings->restart_reveal();
            post_value(kHelpPanelCommand, 0);
            post_value(kSettingsPanelCommand, 1);
            break;
        default: break;
    }
}

void VORN_GUI_PRESET::pin_meter(int command)
{
    // Any meter click while one is pinned unpins, whichever meter was clicked; otherwise the
    // clicked meter is pinned, and the engine receives 0, 1 or 2.
    if (pinned_meter != PresetBarLayout::None)
    {
        post_value(kMeterCommand, 0);
        pinned_meter = PresetBarLayout::None;
    }
    else
    {
        pinned_meter = command == VORN_VUMETER::kInputClicked ? PresetBarLayout::InputPinned
                                                               : PresetBarLayout::OutputPinned;
        post_value(kMeterCommand, pinned_meter);
    }
    input_meter->pinned = pinned_meter == PresetBarLayout::InputPinned;
    output_meter->pinned = pinned_meter == PresetBarLayout::OutputPinned;
    // The meters' bounds and visibility depend on pinned_meter, so the layout is applied at once.
    resized();
    repaint();
}

void VORN_GUI_PRESET::restore(const SavedState& state)
{
    help_on = state.help;
    settings_on = state.settings;
    // The reveals jump straight to their ends, so a reopened editor shows its panels without
    // sliding.
    help_reveal = state.help ? 1.0f : 0.0f;
    settings_reveal = state.settings ? 1.0f : 0.0f;
    help_toggle->state = state.help;
    help_toggle->hover = false;
    gear_toggle->state = state.settings;
    gear_toggle->hover = false;
    // A saved meter value out of range falls back to none; e.g. 3 or -1 gives 0.
    pinned_meter = juce::isPositiveAndBelow(state.meter, 3) ? state.meter : 0;
    input_meter->pinned = pinned_meter == PresetBarLayout::InputPinned;
    output_meter->pinned = pinned_meter == PresetBarLayout::OutputPinned;
    selector->modified = state.modified;
    resized();
    repaint();
}

void VORN_GUI_PRESET::set_owner_name(const char* name)
{
    // A null name is stored as empty, and the copy is bounded by the size of `owner_name`.
    fstb::txt::utf8::strncpy_0(owner_name, name != nullptr ? name : "", sizeof(owner_name));
}

void VORN_GUI_PRESET::set_engine_running(bool running)
{
    engine_running = running;
    selector->engine_running = running;
    // The selector's arrow, dots and lock buttons follow the engine state too; absent ones are
    // skipped.
    for (auto* arrow : { selector->previous_button.get(), selector->next_button.get(), selector->dots_button.get(),
                         selector->lock_button.get() })
        if (arrow != nullptr)
            arrow->engine_running = running;
}

void VORN_GUI_PRESET::set_fade_level(float level)
{
    fade_level = level;
    repaint();
}

void VORN_GUI_PRESET::mark_modified()
{
    // Only the first change repaints the selector; later ones return early.
    if (selector->modified)
        return;
    selector->modified = true;
    selector->repaint();
}

void VORN_GUI_PRESET::show_preference(int index, bool on)
{
    // Indexes outside the seven options are ignored; setting `on` directly posts nothing back to
    // the engine.
    if (juce::isPositiveAndBelow(index, VORN_SETTINGS::kOptionCount))
    {
        settings->options[(size_t) index]->on = on;
        settings->repaint();
    }
}

void VORN_GUI_PRESET::mouseMove(const juce::MouseEvent& e)
{
    const PresetBarLayout l = layout();
    const bool over_logo = l.logo_hover.contains(e.x, e.y);
    // The star's hover area is a full-height column [star_left, star_right), e.g. 141 to 157 at
    // width 800.
    const bool over_star = e.y >= 0 && e.y < getHeight() && e.x >= l.star_left && e.x < l.star_right;
    if (over_logo != logo_hover || over_star != star_hover)
    {
        logo_hover = over_logo;
        star_hover = over_star;
        repaint();
    }
}

void VORN_GUI_PRESET::mouseExit(const juce::MouseEvent&)
{
    if (star_hover || logo_hover)
    {
        star_hover = logo_hover = false;
        repaint();
    }
}

// The logo opens the about panel; the star marks a favourite.
void VORN_GUI_PRESET::mouseDown(const juce::MouseEvent&)
{
    if (logo_hover)
        post_to_parent(kAboutPanel);
    // The star toggles only while the engine runs; the logo works either way.
    if (engine_running && star_hover)
        toggle_favourite();
}

void VORN_GUI_PRESET::paint(juce::Graphics& g)
{
    if (getWidth() < 1 || getHeight() < 1)
        return;
    const PresetBarLayout l = layout();
    g.fillAll(juce::Colour(kBackground));
    // The caption is brought up to date here, just before it is drawn.
    update_caption();
    g.setColour(juce::Colour(kDim));
    g.setFont(arial(0.34f * (float) getHeight()));
    g.drawFittedText(selector->caption, l.caption, juce::Justification::centredRight, 2, 0.0f);
    paint_star(g, l);
    paint_labels(g, l);
    paint_logo(g, l);
}

void VORN_GUI_PRESET::paintOverChildren(juce::Graphics& g)
{
    // Writing the test as ! (fade_level > 0) also skips a NaN level.
    if (getWidth() < 1 || getHeight() < 1 || ! (fade_level > 0.0f))
        return;
    g.fillAll(juce::Colours::black.withAlpha(veil_alpha(fade_level)));
}

// The caption names the menu block the current preset was chosen from.
void VORN_GUI_PRESET::update_caption()
{
    if (! selector->caption_outdated)
        return;
    selector->caption_outdated = false;
    const int block = selector->menu_position.block;
    // Blocks past the fixed ones index the packs from kFirstPack; one beyond the pack count leaves
    // the caption as it was.
    if (block == PresetMenuPosition::kAll)
        selector->caption = "All Presets";
    else if (block == PresetMenuPosition::kUser)
        selector->caption = "User";
    else if (block == PresetMenuPosition::kFavorites)
        selector->caption = "Favorites";
    else if (juce::isPositiveAndBelow(block - PresetMenuPosition::kFirstPack, (int) selector->packs.size()))
        selector->caption = selector->packs[(size_t) (block - PresetMenuPosition::kFirstPack)]->name;
}

void VORN_GUI_PRESET::paint_star(juce::Graphics& g, const PresetBarLayout& l) const
{
    // The stored star is copied on each paint so the unit shape keeps its size; e.g. at height 50
    // the scale 50/55 gives an outer radius of about 9.1.
    juce::Path placed(star);
    placed.applyTransform(juce::AffineTransform::scale(l.star_scale).translated(l.star_centre.x, l.star_centre.y));
    if (favourite)
    {
        // A favourite is filled with the midpoint of yellow and orange, and outlined only while
        // hovered.
        g.setColour(juce::Colour(0xFFFFFF00).interpolatedWith(juce::Colour(0xFFFFA500), 0.5f));
        g.fillPath(placed);
        if (star_hover)
        {
            g.setColour(juce::Colour(kDim));
            g.strokePath(placed, juce::PathStrokeType(kStarStroke));
        }
        return;
    }
    g.setColour(juce::Colour(star_hover ? kStarHover : kDim));
    g.strokePath(placed, juce::PathStrokeType(kStarStroke));
}

void VORN_GUI_PRESET::paint_labels(juce::Graphics& g, const PresetBarLayout& l) const
{
    g.setFont(arial(l.label_height));
    // The labels are brighter when a meter is pinned, since its label then takes the full height.
    g.setColour(juce::Colour(pinned_meter == PresetBarLayout::None ? kLabelSmall : kLabelLarge));
    // When one meter is pinned, the other one's label is not drawn.
    if (pinned_meter != PresetBarLayout::OutputPinned)
        g.drawText("Input", l.input_label, juce::Justification::centredRight, true);
    if (pinned_meter != PresetBarLayout::InputPinned)
        g.drawText("Output", l.output_label, juce::Justification::centredRight, true);
}

void VORN_GUI_PRESET::paint_logo(juce::Graphics& g, const PresetBarLayout& l) const
{
    // ImageCache keeps the decoded logo, so repeated paints reuse it.
    const juce::Image logo = juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_GUI_PRESET_logo2LitW_png,
                                                             OndrixImages::resource_VORN_GUI_PRESET_logo2LitW_pngSize);
    // The colour's alpha sets the logo's opacity for drawImageWithin, brighter while hovered.
    g.setColour(juce::Colour(logo_hover ? kLogoHover : kLogo));
    g.drawImageWithin(logo, l.logo.getX(), l.logo.getY(), l.logo.getWidth(), l.logo.getHeight(),
                      juce::RectanglePlacement(juce::RectanglePlacement::centred));
}
