/*
 * Builds the harness. It wires a root component to fake views and puts the real curve editor in
 * place of the fake shape editor. It loads the sequencer from the built-in structure and hands the
 * root a command record, so that the editor binds to the root's copy. The editor is then shown in
 * a desktop window, where draw_frames and grab let tests wait for frames and read pixels.
 */
#include "CurveEditorHarness.h"

#include "MessagePump.h"
#include "ScreenGrab.h"
#include "chain/BuiltInStructure.h"
#include "chain/StructureCarrier.h"
#include "shapes/SG.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// The command number placed in the record that asks the root to show an SG.
constexpr int kShowSG = 521;

// The sequencer as the chain loads it from the built-in structure.
std::unique_ptr<SG> built_in_sequencer()
{
    // Each lookup down the XML tree yields null when its parent or the element is missing, so a
    // broken structure ends in nullptr rather than a crash.
    const juce::MemoryBlock block = StructureCarrier::decode(_HEXFILETOLOAD_HASH, _HEXFILETOLOAD_HASH_COUNT);
    const auto document = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    const juce::XmlElement* all = document != nullptr ? document->getFirstChildElement() : nullptr;
    const juce::XmlElement* sgc = all != nullptr ? all->getChildByName("SGC") : nullptr;
    const juce::XmlElement* chain = sgc != nullptr ? sgc->getChildByName("SGCHAIN") : nullptr;
    const juce::XmlElement* structure = chain != nullptr ? chain->getChildByName("Structure") : nullptr;
    const juce::XmlElement* element =
        structure != nullptr ? structure->getChildByName("SG" + juce::String(CurveEditorHarness::kSequencer)) : nullptr;
    if (element == nullptr)
        return nullptr;
    auto sg = std::make_unique<SG>();
    sg->load_XML_this(element, true);
    return sg;
}
}

CurveEditorHarness::CurveEditorHarness(int width, int height)
{
    root.attach(&main_view, &shape_editor, &preset_bar);
    // Created with no SG or table; it is bound later through the command record, and seeds 11 and
    // 13 keep its random tools repeatable.
    curve = std::make_unique<VORN_SG_EDITOR_CURVE_GL>(nullptr, nullptr, VORN_SG_EDITOR_CURVE_GL::Seeds { 11, 13 });
    shape_editor.real = curve.get();

    const std::unique_ptr<SG> sequencer = built_in_sequencer();
    if (sequencer != nullptr)
    {
        // The inbox owns one heap record; after the root has taken it, each record is handed back
        // through COMMAND_POST_release.
        std::vector<COMMAND_POST*> inbox { new COMMAND_POST() };
        COMMAND_POST& record = *inbox.front();
        record.command = kShowSG;
        record.pending = true;
        record.rk = sequencer->block->ID_RK;
        record.lv = sequencer->block->ID_LV;
        record.fx = sequencer->block->ID_FX;
        record.sg = sequencer->block->ID_SG;
        // The record's data is a separate SG built from the sequencer, which is itself freed when
        // the constructor returns.
        record.data = new SG(sequencer.get());
        root.COMMAND_send_GUI_POST(&inbox);
        for (COMMAND_POST* r : inbox)
            COMMAND_POST_release(r);
    }
    window = std::make_unique<DesktopWindow>(*curve, width, height);
    window->wait_until_shown();
}

// The editor goes first: its context watches the window.
CurveEditorHarness::~CurveEditorHarness()
{
    window->removeAllChildren();
    curve.reset();
}

bool CurveEditorHarness::draw_frames(int frames, int timeout_ms)
{
    curve->set_cover_level(0.0f);
    // The target counts from now, so earlier frames do not count: with 10 drawn and frames set to
    // 3, it waits for frame 13.
    const int target = curve->frame_count + frames;
    return pump_until([&] { return curve->frame_count >= target; }, timeout_ms);
}

juce::Image CurveEditorHarness::grab() { return ScreenGrab::window_of(*window); }
