/*
 * Drives a VornAudioProcessor through the host's getStateInformation and setStateInformation
 * calls. StateFixture gives each test its own processor in a temporary user folder, prepared at
 * 44.1 kHz with 512-sample blocks. It also has helpers to save and restore state and to find the
 * knob at kKnobSlot. The tests cover a round trip of knob position, editor height and preset name,
 * the XML inside a saved state, blocks that are refused without changing anything, and a block
 * held on another thread while state is saved and restored. After every restore the fixture checks
 * that processing is not suspended and that an exchange can begin.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "plugin/PluginProcessor.h"
#include "shapes/SG.h"
#include "support/HoldingPlayHead.h"
#include "support/PlayOneBlock.h"
#include "support/TempUserFolder.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{

// Members are built in declaration order, so `user` exists before the processor is constructed and
// the processor starts in the temporary folder.
struct StateFixture
{
    StateFixture() : processor(std::make_unique<VornAudioProcessor>())
    {
        processor->enableAllBuses();
        processor->prepareToPlay(44100.0, 512);
    }

    // Picks the master-connected shape generator whose preset slot is kKnobSlot. With no match it
    // records a failure and returns the first structure entry.
    SG& knob()
    {
        for (SG* sg : processor->chain->structure)
            if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] == kKnobSlot)
                return *sg;
        ADD_FAILURE() << "no knob";
        return *processor->chain->structure.front();
    }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        processor->getStateInformation(block);
        return block;
    }

    void restore(const juce::MemoryBlock& block)
    {
        // The size is cast to setStateInformation's int parameter; the largest block here is 5
        // MiB, far within range.
        processor->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    }

    // The restore released everything: processing runs and the exchange can start.
    void expect_released()
    {
        EXPECT_FALSE(processor->suspended());
        EXPECT_TRUE(processor->hand_over.try_begin_exchange());
        processor->hand_over.end_exchange();
    }

    TempUserFolder user;
    std::unique_ptr<VornAudioProcessor> processor;
};

// Wraps XML in the binary state format, as a host would pass it back.
juce::MemoryBlock block_of(const juce::XmlElement& root)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(root, block);
    return block;
}
}   // namespace

TEST(HostState, RoundTripRestoresPositionsHeightAndName)
{
    StateFixture a;
    a.knob().block->SG_GUI_POS_CURRENT_IN = 0.3f;
    a.processor->editor_height = 600;
    a.processor->chain->current_preset_name = "Night Drive";
    const juce::MemoryBlock saved = a.state();

    StateFixture b;
    b.restore(saved);
    EXPECT_FLOAT_EQ(b.knob().block->SG_GUI_POS_CURRENT_IN, 0.3f);
    // The restored height is only queued as pending for the editor, not applied.
    EXPECT_TRUE(b.processor->chain->pending_editor_height);
    EXPECT_EQ(b.processor->chain->pending_editor_height_px, 600);
    // The restored name likewise lands in pending_preset_name.
    EXPECT_EQ(b.processor->chain->pending_preset_name, "Night Drive");
    b.expect_released();
}

TEST(HostState, StateWithoutAnEditorHeightHasNoGuih)
{
    StateFixture f;
    const juce::MemoryBlock saved = f.state();
    const auto root = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "PRESET");
    const juce::XmlElement* data = root->getFirstChildElement();
    ASSERT_NE(data, nullptr);
    // GUIH is written only when an editor height is set, and a fresh processor has none.
    EXPECT_FALSE(data->hasAttribute("GUIH"));
    // A fresh processor's state names INIT in LP.
    EXPECT_EQ(data->getStringAttribute("LP"), "INIT");
}

TEST(HostState, RootIsMatchedWithoutRegardToCase)
{
    StateFixture f;
    // The lower-case root tag must still restore.
    juce::XmlElement root("preset");
    auto* data = root.createNewChildElement("Preset_Data");
    data->setAttribute("SHO", 1);
    // Knob element names count from 1, so slot kKnobSlot is written as PR followed by kKnobSlot +
    // 1.
    auto* knob = data->createNewChildElement("PR" + juce::String(kKnobSlot + 1));
    // PA 20000 restores as position 0.2, so PA holds the position times 100000.
    knob->setAttribute("PA", 20000);
    knob->setAttribute("HS", 0);
    f.restore(block_of(root));
    EXPECT_FLOAT_EQ(f.knob().block->SG_GUI_POS_CURRENT_IN, 0.2f);
    f.expect_released();
}

TEST(HostState, UnreadableBlocksChangeNothingAndKeepProcessingAlive)
{
    StateFixture f;
    f.knob().block->SG_GUI_POS_CURRENT_IN = 0.42f;
    const juce::MemoryBlock good = f.state();

    // A DFX root is refused even though it carries Preset_Data and a PR11 knob.
    juce::XmlElement structure("DFX");
    structure.createNewChildElement("Preset_Data")->createNewChildElement("PR11")->setAttribute("PA", 0);
    juce::String deep;
    // 5000 unclosed <a> tags, nested too deep to be accepted.
    for (int i = 0; i < 5000; ++i)
        deep << "<a>";
    juce::MemoryBlock deep_block;
    {
        juce::MemoryOutputStream out;
        // Hand-built block: the VC2! marker, then the UTF-8 byte count including the terminator,
        // then the text with its terminator.
        out.write("VC2!", 4);
        const juce::String text = "<PRESET>" + deep;
        out.writeInt(static_cast<int>(text.getNumBytesAsUTF8() + 1));
        out.write(text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
        deep_block = out.getMemoryBlock();
    }
    // 5 MiB of zeros behind the marker, refused for its size.
    juce::MemoryBlock oversized(5 * 1024 * 1024, true);
    std::memcpy(oversized.getData(), "VC2!", 4);

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };
    const std::vector<Case> cases {
        { "garbage", juce::MemoryBlock("not a state block", 17) },
        { "truncated", juce::MemoryBlock(good.getData(), good.getSize() / 2) },
        { "other root", block_of(structure) },
        { "nested too deep", deep_block },
        { "oversized", oversized },
        { "empty", juce::MemoryBlock() },
    };
    // Every bad block must leave the knob at 0.42 and release the hand-over, so the next case and
    // the final block can run.
    for (const Case& k : cases)
    {
        f.restore(k.block);
        EXPECT_FLOAT_EQ(f.knob().block->SG_GUI_POS_CURRENT_IN, 0.42f) << k.what;
        f.expect_released();
    }
    // A null pointer with a nonzero size must be refused the same way.
    f.processor->setStateInformation(nullptr, 100);
    f.expect_released();

    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    f.processor->processBlock(buffer, midi);
    EXPECT_FALSE(f.processor->resync) << "the block ran instead of waiting for a restore";
}

// A block that keeps the engine past the state calls' one-second wait: a
// save meanwhile gives the last complete state (or the restore still
// waiting), never an empty block, and a restore meanwhile runs at the next
// block instead of being dropped.
TEST(HostState, BlockHeldPastOneSecondNeitherEmptiesASaveNorDropsARestore)
{
    // Limit on how long to wait for the audio thread to reach the play head; past it the test
    // fails instead of hanging.
    constexpr int kBlockStartsWithinMs = 20000;
    StateFixture f;
    // A still clock: no block counts as the first after a pause, which
    // would pass every host value to the chain again.
    f.processor->set_clock([] { return 0u; });
    // Three positions tell the states apart: 0.8 only in `wanted`, 0.3 in `complete`, and 0.6 only
    // in the live engine.
    f.knob().block->SG_GUI_POS_CURRENT_IN = 0.8f;
    const juce::MemoryBlock wanted = f.state();
    f.knob().block->SG_GUI_POS_CURRENT_IN = 0.3f;
    const juce::MemoryBlock complete = f.state();
    f.knob().block->SG_GUI_POS_CURRENT_IN = 0.6f;   // changed after the last save

    HoldingPlayHead head;
    f.processor->setPlayHead(&head);
    // play_one_block stops inside the play-head call until released, holding the engine on this
    // thread.
    std::thread audio([&] { play_one_block(*f.processor); });
    if (! head.entered.wait(kBlockStartsWithinMs))
    {
        // Release the block before failing, so the thread can be joined.
        head.released.signal();
        audio.join();
        FAIL() << "the block never asked for its position";
    }

    // This save cannot reach the engine while the block holds it, so it falls back to the last
    // complete state.
    const juce::MemoryBlock while_held = f.state();
    EXPECT_EQ(while_held, complete) << "the last complete state, not an empty block";
    // The restore cannot reach the engine now either, so it is kept for the next block.
    f.restore(wanted);
    EXPECT_EQ(f.state(), wanted) << "the restore waiting for its block is the state the host knows";
    EXPECT_FLOAT_EQ(f.knob().block->SG_GUI_POS_CURRENT_IN, 0.6f) << "nothing touched the engine under the block";

    head.released.signal();
    audio.join();
    // The next block gets no play head, so nothing holds it.
    f.processor->setPlayHead(nullptr);
    EXPECT_FLOAT_EQ(f.knob().block->SG_GUI_POS_CURRENT_IN, 0.6f) << "the held block had started before the restore";
    play_one_block(*f.processor);
    EXPECT_FLOAT_EQ(f.knob().block->SG_GUI_POS_CURRENT_IN, 0.8f) << "the next block ran the restore";
    f.expect_released();

    StateFixture g;
    // A fresh processor restored from f's state shows that a save after the kept restore includes
    // it.
    g.restore(f.state());
    EXPECT_FLOAT_EQ(g.knob().block->SG_GUI_POS_CURRENT_IN, 0.8f) << "a save after the restore holds it";
}
