// The editor in a desktop window, opened and closed while a block thread
// plays the built-in panel in real time at small host blocks. Like the
// host's VST3 wrapper, the block thread holds the framework's callback lock
// for the whole block.
#include <gtest/gtest.h>

// The framework's X11 declarations (after the test framework, whose names
// X11's macros would replace), to open a desktop window under Xvfb.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/FakePlayHead.h"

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

// With no window manager the X server has never heard of the window
// manager's atoms (WM_PROTOCOLS and others), and the framework, which looks
// them up once without creating them, sends atom 0 for a new window
// (BadAtom). Creating them and looking them up again lets a desktop window
// open under Xvfb.
void create_window_manager_atoms()
{
    auto* system = juce::XWindowSystem::getInstance();
    ::Display* display = system->getDisplay();
    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        juce::X11Symbols::getInstance()->xInternAtom(display, name, 0);
    const_cast<juce::XWindowSystemUtilities::Atoms&>(system->getAtoms()) = juce::XWindowSystemUtilities::Atoms(display);
}

// Opens the editor in a desktop window, lets it exchange, closes it, again.
void open_and_close_the_editor(VornAudioProcessor& processor, const std::atomic<bool>& done)
{
    auto* messages = juce::MessageManager::getInstance();
    create_window_manager_atoms();
    for (int opening = 0; opening < kOpenings && ! done.load(); ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        juce::Component window;
        window.setSize(editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible(*editor);
        window.addToDesktop(0);
        window.setVisible(true);
        messages->runDispatchLoopUntil(120);
        window.removeChildComponent(editor.get());
        processor.editorBeingDeleted(editor.get());   // as the host's wrapper does
        editor.reset();
        window.removeFromDesktop();
        messages->runDispatchLoopUntil(30);
    }
    run_messages_until(done);
}
}   // namespace

// Under the sanitizers a block may take longer than real time, and blocks
// then run back to back: the assertion is the stall's signature (a block
// waiting for an exchange that waits for the block's lock), not a budget.
TEST(EditorStall, NoBlockStallsWhileTheEditorOpensAndClosesInAWindow)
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
