/*
 * Tests WholeFolderWriter, which gives a fill callback a staging folder and places it at the
 * target only if the fill returns true. Each case clears the target and, in one case, creates a
 * competing target first. It then runs the fill and compares the whole tree below the parent. A
 * leftover staging folder or a partly filled target would show up as extra entries.
 */
#include "shapes/WholeFolderWriter.h"

#include "shapes/WholeFileWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Everything below `folder`, hidden entries too, by relative path, a file
// with its text.
std::map<juce::String, juce::String> tree_of(const juce::File& folder)
{
    std::map<juce::String, juce::String> tree;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
        tree[entry.getFile().getRelativePathFrom(folder)] =
            entry.isDirectory() ? juce::String("(folder)") : entry.getFile().loadFileAsString();
    return tree;
}

struct WholeFolderWriterTest : ::testing::Test
{
    WholeFolderWriterTest() { parent.createDirectory(); }
    ~WholeFolderWriterTest() override { parent.deleteRecursively(); }

    juce::File parent = juce::File::createTempFile("whole-folder");
    juce::File target = parent.getChildFile("Presets");
};
}

TEST_F(WholeFolderWriterTest, PlacesTheFolderOnlyWhenEveryFileIsWrittenAndLeavesNoStagingFolder)
{
    using Tree = std::map<juce::String, juce::String>;
    struct Case
    {
        const char* name;
        bool fill_fails;     // after its first file
        bool target_there;   // placed meanwhile, holding "Theirs.txt"
        bool placed;
        Tree after;          // what the parent then holds
    };
    const Case cases[] = {
        { "every file written", false, false, true,
          Tree { { "Presets", "(folder)" }, { "Presets/A.txt", "a" }, { "Presets/Pack", "(folder)" },
                 { "Presets/Pack/B.txt", "b" } } },
        { "a fill that fails part of the way", true, false, false, Tree {} },
        { "a target placed meanwhile", false, true, false,
          Tree { { "Presets", "(folder)" }, { "Presets/Theirs.txt", "theirs" } } },
    };
    for (const Case& c : cases)
    {
        target.deleteRecursively();
        if (c.target_there)
        {
            ASSERT_TRUE(target.createDirectory().wasOk());
            ASSERT_TRUE(WholeFileWriter::write_text(target.getChildFile("Theirs.txt"), "theirs"));
        }
        // The fill writes A.txt first. With fill_fails set it then returns false, leaving a
        // half-filled staging folder that must be neither placed nor left behind.
        const bool placed = WholeFolderWriter::write(target, [&](const juce::File& staging) {
            const bool first = WholeFileWriter::write_text(staging.getChildFile("A.txt"), "a");
            return first && ! c.fill_fails && staging.getChildFile("Pack").createDirectory().wasOk()
                   && WholeFileWriter::write_text(staging.getChildFile("Pack/B.txt"), "b");
        });
        EXPECT_EQ(placed, c.placed) << c.name;
        // A target that already existed keeps only its own Theirs.txt; nothing from the staging
        // folder is merged into it.
        EXPECT_EQ(tree_of(parent), c.after) << c.name;
    }
}
