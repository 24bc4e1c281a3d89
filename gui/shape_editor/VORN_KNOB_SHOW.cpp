/*
 * Draws the caption tab of one generator input and places that input's knob under the caption
 * band. The knob's change and release are passed on to the parent as messages offset by the input
 * index. The constructor points the knob at a record the tab owns, and on each change the tab
 * copies that record's value into Last_Value before posting.
 */
#include "gui/shape_editor/VORN_KNOB_SHOW.h"

#include <cmath>

namespace
{
constexpr const char* kInputCaptions[VORN_KNOB_SHOW::kInputs] = {
    "In", "Up", "Down", "Inertia", "Morph", "Rate", "Sync", "REC", "Retrig",
    "Resync", "A", "D", "S", "R", "Trig", "Other", "Proc", "Mixer",
};
}

juce::String VORN_KNOB_SHOW::caption(int index)
{
    if (index < 0 || index >= kInputs)
        return {};
    return kInputCaptions[index];
}

juce::Font VORN_KNOB_SHOW::caption_font(int width)
{
    // The font height is 0.3 of the tab width, rounded, so a 50-pixel tab gets 15.
    return juce::Font("Tahoma", (float) juce::roundToInt(0.3f * (float) width), juce::Font::plain);
}

// The messages are offset by the index: input 4 posts 5125 on a change and 5163 on release.
VORN_KNOB_SHOW::VORN_KNOB_SHOW(int input_index)
    : Value_Message(kFirstValueMessage + input_index),
      Release_Message(kFirstReleaseMessage + input_index),
      Input_Index(input_index),
      Knob_Data(std::make_unique<SG_KNOB_Data>()),
      Tab_Knob(std::make_unique<VORN_SG_KNOB>())
{
    // On each kChanged, handleCommandMessage reads the value back from this record.
    Tab_Knob->data = Knob_Data.get();
    addAndMakeVisible(*Tab_Knob);
    setSize(200, 200);
}

VORN_KNOB_SHOW::~VORN_KNOB_SHOW() = default;

void VORN_KNOB_SHOW::post_to_parent(int message)
{
    // Without a parent, nothing is posted.
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_KNOB_SHOW::mouseEnter(const juce::MouseEvent&) { post_to_parent(kEntered); }

void VORN_KNOB_SHOW::handleCommandMessage(int message)
{
    if (message == VORN_SG_KNOB::kChanged)
    {
        // The value is stored before the post, so Last_Value already holds it when the queued
        // message is handled.
        Last_Value = Knob_Data->value;
        post_to_parent(Value_Message);
    }
    else if (message == VORN_SG_KNOB::kReleased)
    {
        post_to_parent(Release_Message);
    }
}

void VORN_KNOB_SHOW::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    // The caption band is the top 30% of the tab.
    const juce::Rectangle<int> band(0, 0, w, juce::roundToInt(0.3f * (float) h));
    g.setColour(juce::Colours::grey.withAlpha((juce::uint8) 0x26));
    g.drawRect(band, 1);
    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 0x66));
    g.setFont(caption_font(w));
    g.drawText(caption(Input_Index), band, juce::Justification::centred, true);
}

void VORN_KNOB_SHOW::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    // The knob square is 0.82 h, centred and then moved down by 0.19 h: for h = 100 it is 82 px
    // with its top moved from 9 to 28.
    const int side = juce::roundToInt(0.82f * (float) h);
    const juce::Rectangle<int> knob = juce::Rectangle<int>(side, side).withCentre(getLocalBounds().getCentre());
    Tab_Knob->setBounds(knob.translated(0, juce::roundToInt(0.19f * (float) h)));
}
