#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A plain top-level window at a fixed screen position holding a hosted
// plug-in's editor, sized to it as the editor resizes. There is no window
// manager under the test display, so the window has no frame of its own.
class EditorWindow : public juce::Component, private juce::ComponentListener
{
public:
    EditorWindow(juce::AudioProcessorEditor& editor, juce::Point<int> top_left);
    ~EditorWindow() override;

    juce::AudioProcessorEditor& editor() { return hosted; }
    // Unmaps the window on the X server, or maps it again, as a DAW hides and
    // shows a plug-in's window; done on a connection of its own and synced,
    // so the server has it on return.
    void set_mapped(bool mapped);
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

private:
    void componentMovedOrResized(juce::Component& component, bool moved, bool resized) override;

    juce::AudioProcessorEditor& hosted;
};
