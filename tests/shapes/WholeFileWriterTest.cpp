/*
 * Tests that WholeFileWriter replaces a file as one whole. Afterwards the target holds exactly the
 * new bytes, or its old content if the write failed, and no temporary file is left beside it. The
 * fixture creates a fresh temporary folder for each test and deletes it afterwards. The helpers
 * read files back as raw bytes and list everything below the folder, so any stray file changes the
 * count.
 */
#include "shapes/WholeFileWriter.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Every file and folder below `folder`, hidden ones too, with its bytes.
std::map<juce::String, std::string> files_below(const juce::File& folder)
{
    std::map<juce::String, std::string> files;
    // Recursing with findFilesAndDirectories lists hidden temporaries and stray folders as well as
    // ordinary files.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData(bytes);
        files[entry.getFile().getFullPathName()] = bytes.toString().toStdString();
    }
    return files;
}

std::string bytes_of(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    // The size is given explicitly, so zero bytes inside the data survive instead of ending the
    // string.
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

bool write(const juce::File& file, const std::string& bytes)
{
    return WholeFileWriter::write(file, bytes.data(), bytes.size());
}

// Bytes of every value, zeros among them, more than any write buffer holds.
std::string binary_bytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7) % 256);
    return bytes;
}

struct WholeFileWriterTest : ::testing::Test
{
    WholeFileWriterTest() { folder.createDirectory(); }
    ~WholeFileWriterTest() override { folder.deleteRecursively(); }

    // createTempFile yields an unused name, and the constructor turns it into a folder.
    juce::File folder = juce::File::createTempFile("whole-file");
    juce::File target = folder.getChildFile("Preset.txt");
};
}

TEST_F(WholeFileWriterTest, WritesExactlyTheGivenBytesAndLeavesNothingElse)
{
    struct Case
    {
        const char* name;
        const char* old_bytes;   // nullptr: no file yet
        std::string bytes;
    };
    const Case cases[] = {
        { "a new file", nullptr, "ZOLT Ondrix_PRESET:QUJD:ENDName" },
        { "over a longer file", "an older and longer file", "short" },
        { "nothing, over a file", "old", "" },
        { "binary, larger than a write buffer", "old", binary_bytes(200000) },
    };
    for (const Case& c : cases)
    {
        // Each case starts without a target, then writes the old content if the case has any.
        target.deleteFile();
        if (c.old_bytes != nullptr)
        {
            ASSERT_TRUE(target.replaceWithText(c.old_bytes));
        }
        EXPECT_TRUE(write(target, c.bytes)) << c.name;
        EXPECT_EQ(bytes_of(target), c.bytes) << c.name;
        // A count of one means the target alone: no temporary file survived.
        EXPECT_EQ(files_below(folder).size(), 1u) << c.name;
    }

    // Text goes as UTF-8 with its line ends untouched.
    const juce::String text = juce::String::fromUTF8("\xc3\x84ra\r\nnext\n");
    EXPECT_TRUE(WholeFileWriter::write_text(target, text));
    EXPECT_EQ(bytes_of(target), "\xc3\x84ra\r\nnext\n");
}

TEST_F(WholeFileWriterTest, OnAFullDiskTheOldFileStaysWholeAndNoTemporaryFileIsLeft)
{
    const std::string bytes = binary_bytes(100);
    struct Case
    {
        const char* name;
        rlim_t room;     // bytes a file may hold, as on a disk that is nearly full
        bool written;
    };
    const Case cases[] = {
        { "no room: the first write is refused", 0, false },
        { "room for 8 bytes: the write comes up short, the rest is refused", 8, false },
        { "one byte short", 99, false },
        { "exactly enough room", 100, true },
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(target.replaceWithText("old"));
        const auto before = files_below(folder);
        // This starts as the opposite of the expected result, so a write that never ran fails the
        // check.
        bool saved = ! c.written;
        {
            // The limit lasts only for the write. It has ended before the files are read back.
            const FileSizeLimit limit(c.room);
            saved = write(target, bytes);
        }
        EXPECT_EQ(saved, c.written) << c.name;
        if (c.written)
        {
            EXPECT_EQ(bytes_of(target), bytes) << c.name;
        }
        else
        {
            // On failure the whole listing, the old file's bytes included, must match the one
            // taken before the write.
            EXPECT_EQ(files_below(folder), before) << c.name;
        }
        EXPECT_EQ(files_below(folder).size(), 1u) << c.name;
    }
}

TEST_F(WholeFileWriterTest, ATargetThatCannotBeReplacedIsReportedAndNothingIsLeft)
{
    // Nobody, root included, can rename a file over a folder that holds
    // something, nor create one in a folder that does not exist.
    const juce::File occupied = folder.getChildFile("Occupied.txt");
    ASSERT_TRUE(occupied.createDirectory());
    ASSERT_TRUE(occupied.getChildFile("inside").replaceWithText("kept"));
    const juce::File no_folder = folder.getChildFile("Missing").getChildFile("Preset.txt");
    const auto before = files_below(folder);

    EXPECT_FALSE(write(occupied, "new"));
    EXPECT_FALSE(write(no_folder, "new"));
    // Neither failed write may add, remove or change anything below the test folder.
    EXPECT_EQ(files_below(folder), before);
}
