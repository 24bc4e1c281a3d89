// The editor opened and closed while the host's audio thread keeps processing,
// as a user does in a playing project.
#include "BundleFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Creates and destroys the bundle's editor twenty times on the message thread while a second
// thread keeps calling processBlock on the same prepared instance, each round's editor deleted
// when its unique_ptr leaves scope. The threads share only atomics: stop ends the audio loop,
// bounded records any block that bundle::finite_and_bounded rejects, and blocks counts processed
// blocks. The audio thread is joined before releaseResources, so no block runs on a released
// plugin. A missing editor ends the rounds early with a failure.
TEST(EditorThroughTheBundle, OpensAndClosesTwentyTimesWhileAnotherThreadProcesses)
{
    auto host = bundle::load();
    ASSERT_NE(host, nullptr);
    auto& plugin = host->instance();
    plugin.prepareToPlay(44100.0, 512);
    std::atomic<bool> stop { false };
    std::atomic<bool> bounded { true };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        const auto input = bundle::tones(512, 44100.0);
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.makeCopyOf(input, true);
            plugin.processBlock(buffer, midi);
            midi.clear();
            if (! bundle::finite_and_bounded(buffer))
                bounded.store(false);
            ++blocks;
            // An audio thread waits for the device between blocks.
            juce::Thread::sleep(1);
        }
    });
    for (int round = 0; round < 20; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
        if (editor == nullptr)
        {
            ADD_FAILURE() << "no editor in round " << round;
            break;
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        EXPECT_GT(editor->getHeight(), 0);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    stop.store(true);
    audio.join();
    plugin.releaseResources();
    EXPECT_TRUE(bounded.load());
    EXPECT_GT(blocks.load(), 0);
}
