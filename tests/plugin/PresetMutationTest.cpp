// Seeded random mutations of preset documents, preset files and host state
// fed to the loaders: nothing may crash, trip a sanitizer, or leave a value
// out of its range.
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "engine/COMMAND_POST.h"
#include "plugin/PluginProcessor.h"
#include "shapes/SG.h"
#include "shapes/UserFolders.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
// A fixed seed makes each run apply the same edits in the same order, so a failing round repeats.
constexpr unsigned kSeed = 20240101;
constexpr int kRounds = 150;

// One random edit: flip bits, drop a range, repeat a range, or insert markup.
std::string mutate(std::string text, std::mt19937& random)
{
    // An empty text has no position to pick from, so it is returned unchanged.
    if (text.empty())
        return text;
    // Draws uniformly from 0 to n - 1; n must be at least 1.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const size_t at = pick(text.size());
    // length runs from 1 to min(64, size - at), so at + length never passes the end. Example: size
    // 10 and at 8 give a length of 1 or 2.
    const size_t length = 1 + pick(std::min<size_t>(64, text.size() - at));
    switch (pick(5))
    {
        case 0:
            // Each byte in the range gets one randomly chosen bit flipped.
            for (size_t i = 0; i < length; ++i)
                text[at + i] = static_cast<char>(text[at + i] ^ (1 << pick(8)));
            break;
        case 1:
            text.erase(at, length);
            break;
        case 2:
            // Copies the range in front of itself, so it appears twice in a row.
            text.insert(at, text.substr(at, length));
            break;
        case 3:
        {
            // Fragments carrying negative, huge, INT_MAX, NaN and overflowing values, plus a stray
            // closing tag, pushed in mid-text.
            static const char* const pieces[] = { "<PR1 PA=\"-1\">", "HS=\"1\"", "<all_shapes HS=\"99999\">",
                                                  "<SH0 nos=\"2147483647\">", "\"NaN\"", "\"1e999\"",
                                                  "</Preset_Data>", "GUIH=\"-99999999999\"" };
            text.insert(at, pieces[pick(std::size(pieces))]);
            break;
        }
        // Picks 4 truncate at at, and at is below the size, so the text always gets shorter and
        // may become empty.
        default:
            text.resize(at);
            break;
    }
    return text;
}

// Checks written as v >= 0 && v <= 1 also fail for NaN, since every comparison with NaN is false.
void expect_sane(const Engine_FX_Chain& chain)
{
    for (const SG* sg : chain.structure)
    {
        const SG_PARAM_BLOCK& b = *sg->block;
        for (float v : { b.SG_GUI_POS_CURRENT_IN, b.SG_GUI_POS_CURRENT_OUT, b.SG_GUI_POS_FOLLOW_OUT })
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        ASSERT_LE(sg->shapes.size(), SG::kMaxShapes);
        ASSERT_GE(b.SG_GRID_X, 1);
        ASSERT_GE(b.SG_GRID_Y, 1);
    }
    if (chain.pending_editor_height)
    {
        ASSERT_TRUE(chain.pending_editor_height_px >= 200 && chain.pending_editor_height_px <= 16384);
    }
}

// Copies every byte, zeros included, using the block's size rather than a terminator.
std::string string_of(const juce::MemoryBlock& block)
{
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

juce::MemoryBlock block_of(const std::string& text) { return juce::MemoryBlock(text.data(), text.size()); }
}   // namespace

// The seed text is the state of a fresh prepared processor. Each round loads a mutated copy and
// then requires a sane chain, a running processor and finite output from a silent block.
TEST(PresetMutation, MutatedStateBlocksNeverBreakTheProcessor)
{
    TempUserFolder user;
    VornAudioProcessor processor;
    processor.enableAllBuses();
    processor.prepareToPlay(44100.0, 256);
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    const std::string original = string_of(state);

    std::mt19937 random(kSeed);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    for (int round = 0; round < kRounds; ++round)
    {
        std::string mutated = mutate(original, random);
        // Round r applies 1 + r % 4 edits: round 0 gets one, round 3 gets four.
        for (int extra = 0; extra < round % 4; ++extra)
            mutated = mutate(mutated, random);
        processor.setStateInformation(mutated.data(), static_cast<int>(mutated.size()));
        expect_sane(*processor.chain);
        ASSERT_FALSE(processor.suspended()) << round;

        buffer.clear();
        processor.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(buffer.getSample(c, i))) << round;
    }
}

// Each round tries two paths. A mutated document is wrapped by a valid encode, so it reaches the
// document reader, and the encoded file is then damaged anywhere.
TEST(PresetMutation, MutatedPresetFilesAndDocumentsNeverBreakTheChain)
{
    TempUserFolder user;
    VornAudioProcessor processor;
    Engine_FX_Chain& chain = *processor.chain;
    juce::XmlElement root("PRESET");
    chain.fill_XML_VORN_PRESET(&root, 0, false);
    const juce::MemoryBlock document = PresetFile::document_block(root);
    const std::string original_document = string_of(document);
    const std::string original_file =
        PresetFile::encode(document, "ZOLT Ondrix_PRESET", "Fuzz", "Fuzz.xml", juce::Time::getCurrentTime())
            .toStdString();

    juce::String folder;
    juce::String unused;
    _get_path_ZOLT_CURRENT_PLUGIN_Presets(folder, unused);
    const juce::File file(folder + "Fuzz.txt");
    // A zero-filled buffer that receives the UTF-8 path of the preset file used by every round.
    char path[PresetFile::kPathBytes] = {};
    file.getFullPathName().copyToUTF8(path, sizeof(path));

    std::mt19937 random(kSeed + 1);
    for (int round = 0; round < kRounds; ++round)
    {
        // The document itself, wrapped intact, reaches the document reader.
        const juce::MemoryBlock mutated_document = block_of(mutate(original_document, random));
        ASSERT_TRUE(file.replaceWithText(PresetFile::encode(mutated_document, "ZOLT Ondrix_PRESET", "Fuzz",
                                                            "Fuzz.xml", juce::Time::getCurrentTime())));
        // Cycles editor_load_mode through -1, 0, 1 and 2 so each load mode meets damaged input.
        chain.editor_load_mode = round % 4 - 1;
        chain.Load_ZOLT_Preset(path, nullptr);
        expect_sane(chain);

        // The file's text, damaged anywhere.
        const std::string damaged = mutate(original_file, random);
        ASSERT_TRUE(file.replaceWithData(damaged.data(), damaged.size()));
        chain.Load_ZOLT_Preset(path, nullptr);
        expect_sane(chain);
    }
    // The loads may have posted records; they are collected and each one is released here.
    std::vector<COMMAND_POST*> records;
    chain.COMMAND_get_ENGINE_POST_to_GUI(&records);
    for (COMMAND_POST* record : records)
        COMMAND_POST_release(record);
}
