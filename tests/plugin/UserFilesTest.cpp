// Files in the user folder are read only when they are regular files: a
// pipe, a device or a folder in their place reads as missing.
#include "chain/PresetFile.h"
#include "plugin/PluginProcessor.h"
#include "plugin/Preferences.h"
#include "shapes/SG.h"
#include "shapes/UserFolders.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The three kinds of non-regular file that each get put where a regular file is expected.
enum class Kind { pipe, device, folder };

// Gives the label for SCOPED_TRACE, so a failure names the kind it happened under.
const char* name_of(Kind kind)
{
    return kind == Kind::pipe ? "pipe" : kind == Kind::device ? "device" : "folder";
}

void put_in_place(Kind kind, const juce::File& file)
{
    // The parent folder may not exist yet in a fresh user folder, and the node can only be made
    // once it does; deleting first clears anything already at the path.
    file.getParentDirectory().createDirectory();
    file.deleteRecursively();
    // The device case is a symbolic link to /dev/null, so the path resolves to a character device.
    // A failed ASSERT here only returns from this helper, not from the calling test.
    if (kind == Kind::pipe)
        ASSERT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0);
    else if (kind == Kind::device)
        ASSERT_EQ(::symlink("/dev/null", file.getFullPathName().toRawUTF8()), 0);
    else
        ASSERT_TRUE(file.createDirectory().wasOk());
}

// Runs `read` on its own thread. A reader stuck opening a pipe is released by
// opening the pipe's other end, so a hang fails the test instead of hanging it.
bool finishes(const juce::File& file, const std::function<void()>& read)
{
    // std::launch::async forces a separate thread, so a reader blocked inside open() cannot block
    // the test thread's wait_for.
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    // Opening a FIFO for writing releases a reader blocked opening it for reading, and closing it
    // at once gives that reader end of file; for a device or a folder this open may fail, and then
    // there is nothing to close.
    const int writer = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY);
    if (writer >= 0)
        ::close(writer);
    // The thread must end before returning, because the caller's lambda writes to the caller's
    // locals by reference.
    done.wait();
    return false;
}

juce::File presets_folder()
{
    juce::String path, unused;
    // Only the first out parameter is used; the second is discarded.
    _get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused);
    return juce::File(path);
}

juce::File shapes_folder()
{
    juce::String path;
    _get_path_ZOLT_SHAPES(path);
    return juce::File(path);
}
}

TEST(UserFiles, PipesDevicesAndFoldersInPlaceOfAFileReadAsMissing)
{
    for (const Kind kind : { Kind::pipe, Kind::device, Kind::folder })
    {
        SCOPED_TRACE(name_of(kind));
        // Declared inside the loop, so each kind gets its own instance.
        TempUserFolder user;

        const juce::File preset = presets_folder().getChildFile("Night.txt");
        put_in_place(kind, preset);
        int error = 0;
        EXPECT_TRUE(finishes(preset, [&] {
            error = PresetFile::load(preset.getFullPathName(), presets_folder(), {}).error;
        }));
        // A non-regular preset is expected to fail with the same code the loader gives for content
        // without an end mark.
        EXPECT_EQ(error, PresetFile::kNoEndMark);

        const juce::File preference = Preferences::file(Preferences::Animation);
        put_in_place(kind, preference);
        bool on = false;
        EXPECT_TRUE(finishes(preference, [&] { on = Preferences::read(Preferences::Animation); }));
        EXPECT_EQ(on, Preferences::default_value(Preferences::Animation));

        const juce::File shape = shapes_folder().getChildFile("Clipboard.xml");
        put_in_place(kind, shape);
        // Starts true, so the check passes only if the load really ran and returned nullptr.
        bool loaded = true;
        EXPECT_TRUE(finishes(shape, [&] { loaded = SG::Load_Current_Shape_from_Clipboard() != nullptr; }));
        EXPECT_FALSE(loaded);
    }
}

TEST(UserFiles, APipeAtTheInitPresetDoesNotHoldUpConstruction)
{
    TempUserFolder user;
    const juce::File init = presets_folder().getChildFile("INIT.txt");
    put_in_place(Kind::pipe, init);
    // The processor is built and destroyed on the helper thread; construction must not block on
    // the FIFO at INIT.txt.
    EXPECT_TRUE(finishes(init, [] { VornAudioProcessor processor; }));
}
