#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/EngineExchange.h"
#include "gui/VORN_GUI_MAIN.h"
#include "gui/platform/MonitorPause.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "shapes/fast_Bezier.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VornAudioProcessor;

// The editor window. It opens at a size taken from the screens and keeps the
// aspect of the front panel plus the preset bar while the user or the host
// resizes it; a size off the aspect that a host forces shows the content
// fitted and centred. Its 1 ms timer runs the exchange with the engine and hands
// what arrives to the root component; while the front panel has no OpenGL
// context it runs at a resting pace, and while the window system hides the
// window only as often as it checks for that. A preset pack dropped on it
// is installed by the preset bar.
class VornAudioProcessorEditor : public juce::AudioProcessorEditor,
                                 private juce::Timer,
                                 public juce::FileDragAndDropTarget,
                                 public POST_COMMAND
{
public:
    static constexpr int kExchangeEveryMs = 1;
    // The pace while the front panel has no OpenGL context: the plate in its
    // place shows nothing live, and the meters and the preset bar, which
    // tick every 10 ms or slower, lose nothing.
    static constexpr int kRestingExchangeEveryMs = 10;
    // How often the editor asks whether the window system shows its window.
    static constexpr uint32_t kViewabilityEveryMs = 100;

    explicit VornAudioProcessorEditor(VornAudioProcessor& processor);
    ~VornAudioProcessorEditor() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The pack name of a single dragged "ZOLT Ondrix_PACK_<name>.zip" file,
    // else empty.
    static juce::String is_ZOLT_Preset_Pack(const juce::StringArray& files);
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    // Releases the object a record carries according to its command number.
    static void COMMAND_POST_delete_Void_Pointer_From_Command(int command, void* data);

    // Takes over what the engine kept for a new window: the preset bar's
    // modified flag, open panels and pinned meter, then the records the
    // processor gathered for it, handed to the components in order.
    void take_engine_state(bool modified, bool help, bool settings, int meter,
                           std::vector<COMMAND_POST*>* records);

    // A stored content height, taken with the window's aspect and made no
    // larger than the screens allow; nothing before the aspect is known.
    void restore_height(int height);

    VORN_GUI_MAIN& root() { return *main; }
    // 1 ms while the window shows the front panel, the resting pace while
    // the panel has no context, the viewability check's pace while hidden.
    int exchange_interval_ms() const { return getTimerInterval(); }
    EngineExchange& engine_exchange() { return exchange; }
    juce::ComponentBoundsConstrainer& own_constrainer() { return constrainer; }
    // The editor's own lookup state over the Bézier table.
    fast_Bezier& bezier() { return bezier_copy; }

    // The editor height last reported to the engine; the processor sets it
    // when it restores a stored height.
    int last_height = 0;

private:
    void timerCallback() override;
    void report_height();
    void pause_views_after_monitor_change();
    void follow_window_viewability();
    int exchange_pace_ms() const;
    void set_initial_size();

    VornAudioProcessor& vorn_processor;
    // First member: the look outlives every component that draws with it.
    OndrixLookAndFeel::ScopedDefault look;
    fast_Bezier bezier_copy;
    std::unique_ptr<VORN_GUI_MAIN> main;
    EngineExchange exchange;
    MonitorPause monitor_pause;
    juce::ComponentBoundsConstrainer constrainer;
    uint32_t last_viewability_check = 0;
    bool window_shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VornAudioProcessorEditor)
};
