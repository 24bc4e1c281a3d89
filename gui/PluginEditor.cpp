#include "gui/PluginEditor.h"

#include "gui/UiClock.h"
#include "plugin/PluginProcessor.h"

namespace
{
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 600;
}

VornAudioProcessorEditor::VornAudioProcessorEditor(VornAudioProcessor& p)
    : juce::AudioProcessorEditor(p), vorn_processor(p), main(std::make_unique<VORN_GUI_MAIN>()), exchange(p, *this)
{
    addAndMakeVisible(*main);
    setSize(kDefaultWidth, kDefaultHeight);
    vorn_processor.editor_opened();
    startTimer(kExchangeEveryMs);
}

VornAudioProcessorEditor::~VornAudioProcessorEditor()
{
    stopTimer();
    // From here on blocks release what they post; the exchange's close only
    // touches the editor's own records.
    vorn_processor.editor_closed();
    const juce::ScopedLock exchange_lock(exchange.exchange_lock);
    exchange.close(main.get());
}

void VornAudioProcessorEditor::resized() { main->setBounds(getLocalBounds()); }

void VornAudioProcessorEditor::COMMAND_POST_delete_Void_Pointer_From_Command(int command, void* data)
{
    ::COMMAND_POST_delete_Void_Pointer_From_Command(command, data);
}

void VornAudioProcessorEditor::timerCallback()
{
    main->mirror_host_params(vorn_processor.host_params);
    exchange.tick(main.get());
    report_height();
    pause_views_after_monitor_change();
}

// The engine keeps the editor's height in the host state.
void VornAudioProcessorEditor::report_height()
{
    if (getHeight() == last_height)
        return;
    last_height = getHeight();
    main->___POST(1021, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, last_height, 0, 0, nullptr, nullptr);
}

void VornAudioProcessorEditor::pause_views_after_monitor_change()
{
    juce::Rectangle<int> area;
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds()))
        area = display->totalArea;
    main->set_paint_paused(monitor_pause.update(MonitorPause::signature(area.getX(), area.getY()),
                                                UiClock::now()));
}
