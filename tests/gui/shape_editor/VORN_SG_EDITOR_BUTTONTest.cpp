/*
 * Exercises the side panel's buttons by id. Each VORN_SG_EDITOR_BUTTON is built from an id and a
 * colour, and presses, right presses, entry and exit arrive as mouse events from mouse_event. What
 * an id posts is read back from a ParentSpy through wait_for. State is checked through public
 * fields such as Button_State, Button_Value, Icon_Cell and Mouse_Over. Drawing is checked by
 * painting straight into an ARGB image and sampling it, either as an average over a small
 * rectangle or as the share of pixels near a colour.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_BUTTON.h"

#include "MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Button = VORN_SG_EDITOR_BUTTON;
using Messages = std::vector<int>;

// Modifier set that makes mouse_event describe a right-button press.
const juce::ModifierKeys kRightButton(juce::ModifierKeys::rightButtonModifier);

// All thirty buttons under one spy, as the side panel holds them.
struct ButtonGrid
{
    // holder is declared before parent, so it exists when the spy is built around it; the buttons
    // then become further children of the spy.
    ButtonGrid() : parent(holder)
    {
        for (int id = 0; id < Button::kButtonCount; ++id)
        {
            // Buttons are stored in id order, so buttons[id] is always the button with that id.
            buttons.push_back(std::make_unique<Button>(id, juce::Colours::green));
            parent.addAndMakeVisible(*buttons.back());
        }
    }

    juce::Component holder;   // the spy's own first child, unused
    ParentSpy parent;
    std::vector<std::unique_ptr<Button>> buttons;
};
}

TEST(VORN_SG_EDITOR_BUTTON, AFirstPressOfEachIdPostsItsMessage)
{
    // One left press of each id, in id order, so the expected list below is indexed by id.
    ButtonGrid grid;
    for (auto& button : grid.buttons)
        press(*button);
    const Messages expected{ 5006, 5007, 5008, 5009, 5061, 5010, 5012, 5014, 5018, 5016,
                             5057, 5045, 5046, 5047, 5048, 5031, 5034, 5032, 5035, 5040,
                             5055, 5049, 5050, 5037, 5036, 5038, 5039, 5041, 5054, 5051 };
    // Every id posts exactly one message on its first press.
    EXPECT_EQ(wait_for(grid.parent, expected.size()), expected);
}

TEST(VORN_SG_EDITOR_BUTTON, ARightPressPostsTheRightVariantOnlyOnGridXGridYAndDouble)
{
    ButtonGrid grid;
    for (auto& button : grid.buttons)
        button->mouseDown(mouse_event(*button, kRightButton));
    // Only ids 7, 9 and 17 differ from the left-press list: they post 5015, 5017 and 5033 where a
    // left press posts 5014, 5016 and 5032.
    const Messages expected{ 5006, 5007, 5008, 5009, 5061, 5010, 5012, 5015, 5018, 5017,
                             5057, 5045, 5046, 5047, 5048, 5031, 5034, 5033, 5035, 5040,
                             5055, 5049, 5050, 5037, 5036, 5038, 5039, 5041, 5054, 5051 };
    EXPECT_EQ(wait_for(grid.parent, expected.size()), expected);
}

TEST(VORN_SG_EDITOR_BUTTON, ALitToggleGoesOutAndNeverLightsTwiceInARow)
{
    struct Case
    {
        int id;
        int lights;
        int goes_out;
    };
    // For each toggle, the first press lights it and the second puts it out. A press while the
    // panel has already set it lit also puts it out. That gives the message order lights,
    // goes_out, goes_out.
    for (const Case c : { Case{ Button::BUTTON_TOGGLE_4, 5061, 5062 }, Case{ Button::BUTTON_SNAP, 5012, 5013 },
                          Case{ Button::BUTTON_GRID_LINK, 5018, 5019 } })
    {
        SCOPED_TRACE(c.id);
        Button button(c.id, juce::Colours::green);
        ParentSpy parent(button);
        press(button);
        EXPECT_EQ(button.Button_State, 1);
        press(button);
        EXPECT_EQ(button.Button_State, 0);
        // A direct field write is not a press and posts nothing, which is why three presses give
        // exactly three messages.
        button.Button_State = 1;   // lit by the panel
        press(button);
        EXPECT_EQ(button.Button_State, 0);
        EXPECT_EQ(wait_for(parent, 3), (Messages{ c.lights, c.goes_out, c.goes_out }));
    }
}

TEST(VORN_SG_EDITOR_BUTTON, MorphModeStepsThroughMorphLinearAndOut)
{
    Button button(Button::BUTTON_MORPH_MODE, juce::Colours::green);
    ParentSpy parent(button);
    // Out (state 0) and lit state 1 both caption Morph; only state 2 captions Linear.
    EXPECT_EQ(button.caption(), "Morph");
    press(button);
    EXPECT_EQ(button.Button_State, 1);
    EXPECT_EQ(button.caption(), "Morph");
    press(button);
    EXPECT_EQ(button.Button_State, 2);
    EXPECT_EQ(button.caption(), "Linear");
    press(button);
    EXPECT_EQ(button.Button_State, 0);
    EXPECT_EQ(button.caption(), "Morph");
    button.Button_State = 5;   // any other state the panel writes steps out too
    press(button);
    EXPECT_EQ(button.Button_State, 0);
    // The first two presses post 5057 and 5058. Every press that returns the button to 0 posts
    // 5056, whether it comes from state 2 or from 5.
    EXPECT_EQ(wait_for(parent, 4), (Messages{ 5057, 5058, 5056, 5056 }));
}

TEST(VORN_SG_EDITOR_BUTTON, MomentaryButtonsGoOutOnReleaseWhereverThePointerIsAndToolsStayLit)
{
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        SCOPED_TRACE(id);
        Button button(id, juce::Colours::green);
        ParentSpy parent(button);
        button.mouseEnter(mouse_event(button));
        button.mouseDown(mouse_event(button));
        button.mouseExit(mouse_event(button));
        // State is read after the pointer has left but before the release, showing that every id
        // stays lit while held.
        const int32_t held = button.Button_State;
        button.mouseUp(mouse_event(button));
        // Ids 7, 9 and 11 upward go out on release even with the pointer gone; ids 0 to 6, 8 and
        // 10 keep state 1.
        const bool momentary = id == 7 || id == 9 || id >= 11;
        EXPECT_EQ(held, 1);
        EXPECT_EQ(button.Button_State, momentary ? 0 : 1);
    }
}

TEST(VORN_SG_EDITOR_BUTTON, PointerEntryPostsTheOperationOrClipboardMessageThenMoved)
{
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        SCOPED_TRACE(id);
        Button button(id, juce::Colours::green);
        ParentSpy parent(button);
        button.mouseEnter(mouse_event(button));
        EXPECT_TRUE(button.Mouse_Over);
        // Every entry ends with 5026. Ids 11 to 24 post 5023 before it, and ids 25 and 26 post
        // 5024 before it.
        Messages expected{ 5026 };
        if (id >= 11 && id <= 24)
            expected = { 5023, 5026 };
        if (id == 25 || id == 26)
            expected = { 5024, 5026 };
        EXPECT_EQ(wait_for(parent, expected.size()), expected);
    }
}

TEST(VORN_SG_EDITOR_BUTTON, MovingFromOneButtonOntoTheNextPostsLeaveThenEnter)
{
    ButtonGrid grid;
    // Because buttons[id] holds that id, the named constants index the grid directly.
    Button& mirror = *grid.buttons[Button::BUTTON_MIRROR];
    Button& copy = *grid.buttons[Button::BUTTON_COPY];
    Button& snap = *grid.buttons[Button::BUTTON_SNAP];
    mirror.mouseEnter(mouse_event(mirror));
    mirror.mouseExit(mouse_event(mirror));
    copy.mouseEnter(mouse_event(copy));
    copy.mouseExit(mouse_event(copy));
    snap.mouseEnter(mouse_event(snap));
    EXPECT_FALSE(mirror.Mouse_Over);
    EXPECT_FALSE(copy.Mouse_Over);
    EXPECT_TRUE(snap.Mouse_Over);
    // Mirror's entry posts 5023, 5026 and its exit 5025, 5026; copy's entry posts 5024, 5026 and
    // its exit 5025, 5026. Snap's entry posts 5026 alone, nine in all.
    EXPECT_EQ(wait_for(grid.parent, 9), (Messages{ 5023, 5026, 5025, 5026, 5024, 5026, 5025, 5026, 5026 }));
}

TEST(VORN_SG_EDITOR_BUTTON, StartsOutWithValue16AndItsIconCell)
{
    // Icon cells by id; -1 means no icon, as on ids 3, 4, 10 to 14, 19 and 20, and cell 11 serves
    // both id 5 and id 24.
    const int cells[Button::kButtonCount] = { 3,  1,  2,  -1, -1, 11, 7,  5,  4,  6,  -1, -1, -1, -1, -1,
                                              19, 18, 12, 13, -1, -1, 8,  9,  10, 11, 14, 15, 16, 17, 0 };
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        Button button(id, juce::Colours::green);
        EXPECT_EQ(button.Icon_Cell, cells[id]) << id;
        EXPECT_EQ(button.Button_ID, id);
        EXPECT_EQ(button.Button_State, 0);
        EXPECT_EQ(button.Button_Value, 16);
        EXPECT_FALSE(button.Mouse_Over);
        EXPECT_EQ(button.Button_Colour, juce::Colours::green);
        // A new button is 600 by 400 at the origin until a layout sizes it.
        EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(0, 0, 600, 400));
    }
}

TEST(VORN_SG_EDITOR_BUTTON, CaptionsShowTextsAndTheGridCountsInDecimal)
{
    Button grid_x(Button::BUTTON_GRID_X, juce::Colours::green);
    EXPECT_EQ(grid_x.caption(), "16");
    // Grid captions print Button_Value in decimal as it stands, negative values included.
    grid_x.Button_Value = -3;
    EXPECT_EQ(grid_x.caption(), "-3");
    Button grid_y(Button::BUTTON_GRID_Y, juce::Colours::green);
    grid_y.Button_Value = 64;
    EXPECT_EQ(grid_y.caption(), "64");
    // Ids 1, 8 and 14 have empty captions.
    const std::pair<int, const char*> texts[] = { { 0, "Points" }, { 1, "" },     { 3, "+" },
                                                  { 5, "Select Mode" }, { 6, "Snap" }, { 8, "" },
                                                  { 14, "" },     { 27, "Load" }, { 28, "Save" },
                                                  { 29, "Capture" } };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(Button(id, juce::Colours::green).caption(), juce::String(text)) << id;
}

namespace
{
juce::Image painted(Button& button)
{
    // Each side is at least one pixel, so a zero-sized button still gets a valid image to paint
    // into.
    juce::Image image(juce::Image::ARGB, std::max(button.getWidth(), 1), std::max(button.getHeight(), 1), true);
    juce::Graphics g(image);
    button.paint(g);
    return image;
}
}

TEST(VORN_SG_EDITOR_BUTTON, AButtonWithoutWidthOrHeightDrawsNothing)
{
    for (const auto& size : { juce::Point<int>(0, 40), juce::Point<int>(80, 0) })
    {
        Button button(Button::BUTTON_SNAP, juce::Colours::green);
        button.setSize(size.x, size.y);
        button.Button_State = 1;
        // The image keeps the full 80 by 40, so any drawing outside the zero-sized button would
        // show; every pixel must stay transparent black.
        juce::Image image(juce::Image::ARGB, 80, 40, true);
        juce::Graphics g(image);
        button.paint(g);
        EXPECT_EQ(PixelProbe::share_near(image, image.getBounds(), juce::Colours::transparentBlack, 0), 1.0f);
    }
}

TEST(VORN_SG_EDITOR_BUTTON, ALitSelectModeFillsWithItsColourLightened)
{
    // Select mode moves each colour channel 60 percent of the way to white and keeps alpha: 0x00
    // becomes 0x99 and 0x80 becomes 0xCC. Snap's lit colour is 0xFFC1C0CC whatever colour it was
    // given.
    EXPECT_EQ(Button(Button::BUTTON_SELECT_MODE, juce::Colour(0xFF008000)).lit_colour(), juce::Colour(0xFF99CC99));
    EXPECT_EQ(Button(Button::BUTTON_SELECT_MODE, juce::Colour(0x80FF0000)).lit_colour(), juce::Colour(0x80FF9999));
    EXPECT_EQ(Button(Button::BUTTON_SNAP, juce::Colour(0xFF008000)).lit_colour(), juce::Colour(0xFFC1C0CC));

    Button button(Button::BUTTON_SELECT_MODE, juce::Colour(0xFF008000));
    button.setSize(120, 40);
    button.Button_State = 1;
    // The 3 by 4 sample at (5, 18) lies on the face: the lightened colour when lit, 0xFF2D3237
    // when out.
    EXPECT_EQ(PixelProbe::mean_colour(painted(button), { 5, 18, 3, 4 }), juce::Colour(0xFF99CC99));
    button.Button_State = 0;
    EXPECT_EQ(PixelProbe::mean_colour(painted(button), { 5, 18, 3, 4 }), juce::Colour(0xFF2D3237));
}

TEST(VORN_SG_EDITOR_BUTTON, OperationsSitOnDiscsAndTheOtherButtonsOnRoundedRectangles)
{
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        SCOPED_TRACE(id);
        Button button(id, juce::Colours::green);
        button.setSize(40, 40);
        const juce::Image image = painted(button);
        // Id 10's pill also leaves the corner clear without being a disc, so round covers ids 10
        // to 26 and disc only 11 to 26.
        const bool disc = id >= 11 && id <= 26;
        const bool round = id >= 10 && id <= 26;
        // The corner is outside a disc and outside the morph mode's pill, inside the others' faces.
        EXPECT_EQ(image.getPixelAt(4, 4).getAlpha() == 0, round);
        if (disc)
        {
            // Left of centre on a 40 by 40 disc the out face colour shows.
            EXPECT_EQ(PixelProbe::mean_colour(image, { 7, 19, 2, 2 }), juce::Colour(0xFF2D3237));
        }
    }
}

TEST(VORN_SG_EDITOR_BUTTON, MorphModeFillsItsCirclesOnlyWhenLit)
{
    Button button(Button::BUTTON_MORPH_MODE, juce::Colours::green);
    button.setSize(100, 40);
    const juce::Rectangle<int> circle_centre(19, 12, 2, 2);
    const juce::Colour out = PixelProbe::mean_colour(painted(button), circle_centre);
    button.Button_State = 2;
    const juce::Colour lit = PixelProbe::mean_colour(painted(button), circle_centre);
    // The unlit circle shows only the face colour; when lit, its red and blue come to about half
    // of 0xC1 and 0xCC.
    EXPECT_EQ(out, juce::Colour(0xFF2D3237));
    // Half-black over the lit grey.
    EXPECT_NEAR(lit.getRed(), 0xC1 / 2, 2);
    EXPECT_NEAR(lit.getBlue(), 0xCC / 2, 2);
}

TEST(VORN_SG_EDITOR_BUTTON, IconCellsAreDrawnBlackOnALitFaceAndWhiteOnAFaceThatIsOut)
{
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        SCOPED_TRACE(id);
        Button button(id, juce::Colours::green);
        button.setSize(120, 40);
        // m = 2, ih = 36: the icon's place is (11, 8, 24, 24).
        const juce::Rectangle<int> icon(11, 8, 24, 24);
        // Ids with an icon cell must draw white when out and black when lit. BUTTON_PLUS_PENCIL
        // and BUTTON_POINT_EDITOR must put nothing white in that square.
        const bool has_icon = button.Icon_Cell >= 0;
        // Thin strokes scaled down blend with the face: count every pixel
        // nearer to the icon's colour than to the face's.
        const float white_out = PixelProbe::share_near(painted(button), icon, juce::Colours::white, 120);
        button.Button_State = 1;
        const float black_lit = PixelProbe::share_near(painted(button), icon, juce::Colours::black, 120);
        if (has_icon)
        {
            // Five percent of the 24 by 24 square is about 29 of its 576 pixels.
            EXPECT_GT(white_out, 0.05f);
            EXPECT_GT(black_lit, 0.05f);
        }
        else if (id == Button::BUTTON_PLUS_PENCIL || id == Button::BUTTON_POINT_EDITOR)
        {
            EXPECT_EQ(white_out, 0.0f);
        }
    }
}
