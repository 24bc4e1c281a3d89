/*
 * Exercises the overlay that binds numbered slots to panel elements by markers in their labels,
 * reads each slot's value, throws sparkles over active morph displays and draws a note marker
 * snapped to a scale. OverlayPanel owns the elements and gives bind and update the raw pointers in
 * insertion order, so a bound index is a position in that list. OverlayFrame gives a 1000 by 200
 * frame with a seeded random and the scale notes. bind comes before value, element_of or
 * draw_note; update and draw_note append draw items, which draws_of picks out by program.
 */
#include "gui/main_view/VaskOverlay.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/MainViewPrograms.h"

#include "support/gui/DrawItems.h"
#include "support/gui/MajorScaleNotes.h"

#include <gtest/gtest.h>

using ondrix_test::draws_of;

#include <cstring>
#include <memory>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace programs = main_view_programs;

// The frame's size in pixels; marker rows and draw locations below are worked out from these.
constexpr int kOverlayW = 1000;
constexpr int kOverlayH = 200;

struct OverlayPanel
{
    // owned keeps the elements alive; elements holds the same addresses in the same order for the
    // overlay.
    std::vector<std::unique_ptr<FFX_Element>> owned;
    std::vector<FFX_Element*> elements;

    FFX_Element& add(int kind, const char* label)
    {
        owned.push_back(std::make_unique<FFX_Element>());
        FFX_Element& e = *owned.back();
        e.kind = kind;
        // The label is copied with strcpy, so each label given must fit the element's label
        // buffer.
        std::strcpy(e.label, label);
        elements.push_back(&e);
        return e;
    }
};

// A morph display reporting two points of intensity `glow` while playing.
FFX_Element& active_display(OverlayPanel& panel, int level, float glow)
{
    // Only x[0] and y[1] of the trace are set; both points glow equally.
    FFX_Element& e = panel.add(FFX_KIND_MORPH_SHAPE, "Morph");
    e.level = level;
    e.x = 0.5f;
    e.w = 0.4f;
    e.h = 0.9f;
    e.trace.playing = 1;
    e.trace.glow[0] = e.trace.glow[1] = glow;
    e.trace.x[0] = 0.25f;
    e.trace.y[1] = 0.5f;
    return e;
}

struct OverlayFrame
{
    FrontPanelFrame frame;
    // A fixed seed keeps the sparkle randomness the same on every run.
    juce::Random random { 42 };
    ondrix_test::MajorScaleNotes scales;

    OverlayFrame()
    {
        frame.width = kOverlayW;
        frame.height = kOverlayH;
        frame.random = &random;
        // The frame points into scales, so it is only valid while this OverlayFrame lives.
        frame.scale_notes = scales.notes;
    }
};

}

// Slot 0 binds element 1: element 0 has the marker but the wrong kind, and element 3 comes later.
// Slot 5 binds the knob at 4, whose 1.5 reads as 1.0.
TEST(VaskOverlay, TheFirstElementWithASlotsExactMarkerAndKindBindsIt)
{
    OverlayPanel panel;
    panel.add(FFX_KIND_BACK, "VASKARC0");
    panel.add(FFX_KIND_MORPH_SHAPE, "A:VASKARC0").trace.y[1] = 0.25f;   // read slot: (0 + 1) mod 2
    panel.add(FFX_KIND_MORPH_SHAPE, "vaskarc1");
    panel.add(FFX_KIND_MORPH_SHAPE, "B:VASKARC0").trace.y[1] = 0.75f;
    panel.add(FFX_KIND_KNOB, "Knob:VASKARC5:VASKARC1").value_follow = 1.5f;
    VaskOverlay vask;
    vask.bind(panel.elements);
    EXPECT_EQ(vask.element_of(0), 1);
    EXPECT_FLOAT_EQ(vask.value(0), 0.25f);
    EXPECT_EQ(vask.element_of(1), -1);   // lower case, or a knob's marker of a display slot
    EXPECT_EQ(vask.element_of(5), 4);
    EXPECT_FLOAT_EQ(vask.value(5), 1.0f);   // clamped
    for (int s : { 2, 3, 4, 6, 7, 8, 9 })
        EXPECT_EQ(vask.element_of(s), -1) << s;
}

// Mended: a new list binds the slots afresh, where they had stayed on the
// indexes of the old list.
TEST(VaskOverlay, AfterARelinkTheSlotsFollowTheElementsOfTheNewList)
{
    OverlayPanel before;
    before.add(FFX_KIND_KNOB, "Chaos:VASKARC7");
    before.add(FFX_KIND_KNOB, "Other");
    OverlayPanel after;
    after.add(FFX_KIND_KNOB, "Other").value_follow = 0.9f;
    after.add(FFX_KIND_KNOB, "Mod");
    after.add(FFX_KIND_KNOB, "Chaos:VASKARC7").value_follow = 0.3f;
    VaskOverlay vask;
    vask.bind(before.elements);
    ASSERT_EQ(vask.element_of(7), 0);
    // relink then bind moves slot 7 from element 0 of the old list to element 2 of the new, so
    // update reads 0.3, not the 0.9 of the new element 0.
    vask.relink();
    vask.bind(after.elements);
    EXPECT_EQ(vask.element_of(7), 2);
    OverlayFrame f;
    GlDrawList list;
    vask.update(after.elements, f.frame, list);
    EXPECT_FLOAT_EQ(vask.value(7), 0.3f);
}

TEST(VaskOverlay, SparklesFlyOverActiveMorphDisplaysExceptAtLevel26AndNotWithoutTheEngine)
{
    struct Row
    {
        int level;
        bool engine;
        size_t sparkles;
        bool source;
    };
    // Level 3 with the engine gives two sparkles, one per glowing point; level 26 gives none but
    // stays a flicker source; without the engine there is neither.
    for (const Row& row : { Row { 3, true, 2, true }, Row { 26, true, 0, true }, Row { 3, false, 0, false } })
    {
        OverlayPanel panel;
        active_display(panel, row.level, 0.5f);
        OverlayFrame f;
        f.frame.engine_active = row.engine;
        VaskOverlay vask;
        GlDrawList list;
        vask.update(panel.elements, f.frame, list);
        EXPECT_EQ(draws_of(list, programs::kSparkle).size(), row.sparkles) << row.level << " " << row.engine;
        EXPECT_EQ(vask.flicker_source(), row.source);
    }
    // The newest point first, at its place in the display: x 0.25 of the
    // width, its output 0.5 halfway down.
    OverlayPanel panel;
    active_display(panel, 3, 0.5f);
    OverlayFrame f;
    VaskOverlay vask;
    GlDrawList list;
    vask.update(panel.elements, f.frame, list);
    EXPECT_FLOAT_EQ(draws_of(list, programs::kSparkle)[0]->find("location")->v[0], 0.5f);
    // 0.45 is the output 0.5 times the display height 0.9.
    EXPECT_FLOAT_EQ(draws_of(list, programs::kSparkle)[0]->find("location")->v[1], 0.45f);
}

TEST(VaskOverlay, TheNoteSnapsOnlyOnALitSegmentWithTheAnimationOnToTheSlotsScale)
{
    struct Row
    {
        float note01, scale;
        bool lit, animation;
        double note;
    };
    // The note is note01 times 96 unless snapped; snapping needs a lit segment, the animation and
    // a scale other than 0. The first row gives 48 without snapping because 0.5 × 96 is already
    // 48.
    const Row rows[] = {
        { 0.5f, 0.0f, true, true, 48.0 },
        { 0.3f, 1.0f, true, true, 29.0 },             // every semitone
        { 0.3f, 0.0f, true, true, 0.3f * 96.0 },      // no scale
        { 0.3f, 1.0f, false, true, 0.3f * 96.0 },     // no lit segment
        { 0.3f, 1.0f, true, false, 0.3f * 96.0 },     // animation off
        { 0.3f, 0.5f, true, true, 29.0 },             // scale 19: 4.8 above C2 → F
        { 0.2875f, 0.5f, true, true, 28.0 },          // 3.6 → E
        { 0.3125f, 0.5f, true, true, 29.0 },          // 6 lies as near F as G: F comes first
        { 0.3f, 0.02f, true, true, 0.3f * 96.0 },     // scale 0: none
    };
    for (const Row& row : rows)
    {
        OverlayPanel panel;
        panel.add(FFX_KIND_MORPH_SHAPE, "N:VASKARC1").trace.y[1] = row.note01;
        panel.add(FFX_KIND_KNOB, "S:VASKARC9").value_follow = row.scale;
        VaskOverlay vask;
        vask.bind(panel.elements);
        OverlayFrame f;
        f.frame.show_animation = row.animation;
        // The lit segment's column: x 300, y 40, 50 wide and 100 tall.
        HighlightedSegment lit { row.lit, { 300, 40, 50, 100 } };
        GlDrawList list;
        vask.draw_note(f.frame, lit, list);
        EXPECT_NEAR(vask.note(), row.note, 1e-4) << row.note01 << " " << row.scale << " " << row.lit;
        // The two fill posts appear only with a lit segment and the animation; the note ellipse is
        // drawn once in every row.
        EXPECT_EQ(draws_of(list, programs::kFill).size(), row.lit && row.animation ? 2u : 0u);
        EXPECT_EQ(draws_of(list, programs::kNoteEllipse).size(), 1u);
    }
}

TEST(VaskOverlay, TheMarkerStandsInTheLitColumnAtTheNotesHeight)
{
    OverlayPanel panel;
    panel.add(FFX_KIND_MORPH_SHAPE, "N:VASKARC1").trace.y[1] = 0.5f;
    VaskOverlay vask;
    vask.bind(panel.elements);
    OverlayFrame f;
    GlDrawList list;
    vask.draw_note(f.frame, { true, { 300, 40, 50, 100 } }, list);
    // Note 48 of 96: half way down the column, row 90.
    const auto posts = draws_of(list, programs::kFill);
    ASSERT_EQ(posts.size(), 2u);
    // The posts stand at the column's left edge 300 and right edge 350, each one pixel wide.
    EXPECT_EQ(posts[0]->area, juce::Rectangle<int>(300, 90, 1, 50));
    EXPECT_EQ(posts[1]->area, juce::Rectangle<int>(350, 90, 1, 50));
    const GlDrawItem& line = *draws_of(list, programs::kLineH).at(0);
    // 0.55 equals 1 − 90/200: row 90 measured from the bottom of the 200-pixel frame.
    EXPECT_FLOAT_EQ(line.find("location")->v[1], 0.55f);
    EXPECT_EQ(line.area.getWidth(), 50);
}

TEST(VaskOverlay, TheNoteWindowFlickersOnlyWithTheAnimationAndAnActiveMorphDisplay)
{
    for (const bool animation : { true, false })
    {
        OverlayPanel panel;
        active_display(panel, 3, 0.5f);
        // The knob's 0.9 is what the flicker slot reads while the window flickers.
        panel.add(FFX_KIND_KNOB, "Flicker:VASKARC7").value_follow = 0.9f;
        VaskOverlay vask;
        vask.bind(panel.elements);
        OverlayFrame f;
        f.frame.show_animation = animation;
        GlDrawList list;
        vask.update(panel.elements, f.frame, list);
        ASSERT_TRUE(vask.flicker_source());
        // Cleared so only the items draw_note adds are counted.
        list.clear();
        vask.draw_note(f.frame, {}, list);
        // With the animation the flash and its veil replace the ellipse and the slot reads 0.9;
        // without it the ellipse stays and the slot reads 0.
        EXPECT_EQ(draws_of(list, programs::kNoteFlash).size(), animation ? 1u : 0u);
        EXPECT_EQ(draws_of(list, programs::kNoteEllipse).size(), animation ? 0u : 1u);
        EXPECT_EQ(draws_of(list, programs::kFill).size(), animation ? 1u : 0u);   // the veil
        EXPECT_FLOAT_EQ(vask.value(VaskOverlay::kFlickerSlot), animation ? 0.9f : 0.0f);
        EXPECT_EQ(vask.flickering(), animation);
    }
}
