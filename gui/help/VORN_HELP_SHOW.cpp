/*
 * Paints the top bar's help toggle on the shared toggle background, with the "?" and its ring
 * coloured by state and hover, and flips the state on each press. The press posts the new state's
 * command to the parent, if there is one, and clears hover, so the new colour shows until the
 * pointer leaves and comes back.
 */
#include "gui/help/VORN_HELP_SHOW.h"

#include "gui/widgets/ToggleLook.h"

VORN_HELP_SHOW::VORN_HELP_SHOW() { setOpaque(true); }

void VORN_HELP_SHOW::mouseEnter(const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void VORN_HELP_SHOW::mouseExit(const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void VORN_HELP_SHOW::mouseDown(const juce::MouseEvent&)
{
    state = ! state;
    hover = false;
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(state ? kHelpOn : kHelpOff);
    repaint();
}

void VORN_HELP_SHOW::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    ToggleLook::paint_background(g, w, h);
    const auto wf = (float) w;
    g.setColour(ToggleLook::glyph_colour(state, hover));
    g.setFont(juce::Font(juce::Font::getDefaultSerifFontName(), 0.5482143f * wf, juce::Font::plain)
                  .withTypefaceStyle("Regular"));
    g.drawText("?", getLocalBounds(), juce::Justification::centred, true);
    g.drawEllipse(0.16071428f * wf, 0.16071428f * wf, 0.66071427f * wf, 0.66071427f * wf, 0.08392857f * wf);
}
