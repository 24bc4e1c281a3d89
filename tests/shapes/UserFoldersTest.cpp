#include "shapes/UserFolders.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

TEST(UserFolders, PluginFolderHelperCreatesBothFoldersAndEndsWithSlash)
{
    TempUserFolder user;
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
    const Case cases[] = {
        { absolute.toRawUTF8(), elsewhere },
        { "relative/config", dot_config },
        { "", dot_config },
        { nullptr, dot_config },
    };
    for (const Case& c : cases)
    {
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
