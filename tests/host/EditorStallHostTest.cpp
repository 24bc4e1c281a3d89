// The bundle's editor attached to a desktop window, opened and closed while
// a block thread plays in real time at small host blocks, as a DAW runs it.
#include "BlockRender.h"
#include "EditorWindow.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr double kStallSeconds = 2.0;
constexpr int kOpenings = 8;

struct RealTimeRender
{
    juce::AudioBuffer<float> output;
    double worst_block_ms = 0.0;
};

// Blocks run on their own thread, each started at its time in the stream
// (or at once when the one before ran late); `message_loop` runs meanwhile.
RealTimeRender render_in_real_time(juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                   int block_size, const std::function<void(const std::atomic<bool>&)>& message_loop)
{
    HostPlayHead play_head;
    play_head.sample_rate = block_render::kRate;
    plugin.setPlayHead(&play_head);
    plugin.setRateAndBufferSizeDetails(block_render::kRate, block_size);
    plugin.prepareToPlay(block_render::kRate, block_size);

    RealTimeRender result;
    result.output.setSize(2, input.getNumSamples());
    std::atomic<bool> done { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, block_size);
        juce::MidiBuffer midi;
        const auto stream_start = std::chrono::steady_clock::now();
        for (int start = 0; start < input.getNumSamples(); start += block_size)
        {
            std::this_thread::sleep_until(stream_start + std::chrono::duration<double>(start / block_render::kRate));
            const int n = std::min(block_size, input.getNumSamples() - start);
            block.setSize(2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                block.copyFrom(c, 0, input, c, start, n);
            midi.clear();
            play_head.set_block_start(start);
            const auto begin = std::chrono::steady_clock::now();
            plugin.processBlock(block, midi);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
            result.worst_block_ms = std::max(result.worst_block_ms, took.count());
            for (int c = 0; c < 2; ++c)
                result.output.copyFrom(c, start, block, c, 0, n);
        }
        done.store(true);
    });
    message_loop(done);
    audio.join();
    plugin.releaseResources();
    plugin.setPlayHead(nullptr);
    return result;
}

// Opens the editor in a desktop window, lets it run, closes it, again.
void open_and_close_the_editor(juce::AudioPluginInstance& plugin, const std::atomic<bool>& done)
{
    auto* messages = juce::MessageManager::getInstance();
    for (int opening = 0; opening < kOpenings && ! done.load(); ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        {
            EditorWindow window(*editor, { 0, 0 });
            messages->runDispatchLoopUntil(120);
        }
        editor.reset();
        messages->runDispatchLoopUntil(30);
    }
    while (! done.load())
        messages->runDispatchLoopUntil(10);
}
}   // namespace

// The renders keep the real-time pace on average under the sanitizers, but
// on a loaded machine single blocks there take from tens to a few hundred
// milliseconds with or without the editor (the engine's own work, such as
// finishing a shape recording, runs unoptimised). The assertion is the
// stall's signature instead: a block waiting for an exchange that waits for
// the block's lock ran into the 1000 ms bound; no block may take half of it.
TEST(EditorStallThroughTheBundle, NoBlockStallsWhileTheEditorOpensAndClosesInAWindow)
{
    constexpr double kStallMs = 500.0;
    const auto input = block_render::sine(kStallSeconds, 220.0, 0.5f);
    for (const int block_size : { 32, 64 })
    {
        auto without_editor = block_render::load(block_size);
        const auto expected = render_in_real_time(without_editor->instance(), input, block_size,
                                                  [](const std::atomic<bool>& done) {
                                                      while (! done.load())
                                                          juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
                                                  });

        auto host = block_render::load(block_size);
        auto& plugin = host->instance();
        const auto result = render_in_real_time(plugin, input, block_size, [&](const std::atomic<bool>& done) {
            open_and_close_the_editor(plugin, done);
        });
        std::printf("[ real time ] host blocks of %d (%.3f ms): the longest block took %.3f ms (%.3f ms without "
                    "the editor)\n",
                    block_size, 1000.0 * block_size / block_render::kRate, result.worst_block_ms, expected.worst_block_ms);
        EXPECT_LT(result.worst_block_ms, kStallMs) << "blocks of " << block_size;

        float difference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < input.getNumSamples(); ++i)
                difference = std::max(difference, std::abs(result.output.getSample(c, i) - expected.output.getSample(c, i)));
        EXPECT_LE(difference, 1.0e-6f) << "blocks of " << block_size << ": the editor changed the sound";
    }
}
