#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A black strip showing one short help text: a new text cross-fades over the
// previous one and the whole text fades in and out as help is asked for and
// withdrawn. The top bar's strip carries a "?" icon that pulses out after
// help is switched; the compact strip of the shape editor has no icon and
// switches its texts off and on when clicked.
class VORN_HELP : public juce::Component, public POST_COMMAND, public DrawingTimer
{
public:
    static constexpr int kTickMs = 10;

    VORN_HELP();
    ~VORN_HELP() override;

    // Shows `text` under `id`; id -1 withdraws the help. The same id again
    // keeps the text, unless the help was withdrawn in between.
    void set_help(const juce::String& new_text, int id);
    // The top bar's help switch: replays the icon pulse and runs the timer
    // only while help is on.
    void set_help_mode(bool on);

    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    float icon_phase = 0.0f;
    bool help_mode = false;
    uint32_t tick_time = 0;
    juce::String text;
    juce::String previous_text;
    float previous_fade = 0.0f;
    int current_id = -1;
    int last_id = -1;
    bool compact = false;
    bool texts_enabled = true;
    float text_alpha = 0.0f;
    bool shown = false;

private:
    void paint_icon(juce::Graphics& g);
    void paint_texts(juce::Graphics& g);
};
