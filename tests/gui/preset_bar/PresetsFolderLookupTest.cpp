// The editor only looks at a missing presets folder: a folder there, even
// an empty one, would tell every later load that the factory presets are
// installed, and a first load cut short would never be tried again.
#include "gui/preset_bar/PresetList.h"
#include "gui/selector/VORN_SG_SELECTOR.h"
#include "support/TempUserFolder.h"
#include "support/gui/FakeUiServices.h"

#include <gtest/gtest.h>

TEST(PresetsFolderLookup, ListingThePresetsAndCheckingANewNameMakeNoPresetsFolder)
{
    TempUserFolder user;
    FakeUiServices services;
    VORN_SG_SELECTOR selector { 5110, VORN_SG_SELECTOR::Preset };

    PresetList::refresh(selector, "ZOLT Ondrix", nullptr);
    EXPECT_TRUE(selector.items.isEmpty());
    selector.User_entered_Text("mine");
    EXPECT_EQ(selector.entered_name, "mine") << "the name passes the length check";
    EXPECT_TRUE(services.messages.empty());

    EXPECT_FALSE(user.plugin_folder().getChildFile("Presets").exists());
}
