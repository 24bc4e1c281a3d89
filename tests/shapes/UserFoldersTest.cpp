/*
 * Checks the helpers that build per-user folder paths. Each test makes a TempUserFolder, calls one
 * _get_path_ helper with an output string, and then compares that string and the folders on disk.
 * The expectations show that returned paths end in a slash and that the helpers create the folders
 * they name. They also show that generator modes map to the LFO, SEQ or ENV shape folders, and
 * that the maker folder follows an absolute XDG_CONFIG_HOME.
 */
#include "shapes/UserFolders.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

TEST(UserFolders, PluginFolderHelperCreatesBothFoldersAndEndsWithSlash)
{
    TempUserFolder user;
    // Starting with text in the string shows that the helper overwrites the output instead of
    // appending to it.
    juce::String path = "previous content";
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    EXPECT_EQ(path, user.plugin_folder().getFullPathName() + "/");
    EXPECT_TRUE(user.plugin_folder().isDirectory());
    // The plugin folder and its parent must both exist afterwards, so the helper also creates a
    // parent that is not there yet.
    EXPECT_TRUE(user.plugin_folder().getParentDirectory().isDirectory());
}

TEST(UserFolders, ShapeFoldersSitInTheMakerFolder)
{
    TempUserFolder user;
    juce::String path;
    _get_path_ZOLT_SHAPES_SEQ(path);
    EXPECT_TRUE(path.endsWith("/ZOLT/Shapes/SEQ/"));
    EXPECT_TRUE(juce::File(path).isDirectory());
}

TEST(UserFolders, EachGeneratorModeHasItsShapeFolderAndTheClipboardLiesInShapes)
{
    TempUserFolder user;
    const struct
    {
        int mode;
        const char* folder;   // null: the mode has none
    } cases[] = { { -1, nullptr }, { 0, "LFO" }, { 1, "LFO" }, { 2, "SEQ" }, { 3, "ENV" },
                  { 4, "LFO" },    { 5, "LFO" }, { 6, nullptr } };
    // Modes -1 and 6 lie just outside the accepted modes 0 to 5. For those two the helper returns
    // false and must leave "untouched" in the string.
    for (const auto& c : cases)
    {
        juce::String path = "untouched";
        EXPECT_EQ(_get_path_ZOLT_SHAPES_of_Mode(c.mode, path), c.folder != nullptr) << c.mode;
        if (c.folder != nullptr)
            EXPECT_TRUE(path.endsWith("/ZOLT/Shapes/" + juce::String(c.folder) + "/")) << c.mode << " " << path;
        else
            EXPECT_EQ(path, "untouched") << c.mode;
    }
    juce::String shapes, clipboard;
    _get_path_ZOLT_SHAPES(shapes);
    _get_path_ZOLT_SHAPES_Clipboard(clipboard);
    EXPECT_EQ(clipboard, shapes + "Clipboard.xml");
}

TEST(UserFolders, PresetsHelperTellsWhetherTheFolderExisted)
{
    TempUserFolder user;
    juce::String path, unused;
    // The first call returns false because the Presets folder did not exist yet. The second call
    // returns true because the first one created it.
    EXPECT_FALSE(_get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused));
    EXPECT_TRUE(_get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused));
    EXPECT_TRUE(path.endsWith("/ZOLT Ondrix/Presets/"));
}

TEST(UserFolders, FileInTheWayFailsSilentlyWithTheSamePath)
{
    TempUserFolder user;
    juce::String maker;
    _get_path_ZOLT(maker);
    // A plain file with the plugin folder's name blocks the folder from being made. The helper
    // still returns the usual path, and the file stays where it is.
    juce::File(maker).getChildFile("ZOLT Ondrix").replaceWithText("not a folder");
    juce::String path;
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    EXPECT_EQ(path, maker + "ZOLT Ondrix/");
    EXPECT_TRUE(juce::File(path).existsAsFile());
}

TEST(UserFolders, MakerFolderFollowsXdgConfigHomeWhenAbsoluteElseDotConfig)
{
    TempUserFolder user;
    const juce::File elsewhere = user.root().getChildFile("elsewhere");
    const juce::File dot_config = user.root().getChildFile(".config");
    struct Case
    {
        const char* xdg;   // null: unset
        juce::File expected;
    };
    const juce::String absolute = elsewhere.getFullPathName();
    // Only an absolute XDG_CONFIG_HOME is followed; relative, empty and unset values all fall back
    // to .config under the temporary root. The raw pointer in the first case comes from absolute,
    // which lives until the end of the test.
    const Case cases[] = {
        { absolute.toRawUTF8(), elsewhere },
        { "relative/config", dot_config },
        { "", dot_config },
        { nullptr, dot_config },
    };
    for (const Case& c : cases)
    {
        // setenv with overwrite 1 replaces the value left by the previous case, and a null entry
        // unsets the variable instead.
        if (c.xdg != nullptr)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        juce::String path;
        _get_path_ZOLT(path);
        EXPECT_EQ(path, c.expected.getChildFile("ZOLT").getFullPathName() + "/") << (c.xdg ? c.xdg : "unset");
        EXPECT_TRUE(c.expected.getChildFile("ZOLT").isDirectory());
    }
}
