/*
 * Runs a real processor and editor next to a main view, with ViewClient standing in for the root
 * component. cycle processes one silent block and then one exchange tick, which sends the view's
 * requests to the engine and delivers records back through the client. The first test waits for
 * the engine's elements, clicks the dry/wet sequencer display and expects record 521 to name that
 * element's level and number. The derived fixture draws the view in a window and checks that the
 * overlay's bound slots follow the elements marked by label, both before and after request 1040
 * removes an element.
 */
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "MessagePump.h"
#include "engine/FFX_Element.h"
#include "gui/EngineExchange.h"
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/TempUserFolder.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/ScreenWait.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the root component: gives the view its display records and
// passes its requests on; remembers which shape generators the engine
// showed in the shape editor (record 521).
struct ViewClient : ExchangeClient
{
    explicit ViewClient(VORN_OPENGL_FINAL_FX& v) : view(v) {}

    // Only pending records are handled, and each is cleared so a later tick skips it.
    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override
    {
        for (COMMAND_POST* r : *inbox)
        {
            if (! r->pending)
                continue;
            r->pending = false;
            if (r->command == 510 && r->data != nullptr)
            {
                // Record 510 carries a new element list; ownership passes to the view, and data is
                // nulled so the record no longer points at it.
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
    // Buses are enabled and playback prepared before the editor is created; the view size 1572 x
    // 242 is the same one the click position is computed from.
    MainViewWithEngine()
    {
        processor.enableAllBuses();
        processor.prepareToPlay(44100.0, 256);
        editor.reset(static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
        view.setSize(1572, 242);
    }
    // The processor is told the editor is going before the editor is destroyed.
    ~MainViewWithEngine() override
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    // A block, then one exchange tick.
    void cycle()
    {
        // A silent stereo block of 256 samples, the size given to prepareToPlay.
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
    // Declared after view, because members are built in order and the client keeps a reference to
    // the view.
    ViewClient client { view };
};
}

TEST_F(MainViewWithEngine, AClickOnTheDryWetSequencerOpensItsShapeGeneratorInTheShapeEditor)
{
    // Up to four cycles, until the engine has sent its element list.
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
    // The element's box is in fractions of the view, so its centre in pixels is the fraction times
    // 1572 and 242.
    click.position = click.down_position = { (e.x + 0.5f * e.w) * 1572.0f, (e.y + 0.5f * e.h) * 242.0f };
    click.modifiers = juce::ModifierKeys::leftButtonModifier;
    view.pointer_down(click);
    view.pointer_up(click);
    for (int i = 0; i < 4 && client.shown.empty(); ++i)
        cycle();
    ASSERT_EQ(client.shown.size(), 1u);
    EXPECT_EQ(client.shown[0], std::make_pair(e.level, e.number));
}

namespace
{
// The same, with the view drawing its frames in a window.
struct MainViewGlRenderWithEngine : MainViewWithEngine
{
    // The element carrying each slot's marker in the view's list, -1 for none.
    std::vector<int> marked_elements() const
    {
        // Scanning from the last element down leaves each slot with the lowest index whose label
        // contains "VASKARC" followed by the slot number.
        std::vector<int> marked(VaskOverlay::kSlots, -1);
        for (int s = 0; s < VaskOverlay::kSlots; ++s)
            for (int i = view.FFX_Element_count() - 1; i >= 0; --i)
                if (juce::String(view.element(i)->label).contains("VASKARC" + juce::String(s)))
                    marked[(size_t) s] = i;
        return marked;
    }
    std::vector<int> bound_elements()
    {
        std::vector<int> bound;
        // The overlay's bindings are read only between begin_update and end_update of the
        // hand-over.
        EXPECT_TRUE(view.hand_over().begin_update());
        for (int s = 0; s < VaskOverlay::kSlots; ++s)
            bound.push_back(view.vask_overlay().element_of(s));
        view.hand_over().end_update();
        return bound;
    }
    void draw_two_frames()
    {
        const int frames = view.frame_count;
        // Waits for at least two frames beyond the count at entry, so the overlay has taken a full
        // frame after any change.
        pump_until([&] { return view.frame_count > frames + 1; }, kScreenWaitMs);
    }
};
}

// Mended: after the engine rebuilt the panel the slots stayed on the old
// indexes, and other elements drove the animation.
TEST_F(MainViewGlRenderWithEngine, AfterRequest1040RebuildsThePanelTheArcSlotsFollowTheNewElements)
{
    for (int i = 0; i < 4 && view.FFX_Element_count() == 0; ++i)
        cycle();
    DesktopWindow window(view, 786, 121);
    window.wait_until_shown();
    draw_two_frames();
    const std::vector<int> before = marked_elements();
    EXPECT_EQ(bound_elements(), before);

    // The Vask sequencer's morph input lets go of the front panel's LFO knob,
    // which leaves the panel.
    const int count = view.FFX_Element_count();
    view.___POST(1040, false, 0, 10, 0, 0, 0.0f, 0.0f, 0.0f, SG_INPUT_MORPH, 0, 0, nullptr, nullptr);
    // Cycles until the element count changes; exactly one element must leave.
    for (int i = 0; i < 4 && view.FFX_Element_count() == count; ++i)
        cycle();
    ASSERT_EQ(view.FFX_Element_count(), count - 1);
    const std::vector<int> after = marked_elements();
    // The markers must have moved, or the check after drawing would not show the slots following
    // them.
    ASSERT_NE(after, before);
    draw_two_frames();
    EXPECT_EQ(bound_elements(), after);
}
