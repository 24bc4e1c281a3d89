/*
 * Tests the plug-in editor as the processor creates it: it recognises a dropped preset pack by its
 * file name, opens at a fixed size, and its constrainer keeps the aspect. At any host size it
 * places the content, bar and front panel, and it pauses its views while the window system hides
 * the window. It restores the bar from the processor's kept state, and it handles a pack drag
 * whose import runs only after the drop returns. EditorFixture builds a processor whose chain
 * factory hands its FakeChain back through `chain`, and FakeUiServices records the dialogs. Each
 * test opens an editor with createEditorIfNeeded and closes it through editorBeingDeleted before
 * releasing it.
 */
#include "gui/PluginEditor.h"
#include "FakeEditorComponents.h"

#include "MessagePump.h"
#include "chain/ENGINE_FX_CHAIN.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/preset_bar/VORN_GUI_PRESET.h"
#include "gui/preset_bar/VORN_GUI_PRESET.h"
#include "gui/platform/WindowViewability.h"
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"
#include "plugin/PluginProcessor.h"
#include "shapes/UserFolders.h"
#include "support/FakeChain.h"
#include "support/gui/FakeUiServices.h"

#include <gtest/gtest.h>

namespace
{
// A file in a temporary folder, removed with the folder.
struct DropFolder
{
    // `folder` is only a fresh temporary name until the constructor makes it a directory, so
    // file() can write children into it; the destructor removes it with everything written there.
    DropFolder() { folder.createDirectory(); }
    ~DropFolder() { folder.deleteRecursively(); }
    // Writes `text` (by default "x", so the file exists and is not empty) and returns the full
    // path, the form in which a drag names its files.
    juce::String file(const juce::String& name, const juce::String& text = "x") const
    {
        const juce::File f = folder.getChildFile(name);
        f.replaceWithText(text);
        return f.getFullPathName();
    }
    // Although declared after the methods, this initialiser runs before the constructor body, so
    // the name is set when createDirectory uses it.
    juce::File folder = juce::File::createTempFile("drops");
};

struct EditorFixture : ::testing::Test
{
    // The factory stores the FakeChain it builds in `chain`, so tests can set the chain's preset
    // owner and name before opening an editor; prepareToPlay uses 44.1 kHz with 256-sample blocks.
    EditorFixture()
        : processor([this](fast_Bezier*, std::vector<SG_Processor*>* knobs) { return chain = new FakeChain(knobs); })
    {
        processor.enableAllBuses();
        processor.prepareToPlay(44100.0, 256);
    }

    // createEditorIfNeeded returns the base editor type, so it is cast to the plug-in's own editor
    // to reach root(), the constrainer and the drag handlers.
    std::unique_ptr<VornAudioProcessorEditor> open()
    {
        return std::unique_ptr<VornAudioProcessorEditor>(
            static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    }
    // The processor is told first and the editor is deleted after, so the processor never keeps a
    // pointer to an editor that is already gone.
    void close(std::unique_ptr<VornAudioProcessorEditor>& editor)
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    // Declared before `processor` so its nullptr initialiser runs first; if declared after, it
    // would overwrite the pointer the factory stored while the processor was being built.
    FakeChain* chain = nullptr;
    VornAudioProcessor processor;
    // Dialogs the editor raises end up in `messages` here, where the drop tests read their titles.
    FakeUiServices dialogs;
};
}

// Each case pairs the dropped paths with the pack name expected, empty meaning not recognised:
// ".._PACK_Dark Rooms.zip" gives "Dark Rooms" and a one-letter name is still returned. A
// lower-case prefix, an upper-case extension, two files at once or a path that does not exist all
// give "".
TEST(PresetPackDrop, OnlyASingleExistingPackFileNamedInExactCaseIsRecognised)
{
    DropFolder d;
    struct Case
    {
        juce::StringArray files;
        const char* pack;
    };
    const Case cases[] = {
        { { d.file("ZOLT Ondrix_PACK_Dark Rooms.zip") }, "Dark Rooms" },
        { { d.file("ZOLT Ondrix_PACK_ab.zip") }, "ab" },
        { { d.file("ZOLT Ondrix_PACK_a.zip") }, "a" },   // named, but too short to be taken
        { { d.file("zolt ondrix_pack_Drums.zip") }, "" },
        { { d.file("ZOLT Ondrix_PACK_Drums.ZIP") }, "" },
        { { d.file("ZOLT Ondrix_PACK_A.zip"), d.file("ZOLT Ondrix_PACK_B.zip") }, "" },
        { { d.folder.getFullPathName() + "/missing/ZOLT Ondrix_PACK_Gone.zip" }, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VornAudioProcessorEditor::is_ZOLT_Preset_Pack(c.files), juce::String(c.pack)) << c.files[0];

    // A directory carrying a pack's name is not a file and is not taken as a pack.
    const juce::File folder = d.folder.getChildFile("ZOLT Ondrix_PACK_Folder.zip");
    folder.createDirectory();
    EXPECT_EQ(VornAudioProcessorEditor::is_ZOLT_Preset_Pack({ folder.getFullPathName() }), "");
}

TEST_F(EditorFixture, TheEditorOpensAtItsScreenSizeAndKeepsItsAspectWhenResized)
{
    auto editor = open();
    // Xvfb's 1920 x 1080 screen without a window manager: the user area is the screen.
    EXPECT_EQ(editor->getWidth(), 1572);
    EXPECT_EQ(editor->getHeight(), 295);
    EXPECT_EQ(editor->root().getBounds(), editor->getLocalBounds());
    // The minimum of 1064 x 200 has an aspect of 5.32, close to the fixed aspect of 5.3235.
    EXPECT_NEAR(editor->own_constrainer().getFixedAspectRatio(), 5.3235053, 1e-7);
    EXPECT_EQ(editor->own_constrainer().getMinimumWidth(), 1064);
    EXPECT_EQ(editor->own_constrainer().getMinimumHeight(), 200);
    EXPECT_EQ(editor->getConstrainer(), &editor->own_constrainer());
    EXPECT_TRUE(editor->isResizable());

    // For each width a height of 100 goes through checkBounds, as when the right edge is dragged;
    // the constrainer corrects the height to keep the aspect, so 2000 wide comes back about 376
    // high.
    for (const int width : { 1064, 2000, 3000 })
    {
        juce::Rectangle<int> bounds(0, 0, width, 100);
        editor->own_constrainer().checkBounds(bounds, editor->getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds(true), false, false, false, true);
        EXPECT_NEAR((double) bounds.getWidth() / bounds.getHeight(), 5.3235053, 0.03) << width;
    }
    // 1536 x 288 lies about on the aspect (1536 / 5.3235 ≈ 288.5), so the content fills the editor
    // and the panel sits under a bar of 52 rows (1536 × 68 / 2000 ≈ 52.2).
    editor->setSize(1536, 288);
    EXPECT_EQ(editor->root().front_panel().getBounds(), juce::Rectangle<int>(0, 52, 1536, 236));
    EXPECT_EQ(editor->root().bezier_table(), &editor->bezier());
    close(editor);
}

namespace
{
// Every visible part of `component` lies inside it, down to the smallest.
void expect_children_inside(juce::Component& component, const juce::String& size)
{
    // Recurses through every visible, non-empty child and checks that it lies within its parent's
    // local bounds; hidden or empty children are skipped along with everything under them, and
    // `size` labels each failure with the window size being tested.
    for (juce::Component* child : component.getChildren())
    {
        if (! child->isVisible() || child->getBounds().isEmpty())
            continue;
        EXPECT_TRUE(component.getLocalBounds().contains(child->getBounds()))
            << size << ": " << child->getName() << " " << child->getBounds().toString() << " outside "
            << component.getLocalBounds().toString();
        expect_children_inside(*child, size);
    }
}
}

// A DAW may give the window any size, whatever the constrainer says.
TEST_F(EditorFixture, AnySizeAHostGivesShowsTheContentWholeAtItsAspectCentred)
{
    // At each size the content must fit the window, touch it on one axis, keep the aspect within a
    // pixel and be centred. For example, at 1572 x 384 it stays 1572 wide and about 295 high, so
    // it starts about 44 rows down.
    auto editor = open();
    const double aspect = editor->own_constrainer().getFixedAspectRatio();
    const juce::Rectangle<int> sizes[] = {
        { 1572, 384 },   // 30 % taller than the aspect
        { 2044, 295 },   // 30 % wider
        { 1064, 200 },   // the constrainer's smallest
        { 1900, 980 },   // far off, as a drag of a window's edge gives
    };
    for (const auto& size : sizes)
    {
        const juce::String name = size.toString();
        editor->setSize(size.getWidth(), size.getHeight());
        const juce::Rectangle<int> content = editor->root().getBounds();
        EXPECT_TRUE(editor->getLocalBounds().contains(content)) << name;
        EXPECT_TRUE(content.getWidth() == size.getWidth() || content.getHeight() == size.getHeight()) << name;
        EXPECT_NEAR(content.getWidth() / aspect, content.getHeight(), 1.0) << name;
        EXPECT_NEAR(content.getCentreX(), size.getWidth() / 2, 1) << name;
        EXPECT_NEAR(content.getCentreY(), size.getHeight() / 2, 1) << name;

        // The bar is 68 units of a 2000-wide window high, the front panel the rest.
        const auto bar = editor->root().top_bar().getBounds();
        const auto panel = editor->root().front_panel().getBounds();
        // The bar's and panel's bounds are relative to the root, so they start at x 0 even when
        // the content is centred inside a wider window.
        EXPECT_EQ(bar, juce::Rectangle<int>(0, 0, content.getWidth(), bar.getHeight())) << name;
        EXPECT_NEAR(bar.getHeight(), content.getWidth() * 68.0 / 2000.0, 1.0) << name;
        EXPECT_EQ(panel, juce::Rectangle<int>(0, bar.getBottom(), content.getWidth(), content.getHeight() - bar.getHeight()))
            << name;
        expect_children_inside(editor->root(), name);
    }
    close(editor);
}

// A DAW's close unmaps the plug-in's window and keeps the view attached.
TEST_F(EditorFixture, TheViewsDrawNothingWhileTheWindowSystemHidesTheWindowAndResumeWhenItShows)
{
    // override_for_tests makes the views read `hidden` as the window state, and pump_until pumps
    // messages for up to 2000 ms until both fakes have stopped, then until both have resumed. The
    // override is cleared and the root's own panel, shape editor and bar are attached again before
    // the editor closes.
    auto editor = open();
    FakeMainView view;
    FakeShapeEditor shape_editor;
    editor->root().attach(&view, &shape_editor, nullptr);
    bool hidden = true;
    WindowViewability::override_for_tests(&hidden);
    EXPECT_TRUE(pump_until([&] { return ! view.window_shown && ! shape_editor.curve.window_shown; }, 2000));
    hidden = false;
    EXPECT_TRUE(pump_until([&] { return view.window_shown && shape_editor.curve.window_shown; }, 2000));
    WindowViewability::override_for_tests(nullptr);
    editor->root().attach(&editor->root().front_panel(), &editor->root().shape_editor_window(),
                          &editor->root().top_bar());
    close(editor);
}

TEST_F(EditorFixture, TheBarComesBackAsTheEngineKeptIt)
{
    // Set before opening because the bar takes the kept state when the editor is created:
    // modified, help on and fully revealed, settings off, and meter 2 pinned.
    processor.preset_bar = { true, true, false, 2 };
    auto editor = open();
    const VORN_GUI_PRESET& bar = editor->root().top_bar();
    EXPECT_TRUE(bar.selector->modified);
    EXPECT_TRUE(bar.help_on && bar.help_toggle->state);
    EXPECT_EQ(bar.help_reveal, 1.0f);
    EXPECT_FALSE(bar.settings_on || bar.gear_toggle->state);
    EXPECT_EQ(bar.pinned_meter, 2);
    EXPECT_TRUE(bar.output_meter->pinned);
    close(editor);
}

TEST_F(EditorFixture, ADraggedPackShowsItsNameOverTheFrontPanelAndADropImportsItLater)
{
    // The file holds only "x" and is not an archive, so the import that runs after the drop
    // reports an extraction failure. The one-letter "D" pack is named by is_ZOLT_Preset_Pack but
    // the drag handler refuses it.
    DropFolder d;
    const juce::StringArray pack { d.file("ZOLT Ondrix_PACK_Drums.zip") };
    const juce::StringArray short_name { d.file("ZOLT Ondrix_PACK_D.zip") };
    auto editor = open();
    const VORN_OPENGL_FINAL_FX& view = editor->root().front_panel();
    EXPECT_TRUE(editor->isInterestedInFileDrag(pack));
    EXPECT_FALSE(editor->isInterestedInFileDrag(short_name));

    editor->fileDragEnter(pack, 10, 10);
    EXPECT_TRUE(view.state().pack_drop_over);
    EXPECT_EQ(view.state().drop_text, "Drums");
    editor->fileDragExit(pack);
    EXPECT_FALSE(view.state().pack_drop_over);

    editor->fileDragEnter(pack, 10, 10);
    editor->filesDropped(pack, 10, 10);
    EXPECT_FALSE(view.state().pack_drop_over);
    EXPECT_TRUE(dialogs.messages.empty());   // nothing happens inside the drop itself
    EXPECT_TRUE(pump_until([this] { return ! dialogs.messages.empty(); }, 2000));
    EXPECT_EQ(dialogs.messages[0].title, "Something when wrong when extracting.");
    close(editor);
}

// A drop followed at once by closing the editor leaves no import behind, so pumping the message
// loop afterwards raises no dialog.
TEST_F(EditorFixture, ClosingRightAfterADropImportsNothing)
{
    DropFolder d;
    const juce::StringArray pack { d.file("ZOLT Ondrix_PACK_Drums.zip") };
    auto editor = open();
    editor->filesDropped(pack, 10, 10);
    close(editor);
    pump_for(30);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A preset file is written into the plug-in's preset folder, and the chain's owner and current
// name are set before opening, so the bar must fill its list and select the current preset while
// the editor is being created.
TEST_F(EditorFixture, TheBarListsTheOwnersPresetsAsSoonAsItOpens)
{
    juce::String folder, unused;
    _get_path_ZOLT_CURRENT_PLUGIN_Presets(folder, unused);
    const juce::File preset(folder + "Opening Test.txt");
    preset.replaceWithText("ZOLT Ondrix_PRESET:UEsDBA:ENDOpening Test");
    std::strcpy(chain->preset_owner, "ZOLT Ondrix");
    chain->current_preset_name = "Opening Test";
    auto editor = open();
    const VORN_GUI_PRESET& bar = editor->root().top_bar();
    EXPECT_STREQ(bar.owner_name, "ZOLT Ondrix");
    // The index is checked before it is used, so a missing selection ends the test instead of
    // reading outside the list.
    ASSERT_TRUE(juce::isPositiveAndBelow(bar.selector->current, bar.selector->items.size()));
    EXPECT_EQ(bar.selector->items[bar.selector->current], "Opening Test");
    close(editor);
    preset.deleteFile();
}
