// The editor opened and closed while a block thread
// plays the built-in panel in real time at small host blocks. Like the
// host's VST3 wrapper, the block thread holds the framework's callback lock
// for the whole block.
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kLength = 88200;   // 2 s
constexpr int kOpenings = 8;

juce::AudioBuffer<float> sine()
{
    juce::AudioBuffer<float> buffer(2, kLength);
    const double w = 2.0 * juce::MathConstants<double>::pi * 220.0 / kRate;
    for (int i = 0; i < kLength; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample(c, i, 0.5f * (float) std::sin(w * i + c));
    return buffer;
}

struct Render
{
    juce::AudioBuffer<float> output { 2, kLength };
    double worst_block_ms = 0.0;
};

// Blocks run on their own thread, each started at its time in the stream
// (or at once when the one before ran late); `message_loop` runs meanwhile.
Render render(VornAudioProcessor& processor, int block_size, const std::function<void(const std::atomic<bool>&)>& message_loop)
{
    const auto input = sine();
    FakePlayHead play_head;
    processor.enableAllBuses();
    processor.setPlayHead(&play_head);
    processor.prepareToPlay(kRate, block_size);
    Render result;
    std::atomic<bool> done { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, block_size);
        juce::MidiBuffer midi;
        const auto stream_start = std::chrono::steady_clock::now();
        for (int start = 0; start < kLength; start += block_size)
        {
            std::this_thread::sleep_until(stream_start + std::chrono::duration<double>(start / kRate));
            const int n = std::min(block_size, kLength - start);
            block.setSize(2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                block.copyFrom(c, 0, input, c, start, n);
            const auto begin = std::chrono::steady_clock::now();
            {
                const juce::ScopedLock callback_lock(processor.getCallbackLock());
                processor.processBlock(block, midi);
            }
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
            result.worst_block_ms = std::max(result.worst_block_ms, took.count());
            for (int c = 0; c < 2; ++c)
                result.output.copyFrom(c, start, block, c, 0, n);
            play_head.advance(n, kRate);
        }
        done.store(true);
    });
    message_loop(done);
    audio.join();
    processor.setPlayHead(nullptr);
    return result;
}

void run_messages_until(const std::atomic<bool>& done)
{
    while (! done.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
}

// Opens the editor, lets it exchange, closes it, again. A desktop window
// for it fails under Xvfb without a window manager (the framework sends X
// atom 0, BadAtom), so the editor runs its exchange timer unattached.
void open_and_close_the_editor(VornAudioProcessor& processor, const std::atomic<bool>& done)
{
    auto* messages = juce::MessageManager::getInstance();
    for (int opening = 0; opening < kOpenings && ! done.load(); ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        messages->runDispatchLoopUntil(120);
        processor.editorBeingDeleted(editor.get());   // as the host's wrapper does
        editor.reset();
        messages->runDispatchLoopUntil(30);
    }
    run_messages_until(done);
}
}   // namespace

// Under the sanitizers a block may take longer than real time, and blocks
// then run back to back: the assertion is the stall's signature (a block
// waiting for an exchange that waits for the block's lock), not a budget.
TEST(EditorStall, NoBlockStallsWhileTheEditorOpensAndCloses)
{
    constexpr double kStallMs = 100.0;
    for (const int block_size : { 32, 64 })
    {
        VornAudioProcessor without_editor;
        const auto expected = render(without_editor, block_size, run_messages_until);

        VornAudioProcessor processor;
        const auto result = render(processor, block_size, [&](const std::atomic<bool>& done) {
            open_and_close_the_editor(processor, done);
        });
        std::printf("[ real time ] host blocks of %d (%.3f ms): the longest block took %.3f ms\n", block_size,
                    1000.0 * block_size / kRate, result.worst_block_ms);
        EXPECT_LT(result.worst_block_ms, kStallMs) << "blocks of " << block_size;

        float difference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kLength; ++i)
                difference = std::max(difference, std::abs(result.output.getSample(c, i) - expected.output.getSample(c, i)));
        EXPECT_LE(difference, 1.0e-6f) << "blocks of " << block_size << ": the editor changed the sound";
    }
}
