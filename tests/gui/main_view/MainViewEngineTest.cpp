#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "chain/FFX_Element.h"
#include "gui/EngineExchange.h"
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/TempUserFolder.h"
#include "support/gui/FakeUiServices.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the root component: gives the view its display records and
// passes its requests on; remembers which shape generators the engine
// showed in the shape editor (record 521).
struct ViewClient : ExchangeClient
{
    explicit ViewClient(VORN_OPENGL_FINAL_FX& v) : view(v) {}

    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override
    {
        for (COMMAND_POST* r : *inbox)
        {
            if (! r->pending)
                continue;
            r->pending = false;
            if (r->command == 510 && r->data != nullptr)
            {
                view.take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>>(
                    static_cast<std::vector<FFX_Element*>*>(r->data)));
                r->data = nullptr;
            }
            else if (r->command == 521)
                shown.push_back({ r->lv, r->sg });
        }
    }
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) override { view.fill_all_posts(requests); }
    void set_engine_running(bool running) override { view.set_engine_running(running); }

    VORN_OPENGL_FINAL_FX& view;
    std::vector<std::pair<int, int>> shown;
};

struct MainViewWithEngine : ::testing::Test
{
    MainViewWithEngine()
    {
        processor.enableAllBuses();
        processor.prepareToPlay(44100.0, 256);
        editor.reset(static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
        view.setSize(1572, 242);
    }
    ~MainViewWithEngine() override
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    // A block, then one exchange tick.
    void cycle()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
        editor->engine_exchange().tick(&client);
    }

    TempUserFolder user_folder;
    FakeUiServices silent_dialogs;
    VornAudioProcessor processor;
    std::unique_ptr<VornAudioProcessorEditor> editor;
    VORN_OPENGL_FINAL_FX view;
    ViewClient client { view };
};
}

TEST_F(MainViewWithEngine, AClickOnTheDryWetSequencerOpensItsShapeGeneratorInTheShapeEditor)
{
    for (int i = 0; i < 4 && view.FFX_Element_count() == 0; ++i)
        cycle();
    int display = -1;
    for (int i = 0; i < view.FFX_Element_count() && display < 0; ++i)
        if (juce::String(view.element(i)->label).contains("Dry/Wet Sequencer"))
            display = i;
    ASSERT_GE(display, 0);
    const FFX_Element& e = *view.element(display);
    ASSERT_TRUE(e.kind == FFX_KIND_SHAPE || e.kind == FFX_KIND_MORPH_SHAPE);

    FFX_Pointer click;
    click.position = click.down_position = { (e.x + 0.5f * e.w) * 1572.0f, (e.y + 0.5f * e.h) * 242.0f };
    click.modifiers = juce::ModifierKeys::leftButtonModifier;
    view.pointer_down(click);
    view.pointer_up(click);
    for (int i = 0; i < 4 && client.shown.empty(); ++i)
        cycle();
    ASSERT_EQ(client.shown.size(), 1u);
    EXPECT_EQ(client.shown[0], std::make_pair(e.level, e.number));
}
