#include "gui/PluginEditor.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "gui/EditorSizing.h"
#include "gui/main_view/MainViewReceiver.h"
#include "gui/packs/PresetPackImport.h"
#include "gui/platform/UiClock.h"
#include "gui/platform/WindowViewability.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "plugin/PluginProcessor.h"

namespace
{
constexpr const char* kPackExtension = ".zip";
constexpr int kShortestPackName = 2;

juce::Array<juce::Rectangle<int>> user_areas()
{
    juce::Array<juce::Rectangle<int>> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.add(display.userArea);
    return areas;
}
}

VornAudioProcessorEditor::VornAudioProcessorEditor(VornAudioProcessor& p)
    : juce::AudioProcessorEditor(p), vorn_processor(p), main(std::make_unique<VORN_GUI_MAIN>()), exchange(p, *this)
{
    // It paints the background around content fitted into a size off its aspect.
    setOpaque(true);
    addAndMakeVisible(*main);
    main->set_bezier(&bezier_copy);
    set_initial_size();
    vorn_processor.editor_opened();
    startTimer(kExchangeEveryMs);
}

// The window opens as wide as 0.9 golden ratios of the smallest screen's
// height, within the smallest screen, and keeps the aspect of the front
// panel plus the preset bar.
void VornAudioProcessorEditor::set_initial_size()
{
    const float proportion =
        vorn_processor.chain != nullptr ? vorn_processor.chain->window_proportion : VORN_GUI_MAIN::kDefaultProportion;
    const juce::Array<juce::Rectangle<int>> areas = user_areas();
    const juce::Rectangle<int> size = EditorSizing::opening_size(areas, proportion);
    // First as high as the front panel alone; the aspect then adds the bar.
    setBounds(getX(), getY(), size.getWidth(), EditorSizing::main_view_height(size.getWidth(), proportion));

    constrainer.setMinimumOnscreenAmounts(1, 1, 1, 1);
    setConstrainer(&constrainer);
    setResizable(true, true);
    main->setBounds(0, 0, getWidth(), EditorSizing::main_view_height(getWidth(), proportion));

    constrainer.setFixedAspectRatio(EditorSizing::aspect_ratio(proportion));
    const juce::Rectangle<int> minimum = EditorSizing::smallest_size(areas, proportion);
    constrainer.setMinimumSize(minimum.getWidth(), minimum.getHeight());
    setBounds(getX(), getY(), getWidth(), size.getHeight());
}

void VornAudioProcessorEditor::restore_height(int height)
{
    // Without a fixed aspect ratio the width would be 0: the size stays.
    const double aspect = constrainer.getFixedAspectRatio();
    if (height <= 0 || aspect <= 0.0)
        return;
    const juce::Rectangle<int> size = EditorSizing::within({ (int) (height * aspect), height }, aspect,
                                                           EditorSizing::screen_bound(user_areas()));
    setSize(size.getWidth(), size.getHeight());
}

VornAudioProcessorEditor::~VornAudioProcessorEditor()
{
    stopTimer();
    // From here on blocks release what they post; the exchange's close only
    // touches the editor's own records. Nothing shows a dialog any more.
    vorn_processor.editor_closed();
    main->begin_final_delivery();
    const juce::ScopedLock exchange_lock(exchange.exchange_lock);
    exchange.close(main.get());
    setConstrainer(nullptr);
}

// Hosts may ignore the constrainer (a DAW's resizable window gives any size):
// the content keeps the window's aspect, centred, the background around it.
void VornAudioProcessorEditor::resized()
{
    if (main != nullptr)
        main->setBounds(EditorSizing::fitted(getLocalBounds(), constrainer.getFixedAspectRatio()));
}

void VornAudioProcessorEditor::paint(juce::Graphics& g) { g.fillAll(juce::Colours::black); }

juce::String VornAudioProcessorEditor::is_ZOLT_Preset_Pack(const juce::StringArray& files)
{
    if (files.size() != 1)
        return {};
    const juce::File file(files[0]);
    if (! file.existsAsFile())
        return {};
    const juce::String name = file.getFileName();
    const juce::String prefix = PresetPackImport::prefix();
    if (! name.startsWith(prefix) || ! name.endsWith(kPackExtension))
        return {};
    return name.substring(name.indexOfIgnoreCase(prefix) + prefix.length(),
                          name.lastIndexOfIgnoreCase(kPackExtension));
}

bool VornAudioProcessorEditor::isInterestedInFileDrag(const juce::StringArray& files)
{
    return is_ZOLT_Preset_Pack(files).length() >= kShortestPackName;
}

void VornAudioProcessorEditor::fileDragEnter(const juce::StringArray& files, int, int)
{
    const juce::String pack = is_ZOLT_Preset_Pack(files);
    if (pack.length() >= kShortestPackName && main->front_panel_receiver() != nullptr)
        main->front_panel_receiver()->set_pack_drop(true, pack);
}

void VornAudioProcessorEditor::fileDragExit(const juce::StringArray&)
{
    if (main->front_panel_receiver() != nullptr)
        main->front_panel_receiver()->set_pack_drop(false, {});
}

// The import asks its questions after the drop has returned to the system.
void VornAudioProcessorEditor::filesDropped(const juce::StringArray& files, int, int)
{
    fileDragExit(files);
    if (is_ZOLT_Preset_Pack(files).length() < kShortestPackName || main->preset_bar_receiver() == nullptr)
        return;
    juce::Component::SafePointer<VornAudioProcessorEditor> editor(this);
    const juce::String path = juce::File(files[0]).getFullPathName();
    juce::MessageManager::callAsync([editor, path] {
        if (editor != nullptr && editor->main->preset_bar_receiver() != nullptr)
            editor->main->preset_bar_receiver()->import_PRESET_Pack(path);
    });
}

void VornAudioProcessorEditor::take_engine_state(bool modified, bool help, bool settings, int meter,
                                                 std::vector<COMMAND_POST*>* records)
{
    if (PresetBarReceiver* bar = main->preset_bar_receiver())
        bar->restore({ modified, help, settings, meter });
    main->COMMAND_send_GUI_POST(records);
}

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
    follow_window_viewability();
    const int pace = exchange_pace_ms();
    if (getTimerInterval() != pace)
        startTimer(pace);
}

int VornAudioProcessorEditor::exchange_pace_ms() const
{
    if (! window_shown)
        return (int) kViewabilityEveryMs;
    const MainViewReceiver* panel = main->front_panel_receiver();
    return panel == nullptr || panel->draws_with_context() ? kExchangeEveryMs : kRestingExchangeEveryMs;
}

// The engine keeps the content's height in the host state: a window opened
// again at it has the aspect, whatever size the host gave this one.
void VornAudioProcessorEditor::report_height()
{
    if (main->getHeight() == last_height)
        return;
    last_height = main->getHeight();
    main->___POST(kEditorHeightCommand, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, last_height, 0, 0, nullptr, nullptr);
}

void VornAudioProcessorEditor::pause_views_after_monitor_change()
{
    juce::Rectangle<int> area;
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds()))
        area = display->totalArea;
    main->set_paint_paused(monitor_pause.update(MonitorPause::signature(area.getX(), area.getY()),
                                                UiClock::now()));
}

// A DAW hides a plug-in's window on close by unmapping it or an ancestor and
// keeps the view attached: the views then draw nothing until it shows again,
// and the exchange runs at the check's pace. The engine's outboxes keep what
// comes meanwhile (levels and knob positions merge into one record each) and
// the exchange makes room for all of it, so nothing is lost; a hidden
// window's ticks are all checks, so that it shows again within one.
void VornAudioProcessorEditor::follow_window_viewability()
{
    const uint32_t now = UiClock::now();
    if (window_shown && now - last_viewability_check < kViewabilityEveryMs)
        return;
    last_viewability_check = now;
    const bool shown = ! WindowViewability::hidden(*this);
    if (shown == window_shown)
        return;
    window_shown = shown;
    main->set_window_shown(shown);
}
