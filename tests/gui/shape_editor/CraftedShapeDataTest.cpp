// A preset from outside whose shapes carry phase offsets near the float
// limit: the whole editor opens the shape editor over it and draws, with the
// offsets kept to one cycle either way (under the sanitizer build a cast of
// such an offset into pixels would stop the test).
#include "gui/PluginEditor.h"

#include "MessagePump.h"
#include "gui/VORN_GUI_MAIN.h"
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "plugin/PluginProcessor.h"
#include "shapes/VORN_SHAPE.h"
#include "support/TempUserFolder.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/PanelClick.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kBlock = 256;
constexpr int kSlicesBetweenClicks = 20;

// Every stored shape of the document gets the phase offset `st`.
void set_phase_offsets(juce::XmlElement& element, const juce::String& st)
{
    for (auto* child : element.getChildIterator())
    {
        if (element.getTagName().equalsIgnoreCase("all_shapes"))
            child->setAttribute("ST", st);
        set_phase_offsets(*child, st);
    }
}

struct CraftedPresetGlRender : ::testing::Test
{
    CraftedPresetGlRender()
    {
        processor.enableAllBuses();
        processor.prepareToPlay(44100.0, kBlock);
    }
    ~CraftedPresetGlRender() override
    {
        window.reset();
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    // The processor's own state with every phase offset replaced, restored
    // as a host restores a preset.
    void load_crafted_preset(const juce::String& st)
    {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        auto document = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int) state.getSize());
        ASSERT_NE(document, nullptr);
        set_phase_offsets(*document, st);
        juce::MemoryBlock crafted;
        juce::AudioProcessor::copyXmlToBinary(*document, crafted);
        processor.setStateInformation(crafted.getData(), (int) crafted.getSize());
    }

    // Blocks run while the editor's timer exchanges records, until `done`.
    bool run_until(const std::function<bool()>& done, int timeout_ms = 10000)
    {
        return pump_until([&] {
            juce::AudioBuffer<float> buffer(2, kBlock);
            buffer.clear();
            juce::MidiBuffer midi;
            processor.processBlock(buffer, midi);
            return done();
        }, timeout_ms);
    }

    TempUserFolder user_folder;
    FakeUiServices silent_dialogs;
    VornAudioProcessor processor;
    std::unique_ptr<VornAudioProcessorEditor> editor;
    std::unique_ptr<DesktopWindow> window;
};
}

TEST_F(CraftedPresetGlRender, AHugePhaseOffsetIsKeptToOneCycleAndTheShapeEditorOpensAndDraws)
{
    struct Case { const char* st; float kept; };
    for (const Case c : { Case { "3.4e38", 1.0f }, Case { "-3.4e38", -1.0f } })
    {
        SCOPED_TRACE(c.st);
        load_crafted_preset(c.st);
        editor.reset(static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
        window = std::make_unique<DesktopWindow>(*editor, editor->getWidth(), editor->getHeight());
        ASSERT_TRUE(window->wait_until_shown());
        VORN_GUI_MAIN& root = editor->root();
        ASSERT_TRUE(run_until([&] { return root.front_panel().FFX_Element_count() > 0; }));

        // A display click opens the editor only once the view has seen the
        // engine running: click again until the engine answers.
        VORN_SG_EDITOR_COMMON& shape_editor = root.shape_editor_window();
        int slices = 0;
        ASSERT_TRUE(run_until([&] {
            if (root.SG_copy() == nullptr && slices++ % kSlicesBetweenClicks == 0)
            {
                EXPECT_TRUE(click_panel_element(root.front_panel(), "Dry/Wet Sequencer"));
            }
            return shape_editor.isVisible() && shape_editor.Curve_Editor != nullptr;
        })) << "the shape editor did not open";
        VORN_SG_EDITOR_CURVE_GL& curve = *shape_editor.Curve_Editor;
        EXPECT_EQ(curve.working_shape()->ST, c.kept);

        // Frames with the START marker at the offset.
        const int frames = curve.frame_count.load();
        EXPECT_TRUE(run_until([&] { return curve.frame_count.load() > frames + 2; }))
            << "the curve editor drew no frames";
        EXPECT_EQ(curve.programs_state.load(), 1) << curve.compile_error;

        window.reset();
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }
}
