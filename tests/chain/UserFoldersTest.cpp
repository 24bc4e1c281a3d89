/*
 * Tests the user-folder path helpers inside a temporary user folder. Each helper writes its
 * folder's path, with a trailing slash, into the string it is given and creates missing folders on
 * the way. The Presets helper also returns whether its folder already existed.
 */
#include "chain/UserFolders.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

TEST(UserFolders, PluginFolderHelperCreatesBothFoldersAndEndsWithSlash)
{
    TempUserFolder user;
    // Earlier content is overwritten, not appended to.
    juce::String path = "previous content";
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    EXPECT_EQ(path, user.plugin_folder().getFullPathName() + "/");
    EXPECT_TRUE(user.plugin_folder().isDirectory());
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

TEST(UserFolders, PresetsHelperTellsWhetherTheFolderExisted)
{
    TempUserFolder user;
    juce::String path, unused;
    EXPECT_FALSE(_get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused));
    EXPECT_TRUE(_get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused));
    EXPECT_TRUE(path.endsWith("/ZOLT Ondrix/Presets/"));
}

TEST(UserFolders, FileInTheWayFailsSilentlyWithTheSamePath)
{
    TempUserFolder user;
    juce::String maker;
    _get_path_ZOLT(maker);
    // With a file where the plugin folder goes, the helper still writes the usual path and reports
    // nothing.
    juce::File(maker).getChildFile("ZOLT Ondrix").replaceWithText("not a folder");
    juce::String path;
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    EXPECT_EQ(path, maker + "ZOLT Ondrix/");
    EXPECT_TRUE(juce::File(path).existsAsFile());
}
