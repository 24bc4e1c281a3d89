// The tool's outputs never harm what they are written over: a regular file
// is replaced whole or not at all, other nodes stay what they are.
#include "OutputFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Builds a Fill that writes the whole text to the stream it is handed and returns the stream's
// success. The lambda captures the text by value, so it stays valid after the caller's temporary
// string is gone.
OutputFile::Fill bytes(const std::string& text)
{
    return [text](std::unique_ptr<juce::OutputStream> stream) { return stream->write(text.data(), text.size()); };
}

// Reads the file back byte for byte. The tests use it to tell whether a write replaced the file or
// left the earlier contents untouched.
std::string contents(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block.toString().toStdString();
}

// A copy of a memory device (1, minor) made in the folder; false where the
// process may not make devices.
bool make_device(const juce::File& file, unsigned minor)
{
    // The mode asks for 0666 permission bits, which the process umask can narrow. The tests make
    // minors 3 and 7 and name them null and full; writing to full is expected to fail with "No
    // space left on device".
    return ::mknod(file.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// Binding a Unix-domain socket leaves a socket node at the path. Closing the descriptor afterwards
// does not remove that node, and the node is all the test needs.
bool make_socket(const juce::File& file)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // copyToUTF8 stops at the size of sun_path, so the full path of the temporary folder must fit
    // in it for the bind to use the intended name.
    file.getFullPathName().copyToUTF8(address.sun_path, sizeof(address.sun_path));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(socket, (const sockaddr*) &address, sizeof(address)) == 0;
    ::close(socket);
    return bound;
}
}   // namespace

// The file starts at mode 0640. The listing afterwards must show only out.wav, so the replacement
// leaves no temporary or spare file beside it.
TEST(OutputFile, ReplacesARegularFileWholeAndKeepsItsPermissions)
{
    TempFolder folder;
    const juce::File file = folder.root.getChildFile("out.wav");
    file.replaceWithText("an earlier render");
    ::chmod(file.getFullPathName().toRawUTF8(), 0640);

    OutputFile output("--out", file.getFullPathName());
    ASSERT_EQ(output.problem(), "");
    ASSERT_EQ(output.write(bytes("the new render")), "");
    EXPECT_EQ(contents(file), "the new render");
    struct stat status {};
    ::stat(file.getFullPathName().toRawUTF8(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.listing(), juce::StringArray("out.wav"));
}

// Two ways to fail: the Fill returns false, or a 64 KiB write meets a 1024-byte file size limit.
// In both cases the old text must survive and no other file may appear in the folder.
TEST(OutputFile, AFailedWriteLeavesTheOldFileAsItWasAndNothingBesideIt)
{
    struct Case
    {
        const char* name;
        bool fill_fails;
        rlim_t size_limit;
        const char* reason;
    };
    const Case cases[] = {
        { "the fill fails", true, RLIM_INFINITY, "the output could not be made" },
        { "past the file size limit", false, 1024, "the file cannot be written: File too large" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const juce::File file = folder.root.getChildFile("out.wav");
        file.replaceWithText("an earlier render");
        OutputFile output("--out", file.getFullPathName());
        juce::String problem;
        {
            // The inner braces end this FileSizeLimit before the checks below read the file and
            // the folder.
            const FileSizeLimit limit(c.size_limit);
            problem = c.fill_fails ? output.write([](auto) { return false; })
                                   : output.write(bytes(std::string(64 * 1024, 'x')));
        }
        // Every problem has the same form: the option name, the path, a colon, then the reason.
        EXPECT_EQ(problem, "--out " + file.getFullPathName() + ": " + c.reason);
        EXPECT_EQ(contents(file), "an earlier render");
        EXPECT_EQ(folder.listing(), juce::StringArray("out.wav"));
    }
}

// Writing goes into the device itself rather than replacing the node with a regular file. After
// both writes the two nodes must still be character devices, and nothing may sit beside them.
TEST(OutputFile, ACharacterDeviceIsWrittenThroughAndStaysADevice)
{
    TempFolder folder;
    const juce::File null = folder.root.getChildFile("null");
    const juce::File full = folder.root.getChildFile("full");
    if (! make_device(null, 3) || ! make_device(full, 7))
        GTEST_SKIP() << "this process may not make device nodes";

    OutputFile into_null("--out", null.getFullPathName());
    EXPECT_EQ(into_null.problem(), "");
    EXPECT_EQ(into_null.write(bytes("a render")), "");
    OutputFile into_full("--out", full.getFullPathName());
    EXPECT_EQ(into_full.write(bytes("a render")),
              "--out " + full.getFullPathName() + ": the file cannot be written: No space left on device");
    EXPECT_EQ(folder.type_of("null"), (mode_t) S_IFCHR);
    EXPECT_EQ(folder.type_of("full"), (mode_t) S_IFCHR);
    EXPECT_EQ(folder.listing(), juce::StringArray("full", "null"));
}

// Each path is refused when the OutputFile is built, through problem(), with no write attempted.
// The final listing shows that the "new/" cases created no folder called new.
TEST(OutputFile, PathsItDoesNotWriteIntoAreRefusedAndLeftAsTheyWere)
{
    TempFolder folder;
    const juce::File& root = folder.root;
    ASSERT_EQ(::mkfifo(root.getChildFile("pipe").getFullPathName().toRawUTF8(), 0666), 0);
    ASSERT_TRUE(make_socket(root.getChildFile("socket")));
    root.getChildFile("folder").createDirectory();
    root.getChildFile("file").replaceWithText("a file");
    // 300 n's plus ".wav" is 304 bytes, over the 255-byte limit. The reason quotes the name
    // shortened with "...".
    const juce::String long_name = juce::String::repeatedString("n", 300) + ".wav";

    const std::pair<juce::String, juce::String> cases[] = {
        { "pipe", "the path is a named pipe, which the tool does not write into" },
        { "socket", "the path is a socket, which the tool does not write into" },
        { "folder", "the path is a folder" },
        { "new/", "the path ends in /, so it names a folder" },
        { long_name, "the name nnnnnnnnnnnnnnnnnnnnnnnn... is longer than the file system takes (255 bytes)" },
        { "new/" + long_name + "/out.wav", "the name nnnnnnnnnnnnnnnnnnnnnnnn... is longer than the file system takes (255 bytes)" },
        { "file/out.wav", "the folder cannot be made: " + root.getChildFile("file").getFullPathName() + " is a file" },
    };
    for (const auto& [name, reason] : cases)
    {
        SCOPED_TRACE(name);
        const juce::String path = root.getFullPathName() + "/" + name;
        EXPECT_EQ(OutputFile("--out", path).problem(), "--out " + path + ": " + reason);
    }
    EXPECT_EQ(folder.type_of("pipe"), (mode_t) S_IFIFO);
    EXPECT_EQ(folder.type_of("socket"), (mode_t) S_IFSOCK);
    EXPECT_EQ(folder.listing(), juce::StringArray("file", "folder", "pipe", "socket"));
}

// A link to a file that is there, and one to a file not yet there (its
// folder missing too): the file is written and the link stays.
TEST(OutputFile, ALinkToAFileHasTheFileReplacedAndStaysALink)
{
    // The test covers two links, one to an existing file and one dangling. Writing through either
    // one must leave the link in place and change only its target.
    TempFolder folder;
    const juce::File file = folder.root.getChildFile("render.wav");
    const juce::File link = folder.root.getChildFile("latest.wav");
    file.replaceWithText("an earlier render");
    ASSERT_TRUE(file.createSymbolicLink(link, false));
    // The target is relative, so it resolves beside the link to root/later/next.wav, and neither
    // later nor next.wav exists yet.
    ASSERT_EQ(::symlink("later/next.wav", folder.root.getChildFile("dangling.wav").getFullPathName().toRawUTF8()), 0);

    ASSERT_EQ(OutputFile("--out", link.getFullPathName()).write(bytes("the new render")), "");
    EXPECT_EQ(folder.type_of("latest.wav"), (mode_t) S_IFLNK);
    EXPECT_EQ(contents(file), "the new render");

    // A dangling link is not a problem. The write must create the missing folder "later" and then
    // the file.
    OutputFile dangling("--out", folder.path("dangling.wav"));
    EXPECT_EQ(dangling.problem(), "");
    ASSERT_EQ(dangling.write(bytes("the first render")), "");
    EXPECT_EQ(folder.type_of("dangling.wav"), (mode_t) S_IFLNK);
    EXPECT_EQ(contents(folder.root.getChildFile("later/next.wav")), "the first render");
}

// Sameness is decided by what the path reaches, not by its spelling. The same name, a "./" prefix,
// a symbolic link and a hard link all count as out.wav, and an unrelated new name does not.
TEST(OutputFile, TellsWhenTwoPathsNameOneFile)
{
    TempFolder folder;
    const juce::File file = folder.root.getChildFile("out.wav");
    file.replaceWithText("a render");
    ASSERT_TRUE(file.createSymbolicLink(folder.root.getChildFile("link.wav"), false));
    ASSERT_EQ(::link(file.getFullPathName().toRawUTF8(), folder.root.getChildFile("hard.wav").getFullPathName().toRawUTF8()), 0);
    const juce::String at = folder.root.getFullPathName() + "/";
    const OutputFile out("--out", at + "out.wav");

    for (const char* same : { "out.wav", "./out.wav", "link.wav", "hard.wav" })
        EXPECT_TRUE(out.is_same_file_as(OutputFile("--save-state", at + same))) << same;
    EXPECT_FALSE(out.is_same_file_as(OutputFile("--save-state", at + "new.wav")));

    // A file not yet there, named through a linked folder or a dangling link.
    ASSERT_TRUE(folder.root.getChildFile("a").createDirectory());
    ASSERT_TRUE(folder.root.getChildFile("a").createSymbolicLink(folder.root.getChildFile("b"), false));
    ASSERT_EQ(::symlink("a/x.wav", folder.root.getChildFile("to-x.wav").getFullPathName().toRawUTF8()), 0);
    const OutputFile x("--out", at + "a/x.wav");
    for (const char* same : { "a/x.wav", "b/x.wav", "b/../a/x.wav", "to-x.wav" })
        EXPECT_TRUE(x.is_same_file_as(OutputFile("--save-state", at + same))) << same;
    EXPECT_FALSE(x.is_same_file_as(OutputFile("--save-state", at + "b/y.wav")));
}
