/*
 * Implements one control whose behaviour depends on its mode. List and Preset show a text box of
 * items[current] with arrow buttons, Toggle draws a check box captioned with items[0], and
 * PushButton draws a circle. Every user action reports upward by posting a command id to the
 * parent component. While engine_running is false, clicks and child messages post kEngineStopped
 * instead, except a confirmed name in Preset mode. Preset mode adds dots and padlock buttons and a
 * hidden editable name label whose text reaches User_entered_Text; a timer hides that label once
 * editing ends.
 */
#include "gui/selector/VORN_SG_SELECTOR.h"

#include "gui/platform/UiServices.h"
#include "gui/widgets/OndrixLookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSelectorDefaultWidth = 700;
constexpr int kSelectorDefaultHeight = 100;
// Messages in this inclusive range from the children are passed up unchanged in Preset mode.
constexpr int kLockMessageFirst = 5100;
constexpr int kLockMessageLast = 5103;
// Longer preset names shrink so that they still fit the box.
constexpr int kLongNameChars = 23;
constexpr float kLongNameScale = 21.0f;

constexpr juce::uint32 kBoxBackground = 0xFF000000;
constexpr juce::uint32 kBoxFrame = 0x2EFFFFFF;
constexpr juce::uint32 kListText = 0xFFE7E7E7;
constexpr juce::uint32 kPresetText = 0xFFCCCCCC;
constexpr juce::uint32 kToggleBox = 0x80FFFFFF;
constexpr juce::uint32 kToggleText = 0xCCFFFFFF;
constexpr juce::uint32 kPushButton = 0xCCFFFFFF;

juce::Font verdana(float height) { return juce::Font("Verdana", height, juce::Font::plain).withTypefaceStyle("Regular"); }

std::unique_ptr<VORN_SG_SELECTOR_ARROW> make_button(juce::Component& owner, bool direction, int kind)
{
    auto button = std::make_unique<VORN_SG_SELECTOR_ARROW>(direction, kind);
    // Made visible before it is added, so it shows at once; resized then hides the arrows outside
    // List and Preset modes.
    button->setVisible(true);
    owner.addChildComponent(*button);
    return button;
}
}

VORN_SG_SELECTOR::VORN_SG_SELECTOR(int command_id_, int mode_) : command_id(command_id_), mode(mode_)
{
    setOpaque(false);
    random.setSeedRandomly();
    // Every popup menu of the plug-in shares the selector's look.
    OndrixLookAndFeel::apply_popup_look(juce::LookAndFeel::getDefaultLookAndFeel());

    previous_button = make_button(*this, false, VORN_SG_SELECTOR_ARROW::Triangle);
    next_button = make_button(*this, true, VORN_SG_SELECTOR_ARROW::Triangle);
    // Only Preset mode creates these two, and resized touches them only in that mode, so other
    // modes leave them null.
    if (mode == Preset)
    {
        dots_button = make_button(*this, false, VORN_SG_SELECTOR_ARROW::Dots);
        lock_button = make_button(*this, true, VORN_SG_SELECTOR_ARROW::Padlock);
    }
    build_name_label();
    startTimer(kLabelHideEveryMs);
    setSize(kSelectorDefaultWidth, kSelectorDefaultHeight);
}

VORN_SG_SELECTOR::~VORN_SG_SELECTOR()
{
    stopTimer();
    // name_label is destroyed after this body runs, so the listener is removed first to stop
    // callbacks into a selector being torn down.
    name_label->removeListener(this);
}

void VORN_SG_SELECTOR::build_name_label()
{
    name_label = std::make_unique<mylabel>();
    name_label->setVisible(true);
    addChildComponent(*name_label);
    name_label->setFont(juce::Font("Tahoma", 15.0f, juce::Font::plain).withTypefaceStyle("Regular"));
    name_label->setJustificationType(juce::Justification::centred);
    // Editing starts on a double click, and losing focus discards the typed text.
    name_label->setEditable(false, true, true);
    name_label->setColour(juce::Label::backgroundColourId, juce::Colour(0xFF000000));
    name_label->setColour(juce::Label::textColourId, juce::Colour(0xFF000000));
    name_label->setColour(juce::Label::outlineColourId, juce::Colour(0xFF000000));
    name_label->setColour(juce::Label::outlineWhenEditingColourId, juce::Colour(0x00000000));
    name_label->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF000000));
    name_label->setColour(juce::TextEditor::textColourId, juce::Colour(0xFF000000));
    name_label->setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFF0000FF));
    name_label->addListener(this);
    // Hidden until the preset bar's open_name_entry shows it.
    name_label->setVisible(false);
}

juce::String VORN_SG_SELECTOR::display_name(const juce::String& item)
{
    // "Leads/Glass (2)" becomes "Leads/Glass " here and "Glass " below; the space before the
    // bracket is kept.
    juce::String name = item.contains("(") ? item.upToLastOccurrenceOf("(", false, false) : item;
    if (name.contains("/"))
        name = name.fromLastOccurrenceOf("/", false, false);
    return name;
}

void VORN_SG_SELECTOR::add_selection(const juce::String& first, const juce::String& second)
{
    // The two parts are joined with nothing between them.
    items.add(first + second);
}

void VORN_SG_SELECTOR::post_to_parent(int command)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(command);
}

// The label disappears once editing ends, however it ended.
void VORN_SG_SELECTOR::timerCallback()
{
    // Checked on every tick: a visible label without an open editor is hidden and the box
    // repainted.
    if (name_label->getCurrentTextEditor() == nullptr && name_label->isVisible())
    {
        name_label->setVisible(false);
        repaint();
    }
}

void VORN_SG_SELECTOR::labelTextChanged(juce::Label* label)
{
    User_entered_Text(label->getText());
}

void VORN_SG_SELECTOR::mouseEnter(const juce::MouseEvent&)
{
    hover = true;
    // With hover help set, the help message is posted and no repaint happens here; mouseExit
    // repaints either way.
    if (hover_help >= 0)
        post_to_parent(kHoverHelpFirst + hover_help);
    else
        repaint();
}

void VORN_SG_SELECTOR::mouseExit(const juce::MouseEvent&)
{
    hover = false;
    if (hover_help >= 0)
        post_to_parent(kHoverHelpOff);
    repaint();
}

void VORN_SG_SELECTOR::mouseDown(const juce::MouseEvent&)
{
    // Tested before the mode, so a stopped engine blocks every kind of click.
    if (! engine_running)
    {
        post_to_parent(kEngineStopped);
        return;
    }
    if (mode == List)
    {
        open_list_menu();
    }
    else if (mode == Preset)
    {
        open_preset_menu();
    }
    else if (mode == Toggle)
    {
        on = ! on;
        repaint();
        post_to_parent(command_id);
    }
    else if (mode == PushButton)
    {
        // on stays true only while the button is held; mouseUp clears it, and the command goes out
        // on the press.
        on = true;
        repaint();
        post_to_parent(command_id);
    }
}

void VORN_SG_SELECTOR::mouseUp(const juce::MouseEvent&)
{
    if (mode != PushButton)
        return;
    on = false;
    repaint();
}

// The menu answers later; a choice made from a list that has changed since,
// or after the selector closed, is dropped.
void VORN_SG_SELECTOR::open_list_menu()
{
    if (items.isEmpty())
        return;
    juce::PopupMenu menu;
    for (int i = 0; i < items.size(); ++i)
        menu.addItem(i + 1, items[i], true, i == current);
    UiServices::current().show_menu(
        menu, juce::PopupMenu::Options().withMousePosition(),
        [self = juce::Component::SafePointer<VORN_SG_SELECTOR>(this), shown = items](int result) {
            // Comparing by value means a rebuilt but identical list still accepts the choice.
            if (self == nullptr || result <= 0 || self->items != shown)
                return;
            self->current = result - 1;
            self->post_to_parent(self->command_id);
            self->repaint();
        });
}

void VORN_SG_SELECTOR::handleCommandMessage(int command)
{
    // A confirmed name is still handled while the engine is stopped, so a finished edit reaches
    // User_entered_Text.
    if (! engine_running && ! (mode == Preset && command == mylabel::kNameConfirmed))
    {
        post_to_parent(kEngineStopped);
        return;
    }
    if (mode == List)
        step_list(command);
    else if (mode == Preset && command == mylabel::kNameConfirmed)
    {
        name_confirmed = true;
        User_entered_Text(name_label->returned_text);
    }
    else if (mode == Preset && (command == VORN_SG_SELECTOR_ARROW::kPrevious || command == VORN_SG_SELECTOR_ARROW::kNext))
        step_preset(command);
    else if (mode == Preset && command == VORN_SG_SELECTOR_ARROW::kRandom)
        pick_random();
    else if (mode == Preset && command >= kLockMessageFirst && command <= kLockMessageLast)
        post_to_parent(command);
}

// Previous and next stop at the ends of the list.
void VORN_SG_SELECTOR::step_list(int command)
{
    // With three items and current 2, next changes nothing and returns before posting, so the
    // parent hears only real moves.
    if (command == VORN_SG_SELECTOR_ARROW::kPrevious && current > 0)
        --current;
    else if (command == VORN_SG_SELECTOR_ARROW::kNext && current < items.size() - 1)
        ++current;
    else
        return;
    post_to_parent(command_id);
    repaint();
}

void VORN_SG_SELECTOR::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    // With h = 100: m = 20 and s = 60; in Preset mode the next arrow sits at x = 20 + 66 = 86, in
    // List mode at w - 80.
    const int m = h / 5;
    const int s = std::max(0, h - 2 * m);
    previous_button->setBounds(m, m, s, s);
    next_button->setBounds(mode == Preset ? m + 2 * h / 3 : w - h + m, m, s, s);
    const bool arrows = mode == List || mode == Preset;
    previous_button->setVisible(arrows);
    next_button->setVisible(arrows);
    if (mode == Preset)
    {
        // With w = 700 and h = 100, the dots sit at x = 550 and the padlock at 616.
        const int x3 = w - 3 * h / 2;
        dots_button->setBounds(x3, m, s, s);
        lock_button->setBounds(x3 + 2 * h / 3, m, s, s);
    }
    name_label->setBounds(2, 2, w - 4, h - 4);
}

juce::String VORN_SG_SELECTOR::current_text()
{
    juce::String text = "INIT";
    if (current != -1)
    {
        // The index is clamped and written back; paint_text_box calls this only for a non-empty
        // list.
        current = juce::jlimit(0, items.size() - 1, current);
        text = mode == Preset ? display_name(items[current]) : items[current];
    }
    // A modified "Pad" shows as "* Pad *".
    return modified ? "* " + text + " *" : text;
}

void VORN_SG_SELECTOR::paint(juce::Graphics& g)
{
    if (getWidth() < 1 || getHeight() < 1)
        return;
    if (mode == List || mode == Preset)
        paint_text_box(g);
    else if (mode == Toggle)
        paint_toggle(g);
    else if (mode == PushButton)
        paint_push_button(g);
}

float VORN_SG_SELECTOR::text_height(const juce::String& text) const
{
    const auto h = (float) getHeight();
    if (mode != Preset)
        return std::max(8.0f, 0.61f * h);
    const float height = 0.55f * h;
    // With h = 100 the height is 55; a 30-character name drops to 55 × 21 / 30 = 38.5.
    return text.length() >= kLongNameChars ? height * kLongNameScale / (float) text.length() : height;
}

void VORN_SG_SELECTOR::paint_text_box(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBoxBackground));
    if (! items.isEmpty())
    {
        const juce::String text = current_text();
        g.setColour(juce::Colour(mode == Preset ? kPresetText : kListText));
        g.setFont(verdana(text_height(text)));
        g.drawText(text, getLocalBounds(), juce::Justification::centred, true);
    }
    g.setColour(juce::Colour(kBoxFrame));
    g.drawRect(getLocalBounds(), 2);
}

void VORN_SG_SELECTOR::paint_toggle(juce::Graphics& g)
{
    if (items.isEmpty())
        return;
    const int w = getWidth();
    const int h = getHeight();
    const auto hf = (float) h;
    // A square of side 0.4h starting 0.3h down, so it is centred vertically; with h = 50 it is 20
    // pixels at y = 15.
    const juce::Rectangle<int> box(0, juce::roundToInt(0.3f * hf), juce::roundToInt(0.4f * hf), juce::roundToInt(0.4f * hf));
    g.setColour(juce::Colour(kToggleBox));
    if (on)
        g.fillRect(box);
    g.drawRect(box, 1);

    g.setColour(juce::Colour(kToggleText));
    g.setFont(verdana(0.6f * hf));
    // The caption starts h pixels in, leaving a square's width for the box.
    g.drawText(items[0], juce::Rectangle<int>(h, 0, std::max(0, w - h), h), juce::Justification::centredLeft, true);
}

void VORN_SG_SELECTOR::paint_push_button(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // d is a radius, so the circle spans 0.9h around the centre; it is filled only while hovered.
    const auto d = (float) juce::roundToInt(0.45f * h);
    const auto cx = (float) juce::roundToInt(w / 2);
    const auto cy = (float) juce::roundToInt(h / 2);
    const juce::Rectangle<float> circle(cx - d, cy - d, 2 * d, 2 * d);
    g.setColour(juce::Colour(kPushButton));
    if (hover)
        g.fillEllipse(circle);
    g.drawEllipse(circle, 1.7f);
}
