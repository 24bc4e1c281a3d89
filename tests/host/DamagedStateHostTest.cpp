// Host states damaged at their end, where the framework keeps its own
// trailer (its data, a 64-bit size and the text "JUCEPrivateData"), restored
// through the bundle as a DAW restores a project.
#include "BundleFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// The trailer ends the component bytes: an 8-byte size followed by these 15 magic bytes.
constexpr size_t kMagicBytes = 15;   // "JUCEPrivateData"
constexpr size_t kSizeBytes = 8;

// JUCE's VST3 hosting keeps the plug-in component's own bytes in base64
// under "IComponent".
juce::MemoryBlock component_bytes(const juce::MemoryBlock& host_state)
{
    // Returns an empty block when the state is not the framework's binary XML or has no IComponent
    // child.
    juce::MemoryBlock bytes;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(host_state.getData(), (int) host_state.getSize()))
        if (auto* component = xml->getChildByName("IComponent"))
            bytes.fromBase64Encoding(component->getAllSubText());
    return bytes;
}

juce::MemoryBlock with_component_bytes(const juce::MemoryBlock& host_state, const juce::MemoryBlock& bytes)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary(host_state.getData(), (int) host_state.getSize());
    juce::MemoryBlock out;
    // An empty result marks a state that is not the framework's binary XML or has no IComponent
    // child.
    if (xml == nullptr || xml->getChildByName("IComponent") == nullptr)
        return out;
    auto* component = xml->getChildByName("IComponent");
    // Replaces the old base64 text so only the new bytes remain.
    component->deleteAllTextElements();
    component->addTextElement(bytes.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary(*xml, out);
    return out;
}

uint64_t trailer_size(const juce::MemoryBlock& bytes)
{
    uint64_t size = 0;
    // Reads the 8 bytes right before the magic in host byte order. The block must hold at least 23
    // bytes, which the test asserts before calling.
    std::memcpy(&size, (const char*) bytes.getData() + bytes.getSize() - kMagicBytes - kSizeBytes, kSizeBytes);
    return size;
}

juce::MemoryBlock with_trailer_size(juce::MemoryBlock bytes, uint64_t size)
{
    // The block is taken by value, so only this copy is patched.
    std::memcpy((char*) bytes.getData() + bytes.getSize() - kMagicBytes - kSizeBytes, &size, kSizeBytes);
    return bytes;
}

bool near(const std::vector<float>& a, const std::vector<float>& b)
{
    // Vectors of different lengths never match; otherwise each value may differ by at most 1e-3.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1.0e-3f)
            return false;
    return true;
}
}

// Each damaged state is restored over an unchanged instance: afterwards the
// instance holds either its own values or those of the saved state.
TEST(DamagedHostStateThroughTheBundle, TruncatedOrWrongTrailerSizesNeverCrashAndChangeAllOrNothing)
{
    auto host = bundle::load();
    ASSERT_NE(host, nullptr);
    // Captured before any change, so it holds the instance's starting values.
    const juce::MemoryBlock plain = host->save_state();
    const std::vector<float> plain_values = bundle::values(*host);
    bundle::parameter(*host, "Tube").setValueNotifyingHost(0.9f);
    bundle::parameter(*host, "Low Pass").setValueNotifyingHost(0.25f);
    bundle::parameter(*host, "Low Cut").setValueNotifyingHost(1.0f);
    const juce::MemoryBlock saved = host->save_state();
    const std::vector<float> saved_values = bundle::values(*host);
    // The two allowed outcomes must differ, or the all-or-nothing check below could not tell them
    // apart.
    ASSERT_FALSE(near(plain_values, saved_values));

    const juce::MemoryBlock bytes = component_bytes(saved);
    ASSERT_GT(bytes.getSize(), 64u);
    ASSERT_EQ(juce::String::createStringFromData((const char*) bytes.getData() + bytes.getSize() - kMagicBytes,
                                                 (int) kMagicBytes), "JUCEPrivateData");
    std::vector<std::pair<juce::String, juce::MemoryBlock>> damaged;
    // Cuts of 1 to 64 bytes first shorten the magic, then the size field, then the data before it.
    for (size_t cut = 1; cut <= 64; ++cut)
        damaged.emplace_back("cut " + juce::String((int) cut), juce::MemoryBlock(bytes.getData(), bytes.getSize() - cut));
    const uint64_t size = trailer_size(bytes);
    // Wrong sizes: zero, one, off by one either way, a large 31-bit value and the top bit alone.
    for (const uint64_t wrong : { uint64_t { 0 }, uint64_t { 1 }, size - 1, size + 1, uint64_t { 0x7fffffff },
                                  uint64_t { 1 } << 63 })
        damaged.emplace_back("size " + juce::String((juce::int64) wrong), with_trailer_size(bytes, wrong));

    for (const auto& [name, state] : damaged)
    {
        // Resetting to the plain state before each case keeps one damaged restore from affecting
        // the next.
        host->restore_state(plain);
        host->restore_state(with_component_bytes(saved, state));
        const std::vector<float> now = bundle::values(*host);
        EXPECT_TRUE(near(now, plain_values) || near(now, saved_values)) << name;
    }

    RenderSettings settings;
    settings.seconds = 0.5;
    // After every damaged restore the instance must still render finite samples within [-1, 1].
    EXPECT_TRUE(bundle::finite_and_bounded(host->render(bundle::tones(22050, 44100.0), settings).output));
}
