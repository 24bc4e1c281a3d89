// The first load installs the carried presets whole or not at all: cut
// short by a full disk or a killed process, it leaves nothing that a later
// load takes for installed; the folder once there is the user's to change.
// Loads that must run as processes of their own run in forked children.
#include "chain/PresetFile.h"
#include "engine/COMMAND_POST.h"
#include "engine/RecordCommand.h"
#include "plugin/FactoryPresets.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PresetBundle.h"
#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"
#include "shapes/WholeFolderWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
juce::File presets_folder(const TempUserFolder& user) { return user.plugin_folder().getChildFile("Presets"); }

std::string bytes_of(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

// Everything below `folder`, hidden entries too, by relative path: a file
// with its bytes, a folder (its path ending in "/") with none.
std::map<juce::String, std::string> tree_of(const juce::File& folder)
{
    std::map<juce::String, std::string> tree;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
    {
        const juce::String path = entry.getFile().getRelativePathFrom(folder);
        tree[entry.isDirectory() ? path + "/" : path] = entry.isDirectory() ? "" : bytes_of(entry.getFile());
    }
    return tree;
}

std::map<juce::String, std::string> carried_tree()
{
    std::map<juce::String, std::string> tree { { "Factory Pack 1/", "" } };
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
        tree[FactoryPresets::stem_of(*entry) + PresetFile::kTextExtension] = *entry;
    return tree;
}

// Where `presets` differs from the carried presets: a preset missing or not
// whole, or anything more. Empty when the folder holds them all, exactly.
juce::StringArray differences_from_carried(const juce::File& presets)
{
    const auto expected = carried_tree();
    const auto actual = tree_of(presets);
    juce::StringArray differences;
    for (const auto& [path, bytes] : expected)
        if (actual.count(path) == 0 || actual.at(path) != bytes)
            differences.add(path);
    for (const auto& [path, bytes] : actual)
        if (expected.count(path) == 0)
            differences.add(path);
    return differences;
}

// What first loads left in the plug-in's folder beside its preferences: the
// presets folder, and any folder that staged presets for it.
juce::StringArray left_by_first_loads(const juce::File& plugin_folder)
{
    juce::StringArray names;
    for (const juce::File& child : plugin_folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        if (child.getFileName() != "Preferences")
            names.add(child.getFileName());
    names.sort(false);
    return names;
}

pid_t start_child(const std::function<int()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(work());
    return pid;
}

// How a child process ended, in words.
juce::String end_of(pid_t pid)
{
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return "no child";
    if (WIFSIGNALED(status))
        return "killed by signal " + juce::String(WTERMSIG(status));
    return "exit " + juce::String(WEXITSTATUS(status));
}

// Blocks until every process holding the pipe's other end has closed it.
void wait_for_close(int read_end)
{
    char byte = 0;
    for (ssize_t got = ::read(read_end, &byte, 1); got != 0; got = ::read(read_end, &byte, 1))
        if (got < 0 && errno != EINTR)
            break;
    ::close(read_end);
}

// The editor's request to save the current preset as `target`, run as a
// block runs it.
void save_through_the_editor(VornAudioProcessor& processor, const juce::File& target)
{
    auto* request = new COMMAND_POST();
    request->command = kSavePresetCommand;
    request->int_a = 1;
    request->text = COMMAND_POST_make_text(target.getFullPathName().toRawUTF8(), PresetFile::kPathBytes);
    processor.to_engine->push_back(request);
    processor.COMMAND_Process_Messages();
}

size_t carried_bytes()
{
    size_t bytes = 0;
    for (const char* const* entry = _PRESET_BUNDLE_STRINGS; *entry != nullptr; ++entry)
        bytes += std::strlen(*entry);
    return bytes;
}

// A tmpfs this small fills up part of the way through the carried presets.
constexpr const char* kFullDiskSize = "size=64k";
constexpr size_t kFullDiskBytes = 64 * 1024;
constexpr const char* kRoomySize = "size=1m";

// A tmpfs of `size` on `folder`, seen by this process alone. Only a child
// process may call this: a process with more than one thread cannot have a
// mount namespace of its own.
bool mount_private_tmpfs(const juce::File& folder, const char* size)
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, size) == 0;
}

bool resize_tmpfs(const juce::File& folder, const char* size)
{
    return ::mount("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_REMOUNT, size) == 0;
}

// What a load on a full disk, then one after room was made, left behind.
struct FullDiskLoads
{
    bool disk_made = false;
    bool room_made = false;
    int left_when_full = -1;   // entries that first loads left in the plug-in's folder
    int left_with_room = -1;
    int differences_with_room = -1;   // from the carried presets
};

// Both loads run in a child process, on a tmpfs in a mount namespace that
// ends with it; the child reports through a pipe.
FullDiskLoads load_on_a_full_disk_then_with_room(const TempUserFolder& user)
{
    const juce::File config = user.root().getChildFile(".config");
    config.createDirectory();
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t child = start_child([&] {
        ::close(report[0]);
        FullDiskLoads loads;
        loads.disk_made = mount_private_tmpfs(config, kFullDiskSize);
        if (loads.disk_made)
        {
            { VornAudioProcessor on_a_full_disk; }
            loads.left_when_full = left_by_first_loads(user.plugin_folder()).size();
            loads.room_made = resize_tmpfs(config, kRoomySize);
            { VornAudioProcessor with_room; }
            loads.left_with_room = left_by_first_loads(user.plugin_folder()).size();
            loads.differences_with_room = differences_from_carried(presets_folder(user)).size();
        }
        return ::write(report[1], &loads, sizeof(loads)) == (ssize_t) sizeof(loads) ? 0 : 1;
    });
    ::close(report[1]);
    FullDiskLoads loads;
    const bool reported = ::read(report[0], &loads, sizeof(loads)) == (ssize_t) sizeof(loads);
    ::close(report[0]);
    EXPECT_EQ(end_of(child), "exit 0");
    EXPECT_TRUE(reported);
    return reported ? loads : FullDiskLoads {};
}
}   // namespace

TEST(FactoryPresetsFirstLoad, CutShortByAFullDiskLeavesNoPresetsFolderAndALoadWithRoomInstallsThemAll)
{
    ASSERT_GT(carried_bytes(), kFullDiskBytes) << "the disk must fill up during the first load";
    TempUserFolder user;
    const FullDiskLoads loads = load_on_a_full_disk_then_with_room(user);
    if (! loads.disk_made)
        GTEST_SKIP() << "no tmpfs in a mount namespace of its own here (that needs CAP_SYS_ADMIN); "
                        "the file size limit test cuts a first load short without one";
    EXPECT_EQ(loads.left_when_full, 0) << "neither a presets folder nor a staging folder";
    ASSERT_TRUE(loads.room_made);
    EXPECT_EQ(loads.left_with_room, 1) << "the presets folder alone";
    EXPECT_EQ(loads.differences_with_room, 0);
}

// A file larger than the process may write fails as on a full disk, part
// of the way through: every carried preset before the largest is written.
TEST(FactoryPresetsFirstLoad, CutShortByAFileSizeLimitLeavesNoPresetsFolderAndTheNextLoadInstallsThemAll)
{
    size_t largest = 0;
    int first_largest = 0;
    for (int i = 0; _PRESET_BUNDLE_STRINGS[i] != nullptr; ++i)
        if (std::strlen(_PRESET_BUNDLE_STRINGS[i]) > largest)
        {
            largest = std::strlen(_PRESET_BUNDLE_STRINGS[i]);
            first_largest = i;
        }
    ASSERT_GT(first_largest, 0) << "the limit must let the first files through";

    TempUserFolder user;
    {
        const FileSizeLimit limit(largest - 1);
        VornAudioProcessor cut_short;
    }
    EXPECT_EQ(left_by_first_loads(user.plugin_folder()), juce::StringArray());

    // The preset bar and the name entry look the folder up; that makes none.
    juce::String looked_up;
    EXPECT_FALSE(_find_path_ZOLT_CURRENT_PLUGIN_Presets(looked_up));
    EXPECT_TRUE(looked_up.endsWith("/ZOLT Ondrix/Presets/")) << looked_up;
    EXPECT_FALSE(presets_folder(user).exists());

    VornAudioProcessor with_room;
    EXPECT_EQ(differences_from_carried(presets_folder(user)), juce::StringArray());
    EXPECT_EQ(left_by_first_loads(user.plugin_folder()), juce::StringArray("Presets"));
}

TEST(FactoryPresetsFirstLoad, WhatTheUserChangedInTheInstalledFolderStaysAsTheyLeftIt)
{
    const struct
    {
        const char* change;
        std::function<void(const juce::File& presets)> make;
    } cases[] = {
        { "a preset deleted",
          [](const juce::File& presets) { presets.getChildFile("Factory Pack 1/Whip Snare.txt").deleteFile(); } },
        { "a preset changed",
          [](const juce::File& presets) {
              WholeFileWriter::write_text(presets.getChildFile("Factory Pack 1/Whip Snare.txt"),
                                          juce::String(_PRESET_BUNDLE_STRINGS[0]));
          } },
        { "the user's own preset saved",
          [](const juce::File& presets) { WholeFileWriter::write_text(presets.getChildFile("Mine.txt"), "mine"); } },
        { "every preset deleted",
          [](const juce::File& presets) {
              for (const juce::File& child : presets.findChildFiles(juce::File::findFilesAndDirectories, false))
                  child.deleteRecursively();
          } },
    };
    for (const auto& c : cases)
    {
        TempUserFolder user;
        { VornAudioProcessor first; }
        c.make(presets_folder(user));
        const auto changed = tree_of(presets_folder(user));
        ASSERT_TRUE(changed != carried_tree()) << c.change;

        VornAudioProcessor next;
        EXPECT_TRUE(tree_of(presets_folder(user)) == changed) << c.change;
    }
}

// The child stages the presets as a first load does and is killed before
// the folder is moved into place.
TEST(FactoryPresetsFirstLoad, AStagingFolderOfAKilledLoadIsNotTakenForInstalledAndTheNextLoadRemovesIt)
{
    const struct
    {
        const char* killed;
        std::function<bool(const juce::File& staging)> fill;
    } cases[] = {
        { "after the first file",
          [](const juce::File& staging) {
              return WholeFileWriter::write_text(staging.getChildFile("INIT.txt"), _PRESET_BUNDLE_STRINGS[0]);
          } },
        { "with every file written, before the move",
          [](const juce::File& staging) { return FactoryPresets::install(staging.getFullPathName() + "/"); } },
    };
    for (const auto& c : cases)
    {
        TempUserFolder user;
        const juce::String ended = end_of(start_child([&] {
            juce::String presets;
            _find_path_ZOLT_CURRENT_PLUGIN_Presets(presets);
            WholeFolderWriter::write(juce::File(presets), [&](const juce::File& staging) {
                c.fill(staging);
                ::raise(SIGKILL);
                return true;
            });
            return 0;
        }));
        ASSERT_EQ(ended, "killed by signal " + juce::String(SIGKILL)) << c.killed;
        const juce::StringArray left = left_by_first_loads(user.plugin_folder());
        ASSERT_EQ(left.size(), 1) << c.killed << ": the staging folder";
        EXPECT_NE(left[0], "Presets") << c.killed;

        VornAudioProcessor next;
        EXPECT_EQ(differences_from_carried(presets_folder(user)), juce::StringArray()) << c.killed;
        EXPECT_EQ(left_by_first_loads(user.plugin_folder()), juce::StringArray("Presets")) << c.killed;
    }
}

// A child stages the presets and waits half-way; a load meanwhile must not
// take the child's folder for abandoned, and the child, finding the presets
// folder in place when it goes on, removes its own.
TEST(FactoryPresetsFirstLoad, ALoadLeavesAnotherLoadsStagingAloneAndThatLoadGivesWayToTheFolderPlacedMeanwhile)
{
    TempUserFolder user;
    int staged[2];
    int go_on[2];
    ASSERT_EQ(::pipe(staged), 0);
    ASSERT_EQ(::pipe(go_on), 0);
    const pid_t child = start_child([&] {
        ::close(staged[0]);
        ::close(go_on[1]);
        juce::String presets;
        _find_path_ZOLT_CURRENT_PLUGIN_Presets(presets);
        const bool placed = WholeFolderWriter::write(juce::File(presets), [&](const juce::File& staging) {
            const bool filled = FactoryPresets::install(staging.getFullPathName() + "/");
            ::close(staged[1]);
            wait_for_close(go_on[0]);
            return filled;
        });
        return placed ? 1 : 0;
    });
    ::close(staged[1]);
    ::close(go_on[0]);
    wait_for_close(staged[0]);

    {
        VornAudioProcessor meanwhile;
        EXPECT_EQ(differences_from_carried(presets_folder(user)), juce::StringArray());
        EXPECT_EQ(left_by_first_loads(user.plugin_folder()).size(), 2) << "the presets folder and the child's staging";
    }
    ::close(go_on[1]);
    EXPECT_EQ(end_of(child), "exit 0") << "the child must not have placed its folder";
    EXPECT_EQ(left_by_first_loads(user.plugin_folder()), juce::StringArray("Presets"));
    EXPECT_EQ(differences_from_carried(presets_folder(user)), juce::StringArray());
}

TEST(FactoryPresetsFirstLoad, EightProcessesLoadingAtOnceEndWithEveryPresetWhole)
{
    constexpr int kLoads = 8;
    TempUserFolder user;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> loads;
    for (int i = 0; i < kLoads; ++i)
        loads.push_back(start_child([&] {
            ::close(start[1]);
            wait_for_close(start[0]);
            VornAudioProcessor load;
            return 0;
        }));
    // Closing the last write end releases every child at once.
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : loads)
        EXPECT_EQ(end_of(pid), "exit 0");
    EXPECT_EQ(differences_from_carried(presets_folder(user)), juce::StringArray());
    EXPECT_EQ(left_by_first_loads(user.plugin_folder()), juce::StringArray("Presets"));
}

// The user's first save makes a presets folder that a first load cut short
// left missing, but a refused save leaves it missing for the next load.
TEST(FactoryPresetsFirstLoad, ASaveMakesTheMissingPresetsFolderAndARefusedSaveLeavesItMissing)
{
    const struct
    {
        const char* save;
        bool inside;
    } cases[] = {
        { "a save into the folder", true },
        { "a save outside the folder, refused", false },
    };
    for (const auto& c : cases)
    {
        TempUserFolder user;
        VornAudioProcessor processor;
        ASSERT_TRUE(presets_folder(user).deleteRecursively());
        const juce::File target = (c.inside ? presets_folder(user) : user.root()).getChildFile("Mine.txt");

        save_through_the_editor(processor, target);
        EXPECT_EQ(target.existsAsFile(), c.inside) << c.save;
        EXPECT_EQ(presets_folder(user).isDirectory(), c.inside) << c.save;
    }
}
