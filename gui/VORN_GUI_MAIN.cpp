#include "gui/VORN_GUI_MAIN.h"

VORN_GUI_MAIN::VORN_GUI_MAIN() { setOpaque(true); }

void VORN_GUI_MAIN::COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox)
{
    for (COMMAND_POST* record : *inbox)
    {
        if (! record->pending)
            continue;
        ++records_received;
        record->pending = false;
    }
}

void VORN_GUI_MAIN::COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) { fill_all_posts(requests); }

void VORN_GUI_MAIN::set_engine_running(bool running)
{
    if (running == engine_running)
        return;
    engine_running = running;
    repaint();
}

void VORN_GUI_MAIN::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff15171c));
    g.setColour(juce::Colour(0xffd8dce4));
    g.setFont(28.0f);
    g.drawText("ZOLT Ondrix", getLocalBounds().removeFromTop(getHeight() / 2), juce::Justification::centredBottom);
    if (! engine_running)
    {
        g.setFont(16.0f);
        g.setColour(juce::Colour(0xffe0a040));
        g.drawText("Engine stopped: start the host's audio", getLocalBounds().removeFromBottom(getHeight() / 2),
                   juce::Justification::centredTop);
    }
}
