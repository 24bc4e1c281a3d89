// A preset from outside whose shapes carry phase offsets near the float
// limit: the whole editor opens the shape editor over it and draws, with the
// offsets kept to one cycle either way. And knobs and buttons whose display
// values (styles and colours) no engine sends, as a crafted structure
// document could hold them: the front panel draws and paints them. Under the
// sanitizer build a cast of such a value into pixels would stop the test.
#include "gui/PluginEditor.h"

#include "MessagePump.h"
#include "engine/FFX_Element.h"
#include "gui/VORN_GUI_MAIN.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "plugin/PluginProcessor.h"
#include "shapes/VORN_SHAPE.h"
#include "support/TempUserFolder.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/PanelClick.h"
#include "support/gui/ScreenWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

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

    void open_editor()
    {
        editor.reset(static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
        window = std::make_unique<DesktopWindow>(*editor, editor->getWidth(), editor->getHeight());
        ASSERT_TRUE(window->wait_until_shown());
    }

    // Blocks run while the editor's timer exchanges records, until `done`.
    bool run_until(const std::function<bool()>& done, int timeout_ms = kScreenWaitMs)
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
        open_editor();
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

namespace
{
// The panel's own records, the first knob's and the first button grid's
// styles and colours set to one value, but for the counts among the styles
// (a knob's particles and ticks, a grid's columns, rows and layout), which
// reach the programs as floats: at the float limit each of these draws
// covers the view, and with 1024 particles a pixel or a thousand cells
// llvmpipe takes minutes a frame. Shape displays are left out (their copies
// carry no shape).
constexpr int kKnobCounts[] = { 16, 32 };
constexpr int kGridCounts[] = { 15, 16, 17, 20 };

std::unique_ptr<std::vector<FFX_Element*>> with_display_values(const VORN_OPENGL_FINAL_FX& panel, float v)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    bool knob_done = false, buttons_done = false;
    for (int i = 0; i < panel.FFX_Element_count(); ++i)
    {
        const FFX_Element* e = panel.element(i);
        if (e->kind == FFX_KIND_SHAPE || e->kind == FFX_KIND_MORPH_SHAPE)
            continue;
        auto* copy = new FFX_Element(e);
        const bool knob = copy->kind >= FFX_KIND_KNOB && copy->kind <= FFX_KIND_KNOB_ONE_LIGHT;
        bool& done = knob ? knob_done : buttons_done;
        if ((knob || copy->kind == FFX_KIND_BUTTONS) && ! done)
        {
            std::fill(std::begin(copy->style), std::end(copy->style), v);
            const auto keep = [&](const auto& counts) {
                for (const int k : counts)
                    copy->style[k] = e->style[k];
            };
            if (knob)
                keep(kKnobCounts);
            else
                keep(kGridCounts);
            for (auto& colour : copy->colours)
                std::fill(std::begin(colour), std::end(colour), v);
            done = true;
        }
        list->push_back(copy);
    }
    return list;
}
}

TEST_F(CraftedPresetGlRender, KnobsAndButtonsWithDisplayValuesAtTheFloatLimitsDrawAndPaint)
{
    open_editor();
    VORN_OPENGL_FINAL_FX& panel = editor->root().front_panel();
    // A loaded machine draws the whole editor on llvmpipe slowly: each wait
    // is for frames, however long they take up to a minute.
    constexpr int kFrameWaitMs = 60000;
    ASSERT_TRUE(run_until([&] { return panel.frame_count.load() > 0; }, kFrameWaitMs)) << "the panel drew no frames";
    const float huge = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
    for (const float v : { huge, -huge, std::numeric_limits<float>::quiet_NaN(), inf, -inf })
    {
        SCOPED_TRACE(v);
        panel.take_FFX_Elements(with_display_values(panel, v));
        panel.repaint();
        const int frames = panel.frame_count.load();
        EXPECT_TRUE(run_until([&] { return panel.frame_count.load() > frames + 2; }, kFrameWaitMs))
            << "the panel drew no frames";
        EXPECT_EQ(panel.programs_state.load(), 1) << panel.compile_error;
    }
}
