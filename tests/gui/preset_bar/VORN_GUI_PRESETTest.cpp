/*
 * Drives a VORN_GUI_PRESET preset bar through command messages, mouse handlers and callbacks. It
 * checks what the bar posts, passes to its parent, asks through dialogs and writes to disk.
 * BarFixture empties the presets folder the bar itself reads, sizes the bar to 800 x 50 and sets
 * the owner name. FakeClock and FakeUiServices let tests advance time and answer dialogs, and
 * ParentSpy collects what the bar passes up. records() drains posts, so a test calls it once to
 * discard earlier ones before the step it checks.
 */
#include "gui/preset_bar/VORN_GUI_PRESET.h"

#include "MessagePump.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "shapes/UserFolders.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
// One post reduced to its command, integer and text, so whole sequences compare with EXPECT_EQ.
struct Record
{
    int command;
    int value;
    std::string text;
    bool operator==(const Record& o) const { return command == o.command && value == o.value && text == o.text; }
};

// Lets gtest print a mismatching Record as {command, value, "text"}.
std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << "{" << r.command << ", " << r.value << ", \"" << r.text << "\"}";
}

using Records = std::vector<Record>;

// A single left-button event at (x, y), with the component as both the event and the originating
// component.
juce::MouseEvent mouse_at(juce::Component& component, float x, float y)
{
    const juce::Point<float> p(x, y);
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                            now, p, now, 1, false);
}

// A preset bar at 800 x 50 inside a parent that records what it passes on,
// over an emptied presets folder.
struct BarFixture : ::testing::Test
{
    BarFixture()
    {
        // The folder is the one the bar reads and is shared across tests, so files from an earlier
        // run are deleted first.
        folder().deleteRecursively();
        folder().createDirectory();
        bar.setBounds(0, 0, 800, 50);
        bar.set_owner_name("ZOLT Ondrix");
    }
    ~BarFixture() override { folder().deleteRecursively(); }

    static juce::File folder()
    {
        juce::String path, unused;
        // Only the first output, the presets path, is used.
        _get_path_ZOLT_CURRENT_PLUGIN_Presets(path, unused);
        return juce::File(path);
    }
    // Expected load and save paths are built from this, slash included.
    static juce::String folder_path() { return folder().getFullPathName() + "/"; }

    void add_preset(const juce::String& relative, const juce::String& stored)
    {
        const juce::File file = folder().getChildFile(relative + ".txt");
        file.getParentDirectory().createDirectory();
        // Same layout as a saved preset: owner prefix, payload, END, then the stored name, which
        // carries any tag exactly as given.
        file.replaceWithText("ZOLT Ondrix_PRESET:UEsDBA:END" + stored);
    }

    // fill_all_posts hands over the pending posts. Each is copied and released, so a second call
    // returns only later posts. A null text is recorded as empty.
    Records records()
    {
        std::vector<COMMAND_POST*> posted;
        bar.fill_all_posts(&posted);
        Records out;
        for (COMMAND_POST* r : posted)
        {
            out.push_back({ r->command, r->int_a, r->text != nullptr ? r->text : "" });
            COMMAND_POST_release(r);
        }
        return out;
    }

    // Messages to the parent travel through the message loop, so it is pumped for 20 ms first.
    // exchange empties the list for the next call.
    std::vector<int> passed_on()
    {
        pump_for(20);
        return std::exchange(parent.messages, {});
    }

    // Sets items and current directly, with no scan and no files behind them.
    void select(const juce::StringArray& items, int current)
    {
        bar.selector->items = items;
        bar.selector->current = current;
    }

    OndrixLookAndFeel::ScopedDefault look;
    FakeClock clock;
    FakeUiServices dialogs;
    VORN_GUI_PRESET bar;
    // Declared after bar because it is built from it, and members are constructed in declaration
    // order.
    ParentSpy parent { bar };
};
}

// The three toggle messages post six records, two each: turning one panel on turns the other off,
// and turning settings off brings help back.
TEST_F(BarFixture, SwitchingOnePanelOnHidesTheOtherAndSwitchingItOffBringsItBack)
{
    bar.help_toggle->state = true;
    bar.handleCommandMessage(5082);
    bar.gear_toggle->state = true;
    bar.handleCommandMessage(5084);
    bar.gear_toggle->state = false;
    bar.handleCommandMessage(5083);
    EXPECT_EQ(records(), (Records{ { 1015, 1, "" }, { 1016, 0, "" }, { 1015, 0, "" }, { 1016, 1, "" },
                                   { 1015, 1, "" }, { 1016, 0, "" } }));
    EXPECT_TRUE(bar.help_on);
    EXPECT_FALSE(bar.settings_on);
    EXPECT_TRUE(bar.help->help_mode);

    // The strip slides in within about 0.2 s and then covers the meters.
    for (int i = 0; i < 10; ++i)
    {
        clock.advance(25);
        bar.timerCallback();
    }
    EXPECT_EQ(bar.help_reveal, 1.0f);
    // Once fully revealed, the strip spans x 347 to 700, hides the input meter and disables the
    // output one.
    EXPECT_EQ(bar.help->getBounds(), juce::Rectangle<int>(347, 0, 353, 50));
    EXPECT_TRUE(bar.help->isVisible());
    EXPECT_FALSE(bar.input_meter->isVisible());
    EXPECT_FALSE(bar.output_meter->isEnabled());

    bar.help_toggle->state = false;
    bar.handleCommandMessage(5081);
    // Turning help off here posts a single record, not a pair.
    EXPECT_EQ(records(), (Records{ { 1015, 0, "" } }));
    EXPECT_FALSE(bar.help->help_mode);
}

TEST_F(BarFixture, ClickingAMeterPinsItAndClickingEitherAgainUnpinsBoth)
{
    // A pinned meter widens to x 400..700 and hides the other. The second message unpins both
    // (1017 with 0), and the third pins the output meter (1017 with 2).
    bar.handleCommandMessage(5185);
    EXPECT_EQ(bar.pinned_meter, 1);
    EXPECT_TRUE(bar.input_meter->pinned);
    EXPECT_EQ(bar.input_meter->getBounds(), juce::Rectangle<int>(400, 0, 300, 50));
    EXPECT_FALSE(bar.output_meter->isVisible());
    bar.handleCommandMessage(5186);
    EXPECT_EQ(bar.pinned_meter, 0);
    EXPECT_FALSE(bar.input_meter->pinned || bar.output_meter->pinned);
    bar.handleCommandMessage(5186);
    EXPECT_TRUE(bar.output_meter->pinned);
    EXPECT_EQ(records(), (Records{ { 1017, 1, "" }, { 1017, 0, "" }, { 1017, 2, "" } }));
}

TEST_F(BarFixture, MessagesForTheRootArePassedOnUnchanged)
{
    // The first five reach the parent in order; 5028 and 5120 are not passed on, and none of them
    // posts.
    for (int message : { 5100, 5103, 5111, 5112, 5119, 5028, 5120 })
        bar.handleCommandMessage(message);
    EXPECT_EQ(passed_on(), (std::vector<int>{ 5100, 5103, 5111, 5112, 5119 }));
    EXPECT_TRUE(records().empty());
}

TEST_F(BarFixture, LoadingAPresetSendsItsPathNameAndMarkAndLightsTheStarOfAFavourite)
{
    // The load posts the path under the presets folder, the name without its tag and a record with
    // no text. The tag (A01) lights the star, and modified is cleared.
    select({ "INIT", "Night Drive(A01)", "Factory Pack 1/Attack Huff" }, 1);
    bar.selector->modified = true;
    bar.handleCommandMessage(5110);
    EXPECT_EQ(records(), (Records{ { 1010, 0, (folder_path() + "Night Drive.txt").toStdString() },
                                   { 1014, 0, "Night Drive" },
                                   { 1018, 0, "" } }));
    EXPECT_TRUE(bar.favourite);
    EXPECT_FALSE(bar.selector->modified);

    // A pack preset keeps its folder in both path and name; without a tag the star goes out.
    bar.selector->current = 2;
    bar.handleCommandMessage(5110);
    const Records pack = records();
    ASSERT_EQ(pack.size(), 3u);
    EXPECT_EQ(pack[0].text, (folder_path() + "Factory Pack 1/Attack Huff.txt").toStdString());
    EXPECT_EQ(pack[1].text, "Factory Pack 1/Attack Huff");
    EXPECT_FALSE(bar.favourite);
}

TEST_F(BarFixture, WhileTheEngineIsStoppedLoadsAndTheNameFieldAreRefusedButANameEnteredStillSaves)
{
    select({ "INIT", "Night Drive(A01)", "Pad" }, 1);
    bar.refresh_preset_list(nullptr);   // settles nothing new: no files
    // Items are set again after the refresh, then loaded while running, so item 1 is the last
    // loaded preset.
    select({ "INIT", "Night Drive(A01)", "Pad" }, 1);
    bar.handleCommandMessage(5110);     // loaded while running
    records();
    bar.set_engine_running(false);

    // While stopped, a load puts current back on item 1 and the name field stays hidden; each
    // refusal passes 5111 to the parent.
    bar.selector->current = 2;
    bar.handleCommandMessage(5110);
    EXPECT_EQ(bar.selector->current, 1);
    bar.handleCommandMessage(5178);
    EXPECT_FALSE(bar.selector->name_label->isVisible());
    EXPECT_EQ(passed_on(), (std::vector<int>{ 5111, 5111 }));

    // Saving still works: it posts 1011 with value 1 and the top-level path of the entered name.
    bar.selector->entered_name = "Lead";
    bar.handleCommandMessage(5179);
    EXPECT_EQ(records(), (Records{ { 1011, 1, (folder_path() + "Lead.txt").toStdString() } }));
}

TEST_F(BarFixture, TheNameFieldOpensOnTheCurrentNameWithoutItsPack)
{
    // The editor shows "Lead" for "Pack/Lead(A01)", with pack and tag removed. hideEditor closes
    // it before the bar is destroyed.
    select({ "INIT", "Pack/Lead(A01)" }, 1);
    bar.handleCommandMessage(5178);
    EXPECT_TRUE(bar.selector->name_label->isVisible());
    EXPECT_EQ(bar.selector->name_label->getText(), "Lead");
    bar.selector->name_label->hideEditor(true);
}

TEST_F(BarFixture, ASaveGoesToTheTopLevelAndItsNameFollowsOnlyOnceTheEngineWroteIt)
{
    select({ "INIT", "Pad(C11)" }, 1);
    bar.favourite = true;
    bar.selector->modified = true;
    bar.selector->entered_name = "Pack/Lead";
    // The pack is dropped from the save path, so "Pack/Lead" is written as Lead.txt at the top.
    // modified stays set until the written file is listed.
    bar.handleCommandMessage(5179);
    EXPECT_EQ(records(), (Records{ { 1011, 1, (folder_path() + "Lead.txt").toStdString() } }));
    EXPECT_TRUE(bar.selector->modified);

    add_preset("Lead", "Lead");
    // Refreshing with the saved name finds Lead.txt and posts its name and a blank record. It
    // clears modified and, since "Lead" has no tag, the star.
    bar.refresh_preset_list("Lead");
    EXPECT_EQ(records(), (Records{ { 1014, 0, "Lead" }, { 1018, 0, "" } }));
    EXPECT_FALSE(bar.selector->modified);
    EXPECT_FALSE(bar.favourite);
    EXPECT_EQ(bar.selector->items[bar.selector->current], "Lead");
}

// Packs holding the saved name, before and after it in the preset order's
// ties, must neither be marked current nor have their files rewritten.
TEST_F(BarFixture, ThePresetJustSavedIsCurrentAndTakesTheStarWhenPacksHoldItsName)
{
    // Three packs hold "Lead", sorting on both sides of a top-level "Lead"; the list starts on the
    // middle one.
    const juce::StringArray packs { "A Pack/Lead", "Factory Pack 1/Lead", "Zeta/Lead" };
    for (const juce::String& pack_preset : packs)
        add_preset(pack_preset, pack_preset + "(A00)");
    bar.refresh_preset_list("Factory Pack 1/Lead");
    ASSERT_EQ(bar.selector->items[bar.selector->current], "Factory Pack 1/Lead(A00)");

    bar.selector->entered_name = "Lead";
    bar.handleCommandMessage(5179);
    add_preset("Lead", "Lead");   // what the engine writes before it answers with the bare name
    bar.refresh_preset_list("Lead");
    EXPECT_EQ(bar.selector->items[bar.selector->current], "Lead");
    EXPECT_FALSE(bar.favourite);

    // A click at x 150 flips the star of the current item only: the top-level file gains (A01),
    // and each pack file keeps (A00).
    bar.mouseMove(mouse_at(bar, 150.0f, 25.0f));
    bar.mouseDown(mouse_at(bar, 150.0f, 25.0f));
    EXPECT_TRUE(bar.favourite);
    EXPECT_EQ(bar.selector->items[bar.selector->current], "Lead(A01)");
    EXPECT_EQ(folder().getChildFile("Lead.txt").loadFileAsString(), "ZOLT Ondrix_PRESET:UEsDBA:ENDLead(A01)");
    for (const juce::String& pack_preset : packs)
        EXPECT_EQ(folder().getChildFile(pack_preset + ".txt").loadFileAsString(),
                  "ZOLT Ondrix_PRESET:UEsDBA:END" + pack_preset + "(A00)")
            << pack_preset;
}

TEST_F(BarFixture, AFailedSaveSaysSoAndSendsNoName)
{
    // save_failed shows one message and drops the pending name, so the later refresh posts
    // nothing.
    bar.selector->entered_name = "Lead";
    bar.handleCommandMessage(5179);
    records();
    bar.save_failed();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Preset not saved");
    bar.refresh_preset_list("Lead");
    EXPECT_TRUE(records().empty());
}

TEST_F(BarFixture, AnExistingPresetIsReplacedOnlyAfterOkAndIsNotDeletedByTheBar)
{
    // Saving over an existing file asks first, and false posts nothing. After true the save is
    // posted, and the file is still there.
    add_preset("Lead", "Lead");
    bar.selector->entered_name = "Lead";
    bar.handleCommandMessage(5179);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, "Replace Preset ?");
    EXPECT_EQ(dialogs.questions[0].text, "Lead already exists.\n\nDo you want to overwrite this preset ?");
    dialogs.answer(false);
    EXPECT_TRUE(records().empty());

    bar.handleCommandMessage(5179);
    dialogs.answer(true);
    EXPECT_EQ(records(), (Records{ { 1011, 1, (folder_path() + "Lead.txt").toStdString() } }));
    EXPECT_TRUE(folder().getChildFile("Lead.txt").existsAsFile());
}

TEST_F(BarFixture, AnAnswerArrivingAfterTheBarIsGoneDoesNothing)
{
    add_preset("Lead", "Lead");
    {
        // The question comes from a bar destroyed before it is answered; the test passes if
        // answering afterwards does not crash.
        VORN_GUI_PRESET gone;
        gone.selector->entered_name = "Lead";
        gone.handleCommandMessage(5179);
    }
    dialogs.answer(true);
    SUCCEED();
}

TEST_F(BarFixture, TheStarFlipsTheTagOfTheItemAndOfTheStoredNameOnly)
{
    // The star flips the tag's last digit: Pad(C11) becomes Pad(C10), and an untagged name gains
    // (A01), which the next click makes (A00). The file's stored name changes the same way, and
    // the rest of its text does not.
    add_preset("Pad", "Pad(C11)");
    add_preset("Factory Pack 1/Attack Huff", "Factory Pack 1/Attack Huff");
    select({ "INIT", "Pad(C11)", "Factory Pack 1/Attack Huff" }, 1);
    bar.favourite = true;
    bar.mouseMove(mouse_at(bar, 150.0f, 25.0f));
    ASSERT_TRUE(bar.star_hover);
    bar.mouseDown(mouse_at(bar, 150.0f, 25.0f));
    EXPECT_FALSE(bar.favourite);
    EXPECT_EQ(bar.selector->items[1], "Pad(C10)");
    EXPECT_EQ(folder().getChildFile("Pad.txt").loadFileAsString(), "ZOLT Ondrix_PRESET:UEsDBA:ENDPad(C10)");

    bar.selector->current = 2;
    bar.mouseDown(mouse_at(bar, 150.0f, 25.0f));
    EXPECT_EQ(bar.selector->items[2], "Factory Pack 1/Attack Huff(A01)");
    EXPECT_EQ(folder().getChildFile("Factory Pack 1/Attack Huff.txt").loadFileAsString(),
              "ZOLT Ondrix_PRESET:UEsDBA:ENDFactory Pack 1/Attack Huff(A01)");
    bar.mouseDown(mouse_at(bar, 150.0f, 25.0f));
    EXPECT_EQ(bar.selector->items[2], "Factory Pack 1/Attack Huff(A00)");

    // A preset removed since the scan: only the item changes, no file appears.
    folder().getChildFile("Pad.txt").deleteFile();
    bar.selector->current = 1;
    bar.mouseDown(mouse_at(bar, 150.0f, 25.0f));
    EXPECT_EQ(bar.selector->items[1], "Pad(C11)");
    EXPECT_FALSE(folder().getChildFile("Pad.txt").exists());
    EXPECT_TRUE(records().empty());
}

TEST_F(BarFixture, TheStarReactsOnlyOverItsNarrowColumnsAndNotWhileStopped)
{
    // At y 25 the star misses at x 140 and 157 and hits at 150 and 156; the bottom row, y 49,
    // still counts.
    bar.mouseMove(mouse_at(bar, 140.0f, 25.0f));
    EXPECT_FALSE(bar.star_hover);
    bar.mouseMove(mouse_at(bar, 156.0f, 49.0f));
    EXPECT_TRUE(bar.star_hover);
    bar.mouseMove(mouse_at(bar, 157.0f, 25.0f));
    EXPECT_FALSE(bar.star_hover);
    bar.mouseMove(mouse_at(bar, 10.0f, 10.0f));
    EXPECT_TRUE(bar.logo_hover);
    bar.mouseDown(mouse_at(bar, 10.0f, 10.0f));   // the logo asks the root for the about panel
    // The logo's message reaches the parent through the loop, so the loop runs for 20 ms.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(parent.messages, std::vector<int> { 5078 });

    bar.mouseMove(mouse_at(bar, 150.0f, 25.0f));
    // While stopped, a click on the hovered star leaves favourite false.
    bar.set_engine_running(false);
    bar.mouseDown(mouse_at(bar, 150.0f, 25.0f));
    EXPECT_FALSE(bar.favourite);
}

TEST_F(BarFixture, ADroppedPackIsInstalledReportedAndListedWhileTheCurrentPresetStays)
{
    add_preset("Night Drive", "Night Drive");
    bar.refresh_preset_list("Night Drive");
    // Both entries store "Kick Room", yet the list shows "Kick Room" and "Snare Verb", taken from
    // the entry file names.
    const juce::String preset = "ZOLT Ondrix_PRESET:UEsDBA:ENDKick Room";
    juce::ZipFile::Builder builder;
    for (const char* name : { "Kick Room.txt", "Snare Verb.txt" })
        builder.addEntry(new juce::MemoryInputStream(preset.toRawUTF8(), preset.getNumBytesAsUTF8(), true), 5, name,
                         juce::Time::getCurrentTime());
    // createTempFile only supplies the temp folder. The archive name ends in _PACK_Drums, and
    // Drums becomes the pack name.
    const juce::File zip = juce::File::createTempFile("download").getSiblingFile("ZOLT Ondrix_PACK_Drums.zip");
    {
        juce::FileOutputStream out(zip);
        // A FileOutputStream opened on an existing file writes at its end, so the stream is
        // rewound and truncated before the archive goes in.
        out.setPosition(0);
        out.truncate();
        builder.writeToStream(out, nullptr);
    }
    bar.import_PRESET_Pack(zip.getFullPathName());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Drums PACK added !");
    EXPECT_EQ(dialogs.messages[0].text, "2 presets added to ZOLT Ondrix.");
    // The new files join in preset order around Night Drive, which stays current.
    EXPECT_EQ(bar.selector->items.joinIntoString("|"), "Drums/Kick Room|Night Drive|Drums/Snare Verb");
    EXPECT_EQ(bar.selector->items[bar.selector->current], "Night Drive");
    ASSERT_EQ(bar.selector->packs.size(), 1u);
    EXPECT_EQ(bar.selector->packs[0]->name, "Drums");

    const juce::File text = zip.getSiblingFile("ZOLT Ondrix_PACK_Text.zip");
    // A file that is not an archive gives a second message, with the extraction failure title.
    text.replaceWithText("not an archive");
    bar.import_PRESET_Pack(text.getFullPathName());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].title, "Something when wrong when extracting.");
    zip.deleteFile();
    text.deleteFile();
}

TEST_F(BarFixture, TheBarPaintsOnDarkGreyUnderItsVeil)
{
    bar.setBounds(0, 0, 1536, 52);
    select({ "INIT", "Night Drive(A01)" }, 1);
    bar.favourite = true;
    // At fade level 0 no veil is drawn, and the background at (700, 2) is 0xFF111111.
    bar.set_fade_level(0.0f);
    const juce::Image clear = bar.createComponentSnapshot(bar.getLocalBounds());
    save_png(clear, "PresetBar");
    EXPECT_EQ(clear.getPixelAt(700, 2), juce::Colour(0xFF111111));
    // The star is filled halfway between yellow and orange.
    const juce::Colour star = clear.getPixelAt(286, 26);
    EXPECT_EQ(star.getRed(), 255);
    EXPECT_GT(star.getGreen(), 180);
    EXPECT_LT(star.getBlue(), 20);

    // At fade level 1 both the star and the bar at (1000, 10) are black.
    bar.set_fade_level(1.0f);
    const juce::Image veiled = bar.createComponentSnapshot(bar.getLocalBounds());
    EXPECT_EQ(veiled.getPixelAt(286, 26), juce::Colours::black);
    EXPECT_EQ(veiled.getPixelAt(1000, 10), juce::Colours::black);
}
