#pragma once

#include "gui/ExchangeClient.h"
#include "plugin/POST_COMMAND.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's root component. For now it takes every record the engine
// sends (marking it handled) and passes on the requests its children post;
// the front panel, the shape editor and the preset bar plug in here.
class VORN_GUI_MAIN : public juce::Component, public POST_COMMAND, public ExchangeClient
{
public:
    VORN_GUI_MAIN();

    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override;
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) override;
    void set_engine_running(bool running) override;

    void paint(juce::Graphics& g) override;

    int records_received = 0;
    bool engine_running = false;
    // Raised for a moment after the editor moves to another monitor; the
    // OpenGL views skip painting while it is set.
    bool paint_paused = false;
};
