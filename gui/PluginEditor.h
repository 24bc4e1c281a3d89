#pragma once

#include "gui/EngineExchange.h"
#include "gui/MonitorPause.h"
#include "gui/OndrixLookAndFeel.h"
#include "gui/VORN_GUI_MAIN.h"
#include "plugin/POST_COMMAND.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VornAudioProcessor;

// The editor window. Its 1 ms timer runs the exchange with the engine and
// hands what arrives to the root component.
class VornAudioProcessorEditor : public juce::AudioProcessorEditor, public POST_COMMAND, private juce::Timer
{
public:
    static constexpr int kExchangeEveryMs = 1;

    explicit VornAudioProcessorEditor(VornAudioProcessor& processor);
    ~VornAudioProcessorEditor() override;

    void resized() override;

    // Releases the object a record carries according to its command number.
    static void COMMAND_POST_delete_Void_Pointer_From_Command(int command, void* data);

    VORN_GUI_MAIN& root() { return *main; }
    EngineExchange& engine_exchange() { return exchange; }

private:
    void timerCallback() override;
    void report_height();
    void pause_views_after_monitor_change();

    VornAudioProcessor& vorn_processor;
    // First member: the look outlives every component that draws with it.
    OndrixLookAndFeel::ScopedDefault look;
    std::unique_ptr<VORN_GUI_MAIN> main;
    EngineExchange exchange;
    MonitorPause monitor_pause;
    int last_height = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VornAudioProcessorEditor)
};
