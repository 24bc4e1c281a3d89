// Built and run under ThreadSanitizer by the test command, and with the
// other sanitizers among the GUI tests.
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
constexpr int kRounds = 48;
constexpr int kRestoreEvery = 8;
constexpr int kNewEditorEvery = 16;
// A host's audio thread leaves gaps between its blocks; one that never did
// would leave the others no moment to have the engine.
constexpr auto kGapBetweenBlocks = std::chrono::microseconds(300);

std::unique_ptr<VornAudioProcessorEditor> open_editor(VornAudioProcessor& processor)
{
    return std::unique_ptr<VornAudioProcessorEditor>(
        static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
}

void close_editor(VornAudioProcessor& processor, std::unique_ptr<VornAudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted(editor.get());
    editor.reset();
}
}   // namespace

// The audio thread plays the whole engine without end while the message
// thread, in turn, exchanges records with an open editor, saves the state,
// restores it and opens a new editor. None of them may overlap a block
// (ThreadSanitizer reports any access they share unguarded) and every save
// is a complete state.
TEST(HandOverStress, BlocksRaceExchangesSavesRestoresAndNewEditors)
{
    TempUserFolder user;
    VornAudioProcessor processor;
    processor.enableAllBuses();
    processor.prepareToPlay(44100.0, 64);
    auto editor = open_editor(processor);

    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 64);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.clear();
            {
                // As the host's wrapper runs every block.
                const juce::ScopedLock callback_lock(processor.getCallbackLock());
                processor.processBlock(buffer, midi);
            }
            ++blocks;
            std::this_thread::sleep_for(kGapBetweenBlocks);
        }
    });

    int unreadable_saves = 0;
    for (int round = 1; round <= kRounds; ++round)
    {
        editor->engine_exchange().tick(&editor->root());
        juce::MemoryBlock saved;
        processor.getStateInformation(saved);
        if (juce::AudioProcessor::getXmlFromBinary(saved.getData(), (int) saved.getSize()) == nullptr)
            ++unreadable_saves;
        if (round % kRestoreEvery == 0)
            processor.setStateInformation(saved.getData(), (int) saved.getSize());
        if (round % kNewEditorEvery == 0)
        {
            close_editor(processor, editor);
            editor = open_editor(processor);
        }
    }
    stop.store(true);
    audio.join();
    close_editor(processor, editor);

    EXPECT_EQ(unreadable_saves, 0);
    EXPECT_GT(blocks.load(), kRounds) << "the engine played throughout";
}
