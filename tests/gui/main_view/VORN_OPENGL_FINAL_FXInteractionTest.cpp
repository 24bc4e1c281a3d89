/*
 * Drives the main view, VORN_OPENGL_FINAL_FX, with pointer events, ticks and menu answers, and
 * checks what comes out. The fixture provides fake host, input, UI services and a clock. Outputs
 * checked are host values and gesture logs, posted engine commands, root messages and view state.
 * Some work waits for tick, such as putting the pointer back or opening the morph menu, so tests
 * tick between steps. Posts taken with take_posts are freed with free_posts.
 */
#include "MainViewInteraction.h"

#include <gtest/gtest.h>

TEST_F(MainViewInteraction, AKnobDragIsOneHostGestureAndTheReleaseFlashesItsValueAndPutsThePointerBack)
{
    FFX_Pointer p = pointer(centre(kKnob));
    view.pointer_down(p);
    EXPECT_TRUE(view.state().knob_dragging);
    EXPECT_FALSE(view.state().fine_drag);
    // Both the view position and the screen position move 100 px up, as a real drag would report
    // them.
    p.position.y -= 100.0f;
    p.screen.y -= 100;
    view.pointer_dragged(p);
    EXPECT_NEAR(host.value(kKnob), 0.78f, 1e-5f);
    // The element's value_in matches the host at once, not after a later update.
    EXPECT_NEAR(view.element(kKnob)->value_in, 0.78f, 1e-5f);   // inside the gesture the knob follows at once
    // The fake pointer is placed exactly at the release point, so the view sees that it has not
    // moved since.
    input.point_at(p.screen.toFloat());
    view.pointer_up(p);
    // One begin and one end: the whole drag is a single gesture.
    EXPECT_EQ(host.logs[kKnob].gestures, "be");
    EXPECT_EQ(view.element(kKnob)->value_text_timer, 1.0f);
    EXPECT_EQ(view.drag_index, -1);

    // The pointer goes back only on the next tick, to where the press happened.
    ASSERT_TRUE(view.state().restore_pointer_pending);
    view.tick();
    EXPECT_EQ(input.state.pointer, p.down_screen.toFloat());
    EXPECT_FALSE(view.state().restore_pointer_pending);
    EXPECT_EQ(root_messages(), std::vector<int> { 5071 });
}

TEST_F(MainViewInteraction, AfterADragThePointerStaysWhereTheUserMovedItAndShows)
{
    // The pointer moved on toward the next click before the panel's tick, or
    // even before the release was read (the X server knows, the events not yet).
    const juce::Point<float> aimed(1500.0f, 540.0f);
    // In the late case, the fake pointer is already at the aimed spot when pointer_up runs. In the
    // other case it moves there only after the release.
    for (const bool release_read_late : { false, true })
    {
        FFX_Pointer p = pointer(centre(kKnob));
        view.pointer_down(p);
        p.position.y -= 100.0f;
        p.screen.y -= 100;
        view.pointer_dragged(p);
        input.point_at(release_read_late ? aimed : p.screen.toFloat());
        view.pointer_up(p);
        input.point_at(aimed);
        view.tick();
        // Either way, the tick must leave the pointer where it was moved, clear the pending
        // restore and show the normal cursor.
        EXPECT_EQ(input.state.pointer, aimed) << release_read_late;
        EXPECT_FALSE(view.state().restore_pointer_pending);
        EXPECT_TRUE(view.getMouseCursor() == juce::MouseCursor::NormalCursor) << release_read_late;
    }
}

TEST_F(MainViewInteraction, ShiftOrTheRightButtonIsFineOnlyOnAContinuousKnob)
{
    struct Case { int element; juce::ModifierKeys mods; bool fine; };
    const Case cases[] = {
        { kKnob, juce::ModifierKeys::leftButtonModifier, false },
        { kKnob, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier, true },
        { kKnob, juce::ModifierKeys::rightButtonModifier, true },
        { kStepped, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier, false },
    };
    // Each case presses and releases at once, checking only the fine_drag flag the press set.
    for (const Case& c : cases)
    {
        const FFX_Pointer p = pointer(centre(c.element), c.mods);
        view.pointer_down(p);
        EXPECT_EQ(view.state().fine_drag, c.fine) << c.element;
        view.pointer_up(p);
    }
    // Fine: 100 px up moves a hundredth.
    drag(kKnob, -100.0f, juce::ModifierKeys::rightButtonModifier);
    EXPECT_NEAR(host.value(kKnob), 0.21f, 1e-5f);
}

TEST_F(MainViewInteraction, OnlyAQuietFineClickOnTheMorphKnobRequestsTheMenu)
{
    // A fine click that moves 1 px does not request the menu. Neither does a plain click without
    // movement.
    drag(kMorphKnob, 1.0f, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE(view.state().morph_menu_pending);
    drag(kMorphKnob, 0.0f);
    EXPECT_FALSE(view.state().morph_menu_pending);
    EXPECT_EQ(view.captured_morph(), nullptr);

    // Only a fine click with no movement requests the menu, and captures a one-segment morph.
    drag(kMorphKnob, 0.0f, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(view.state().morph_menu_pending);
    EXPECT_FALSE(view.state().restore_pointer_pending);   // the pointer stays for the menu
    EXPECT_EQ(view.drag_index, (int) kMorphKnob);
    ASSERT_NE(view.captured_morph(), nullptr);
    EXPECT_EQ(view.captured_morph()->segments.size(), 1u);
    // Every one of the three clicks counted as a gesture, including the two that asked for
    // nothing.
    EXPECT_EQ(host.logs[kMorphKnob].gestures, "bebebe");
}

TEST_F(MainViewInteraction, ADoubleClickMovesANoteKnobByAnOctaveAndResetsOthers)
{
    // Both presses are 5 px off centre, so a double-click anywhere on the element counts.
    view.pointer_double_clicked(pointer(centre(kNote) + juce::Point<float>(5.0f, 0.0f)));
    EXPECT_FLOAT_EQ(host.value(kNote), 72.0f / 127.0f);
    view.pointer_double_clicked(pointer(centre(kKnob) + juce::Point<float>(-5.0f, 0.0f)));
    EXPECT_FLOAT_EQ(host.value(kKnob), 0.3f);
    // A reset through double-click logs no gesture.
    EXPECT_TRUE(host.logs[kKnob].gestures.empty());
}

TEST_F(MainViewInteraction, HoverHelpStaysOverAnElementWithoutHelpUntilThePointerLeavesThemAll)
{
    view.pointer_moved(pointer(centre(kKnob)));
    EXPECT_EQ(view.current_help_text(), "Speed of the shape");
    EXPECT_EQ(view.current_help_kind(), (int) kKnob);
    EXPECT_EQ(root_messages(), std::vector<int> { 5073 });

    // The stepped knob gives no text of its own. The knob's text stays, the kind follows the
    // pointer, and no root message is sent.
    view.pointer_moved(pointer(centre(kStepped)));
    EXPECT_EQ(view.current_help_text(), "Speed of the shape");
    EXPECT_EQ(view.current_help_kind(), (int) kStepped);
    EXPECT_TRUE(root_messages().empty());

    // An empty spot at the top clears both the text and the kind and sends the message again.
    view.pointer_moved(pointer({ 640.0f, 5.0f }));
    EXPECT_EQ(view.current_help_text(), "");
    EXPECT_EQ(view.current_help_kind(), -1);
    EXPECT_EQ(root_messages(), std::vector<int> { 5073 });
}

TEST_F(MainViewInteraction, APressWithTheAboutPanelShownOnlyHidesItAndOpensALinkItHits)
{
    view.toggle_about();
    // This press lands on a knob but only hides the panel: no drag starts and nothing opens.
    view.pointer_down(pointer(centre(kKnob)));
    EXPECT_FALSE(view.state().about_shown);
    EXPECT_FALSE(view.state().knob_dragging);
    EXPECT_TRUE(ui.urls.empty());

    view.toggle_about();
    // Link index 1's bounds come from view state, so the press hits it wherever the panel lays it
    // out.
    view.pointer_down(pointer(view.state().about_links[1].bounds.getCentre().toFloat()));
    ASSERT_EQ(ui.urls.size(), 1u);
    EXPECT_TRUE(ui.urls[0].toString(false).startsWith("https://"));
}

TEST_F(MainViewInteraction, AClickOnAShapeDisplayAsksTheEngineOnlyWhileItRuns)
{
    view.set_engine_running(false);
    // 500 ms with the engine stopped lets the notice level fall below 1 before the click.
    clock.advance(500);
    view.tick();
    ASSERT_LT(view.state().notice_level, 1.0f);
    // With the engine off, a click raises the notice back to 1 and posts nothing.
    view.pointer_down(pointer(centre(kDisplay)));
    EXPECT_TRUE(take_posts().empty());
    EXPECT_EQ(view.state().notice_level, 1.0f);
    EXPECT_TRUE(root_messages().empty());

    view.set_engine_running(true);
    // The middle button posts nothing even while the engine runs.
    view.pointer_down(pointer(centre(kDisplay), juce::ModifierKeys::middleButtonModifier));
    EXPECT_TRUE(take_posts().empty());

    // The right button posts exactly one command. Its lv and sg are the display's index plus 10
    // and plus 20.
    view.pointer_down(pointer(centre(kDisplay), juce::ModifierKeys::rightButtonModifier));
    auto posts = take_posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->command, 1002);
    EXPECT_EQ(posts[0]->lv, 10 + kDisplay);
    EXPECT_EQ(posts[0]->sg, 20 + kDisplay);
    EXPECT_EQ(root_messages(), (std::vector<int> { 5072, 5071 }));
    free_posts(posts);
}

TEST_F(MainViewInteraction, AGridCellBeginsAGestureWithItsValueAndAMomentaryButtonFallsBackOnRelease)
{
    // 16 px right of the grid's centre lands in the cell whose value is 1.
    const juce::Point<float> right_cell = centre(kGrid) + juce::Point<float>(16.0f, 0.0f);
    view.pointer_down(pointer(right_cell));
    EXPECT_EQ(host.value(kGrid), 1.0f);
    view.pointer_up(pointer(right_cell));
    EXPECT_EQ(host.logs[kGrid].gestures, "be");

    view.pointer_down(pointer(centre(kButton)));
    EXPECT_EQ(host.value(kButton), 1.0f);
    view.pointer_up(pointer(centre(kButton)));
    EXPECT_EQ(host.value(kButton), 0.0f);
    EXPECT_EQ(host.logs[kButton].gestures, "be");
    // Four messages: one each for the grid's press and release and the button's press and release.
    EXPECT_EQ(root_messages(), (std::vector<int> { 5071, 5071, 5071, 5071 }));
}

TEST_F(MainViewInteraction, TheNoticeFallsToItsFloorInAboutOneAndAHalfSecondsAndRests)
{
    view.show_audio_off_notice();
    int ticks = 0;
    // Ticks in 10 ms steps until the level reaches 0.3. The cap of 1000 keeps a level that never
    // falls from looping forever.
    while (view.state().notice_level > 0.3f && ticks < 1000)
    {
        clock.advance(10);
        view.tick();
        ++ticks;
    }
    // About 1.56 s, give or take one tick: 155 to 157 ticks.
    EXPECT_NEAR(ticks * 0.01, 1.56, 0.011);
    // A further second of ticks must leave the level at exactly 0.3, with no drift below it.
    for (int i = 0; i < 100; ++i)
    {
        clock.advance(10);
        view.tick();
    }
    EXPECT_EQ(view.state().notice_level, 0.3f);
}

TEST_F(MainViewInteraction, OptionHelpKeepsItsLastIndexWhileFadingAndForgetsItAtZero)
{
    view.set_option_help(4);
    // 500 ms of ticks is long enough for the level to reach 1.
    for (int i = 0; i < 50; ++i)
    {
        clock.advance(10);
        view.tick();
    }
    EXPECT_EQ(view.state().option_help_level, 1.0f);
    view.set_option_help(-1);
    // 200 ms after clearing, the level is still above zero and the last index is still 4.
    clock.advance(200);
    view.tick();
    EXPECT_EQ(view.state().option_help_last, 4);
    EXPECT_GT(view.state().option_help_level, 0.0f);
    // By 500 ms after clearing, the level is 0 and the index is dropped.
    clock.advance(300);
    view.tick();
    EXPECT_EQ(view.state().option_help_level, 0.0f);
    EXPECT_EQ(view.state().option_help_last, -1);
}

TEST_F(MainViewInteraction, TheDraggedKnobHoldsItsValueFlashWhileOthersFade)
{
    // The knob gets a text with flashing on. The grid gets none.
    view.set_FFX_Label_Value(kKnob, "0.20", true);
    view.set_FFX_Label_Value(kGrid, nullptr, true);   // no "+": no flash
    FFX_Pointer p = pointer(centre(kKnob));
    view.pointer_down(p);
    clock.advance(200);
    view.tick();
    // While dragged, 200 ms of ticks leave the knob's flash at full.
    EXPECT_EQ(view.element(kKnob)->value_text_timer, 1.0f);
    EXPECT_GT(view.state().drag_level, 0.0f);
    view.pointer_up(p);
    clock.advance(200);
    view.tick();
    // After release, 200 ms takes off 0.62, a fade of 3.1 per second.
    EXPECT_NEAR(view.element(kKnob)->value_text_timer, 1.0f - 0.62f, 1e-5f);
}

TEST_F(MainViewInteraction, InsertingTheCapturedMorphPostsItAfterTheNearestShapeAndSetsTheKnob)
{
    // The helper opens the menu through a quiet fine click on the morph knob.
    request_morph_menu();
    EXPECT_EQ(FakeUiServices::item_texts(ui.menus[0]),
              juce::StringArray({ "INSERT THIS MORPH", "START WITH THIS MORPH" }));
    EXPECT_TRUE(view.state().morph_menu_open);
    // choose counts items from 1, and 0 dismisses. So 1 is "INSERT THIS MORPH".
    ui.choose(1);
    auto posts = take_posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->command, 1012);
    // int_a is 1 in this layout. The next test sees 0 with two shapes.
    EXPECT_EQ(posts[0]->int_a, 1);
    EXPECT_EQ(posts[0]->lv, 10 + kMorphDisplay);
    EXPECT_EQ(posts[0]->sg, 20 + kMorphDisplay);
    EXPECT_NE(posts[0]->data, nullptr);
    // After posting, the view sets the morph knob to 0.5, frees the capture, closes the menu and
    // ends the drag.
    EXPECT_FLOAT_EQ(host.value(kMorphKnob), 0.5f);
    EXPECT_EQ(view.captured_morph(), nullptr);
    EXPECT_FALSE(view.state().morph_menu_open);
    EXPECT_EQ(view.drag_index, -1);
    free_posts(posts);
}

TEST_F(MainViewInteraction, WithTwoShapesTheMorphGoesFirstAndAFullStackOffersNoInsert)
{
    // Panel with two shapes.
    view.take_FFX_Elements(panel(2));
    request_morph_menu();
    ui.choose(1);
    auto posts = take_posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->int_a, 0);
    EXPECT_FLOAT_EQ(host.value(kMorphKnob), 0.5f);
    free_posts(posts);

    // A panel with ten shapes, which the test name calls full.
    view.take_FFX_Elements(panel(10));
    // Repeats the fine zero-move click by hand. The menu opens only on the tick.
    drag(kMorphKnob, 0.0f, juce::ModifierKeys::rightButtonModifier);
    view.tick();
    ASSERT_EQ(ui.menus.size(), 2u);
    juce::PopupMenu::MenuItemIterator it(ui.menus[1]);
    ASSERT_TRUE(it.next());
    // The first item, insert, is present but disabled.
    EXPECT_FALSE(it.getItem().isEnabled);
    ui.choose(0);   // dismissed: nothing posted, the capture freed
    EXPECT_TRUE(take_posts().empty());
    EXPECT_EQ(view.captured_morph(), nullptr);
}

TEST_F(MainViewInteraction, StartingOverAsksFirstAndOnlyOkPostsTheMorph)
{
    request_morph_menu();
    // Item 2 asks a question first instead of posting.
    ui.choose(2);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].title, "Delete All Current Shapes ?");
    EXPECT_EQ(ui.questions[0].text, "Delete All Current Shapes, and start with this morph shape ?");
    // Declining posts nothing and still frees the capture.
    ui.answer(false);
    EXPECT_TRUE(take_posts().empty());
    EXPECT_EQ(view.captured_morph(), nullptr);   // freed: the leak check would see it otherwise

    request_morph_menu();
    ui.choose(2);
    ui.answer(true);
    auto posts = take_posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->command, 1013);
    EXPECT_NE(posts[0]->data, nullptr);
    // Accepting posts the morph and sets the knob to 0, not the 0.5 an insert gives.
    EXPECT_EQ(host.value(kMorphKnob), 0.0f);
    free_posts(posts);
}

TEST_F(MainViewInteraction, AnAnswerAfterANewListFindsTheDisplayByIdentityOrPostsNothing)
{
    request_morph_menu();
    auto reordered = panel();
    // The reversed list moves the display to another index before the menu is answered.
    std::reverse(reordered->begin(), reordered->end());   // the display now sits at another index
    view.take_FFX_Elements(std::move(reordered));
    ui.choose(1);
    auto posts = take_posts();
    ASSERT_EQ(posts.size(), 1u);
    // The post still names the display's own lv and sg, so the display was found by identity, not
    // by index.
    EXPECT_EQ(posts[0]->lv, 10 + kMorphDisplay);
    EXPECT_EQ(posts[0]->sg, 20 + kMorphDisplay);
    free_posts(posts);

    view.take_FFX_Elements(panel());
    request_morph_menu();
    auto without_display = panel();
    // The display is deleted and its slot nulled before the answer. Accepting then posts nothing
    // and frees the capture.
    delete (*without_display)[kMorphDisplay];
    (*without_display)[kMorphDisplay] = nullptr;
    view.take_FFX_Elements(std::move(without_display));
    ui.choose(2);
    ui.answer(true);
    EXPECT_TRUE(take_posts().empty());
    EXPECT_EQ(view.captured_morph(), nullptr);
}

TEST_F(MainViewInteraction, AMenuAnsweredAfterTheViewWasGoneDoesNothing)
{
    // A view of the test's own, not the fixture's, so it can be destroyed while its menu is still
    // open.
    auto doomed = std::make_unique<VORN_OPENGL_FINAL_FX>();
    doomed->setSize(kPanelW, kPanelH);
    doomed->take_FFX_Elements(panel());
    FFX_Pointer p = pointer(centre(kMorphKnob), juce::ModifierKeys::rightButtonModifier);
    doomed->pointer_down(p);
    doomed->pointer_up(p);
    // The tick opens the menu requested by the quiet fine click.
    doomed->tick();
    ASSERT_EQ(ui.menus.size(), 1u);
    doomed.reset();   // frees the capture with the view
    // No expectation follows. The choice runs with its view already destroyed, and must not reach
    // it.
    ui.choose(1);
}
