/*
 * Builds front-panel draw lists from hand-made knob and button elements and checks the draws and
 * per-knob records that come out. KnobFrame ties one KnobRecords store, a seeded random source and
 * a 1024 x 256 FrontPanelFrame together. Each build clears the list and hands the elements to
 * build_front_panel, which fills both the list and the records. The helpers then pick draws by
 * program and read the first float of a named uniform. knob and buttons place elements at fixed
 * fractional boxes with proportion 4, so every pixel expectation can be traced back from those
 * fractions.
 */
#include "gui/main_view/KnobButtonDrawList.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/MainViewPrograms.h"

#include "support/gui/DrawItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace programs = main_view_programs;
using KnobRecords = KnobButtonDrawList;

// The view size also bounds every draw area in the containment tests at the end.
constexpr int kKnobViewW = 1024;
constexpr int kKnobViewH = 256;
constexpr float kTravel = 4.712389f;

// Box from x 0.375 to 0.5 and y 0.25 to 0.75, so its centre lands on pixel (448, 128) of the 1024
// x 256 view; style[48] is the steps entry the tests vary.
std::unique_ptr<FFX_Element> knob(float steps, float value)
{
    auto e = std::make_unique<FFX_Element>();
    e->kind = FFX_KIND_KNOB;
    e->x = 0.375f;
    e->y = 0.25f;
    e->w = 0.125f;
    e->h = 0.5f;
    e->proportion = 4.0f;
    e->style[48] = steps;
    e->value_in = value;
    e->value_follow = value;
    return e;
}

std::unique_ptr<FFX_Element> buttons(float cols_value, float value)
{
    auto e = std::make_unique<FFX_Element>();
    e->kind = FFX_KIND_BUTTONS;
    e->x = 0.1f;
    e->y = 0.2f;
    e->w = 0.3f;
    e->h = 0.5f;
    e->proportion = 4.0f;
    e->style[16] = cols_value;
    e->value_in = value;
    return e;
}

struct KnobFrame
{
    KnobRecords records;
    // Seed 7 makes the flicker jitter repeat from run to run, so its bounds can be checked
    // exactly.
    juce::Random random { 7 };
    FrontPanelFrame frame;
    GlDrawList list;

    KnobFrame()
    {
        frame.width = kKnobViewW;
        frame.height = kKnobViewH;
        frame.random = &random;
        frame.knobs = &records;
    }

    const GlDrawList& build(const std::vector<FFX_Element*>& elements)
    {
        list.clear();
        build_front_panel(elements, frame, list);
        return list;
    }

    std::vector<const GlDrawItem*> of(int program) const { return ondrix_test::draws_of(list, program); }

    // Reads the first float of the named uniform on the n-th draw of a program; at() throws if
    // there are fewer draws.
    float uniform(int program, const char* name, size_t n = 0) const { return of(program).at(n)->find(name)->v[0]; }
};

float travel_of(float av) { return (2.3561945f - av) / kTravel; }
}

TEST(KnobButtonDrawList, AFiveStepKnobPointsAtExactStepsAndShowsOneLight)
{
    // Steps 0.05 snaps the value to quarters: 0.1 goes to 0, 0.13 to 0.25, 0.74 to 0.75 and 0.88
    // to 1.
    const struct
    {
        float value, travel;
    } cases[] = { { 0.0f, 0.0f }, { 0.1f, 0.0f }, { 0.13f, 0.25f }, { 0.5f, 0.5f }, { 0.74f, 0.75f },
                  { 0.88f, 1.0f }, { 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        KnobFrame f;
        auto k = knob(0.05f, c.value);
        f.build({ k.get() });
        const auto& r = f.records.light_record(0);
        EXPECT_EQ(r[KnobRecords::kValue01], c.travel) << c.value;
        // The pointer angle must match exactly, while the body only needs to match within 1e-6
        // after inversion.
        EXPECT_EQ(f.uniform(programs::kKnobPointer, "av"), -(c.travel * kTravel - 2.3561945f)) << c.value;
        EXPECT_NEAR(travel_of(f.uniform(programs::kKnobBody, "av")), c.travel, 1e-6f) << c.value;
        EXPECT_EQ(f.uniform(programs::kKnobLight, "ONELIGHT"), 1.0f);
        EXPECT_EQ(f.uniform(programs::kKnobLight, "BILIGHT"), 0.0f);
    }
}

TEST(KnobButtonDrawList, LightModesFollowTheStepsEntry)
{
    const struct
    {
        float steps;
        int kind;
        float one, bi;
    } cases[] = {
        { 1.0f, FFX_KIND_KNOB, 0.0f, 1.0f },                              // centred: lights from the top
        { 0.0f, FFX_KIND_KNOB, 0.0f, 0.0f },                              // continuous: a ring of particles
        { 0.0f, FFX_KIND_KNOB_ONE_LIGHT, 1.0f, 0.0f },
        { 0.01f, FFX_KIND_KNOB, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        KnobFrame f;
        auto k = knob(c.steps, 0.3f);
        k->kind = c.kind;
        f.build({ k.get() });
        EXPECT_EQ(f.uniform(programs::kKnobLight, "ONELIGHT"), c.one) << c.steps << " " << c.kind;
        EXPECT_EQ(f.uniform(programs::kKnobLight, "BILIGHT"), c.bi) << c.steps << " " << c.kind;
    }
    KnobFrame f;
    auto centred = knob(1.0f, 0.3f);
    f.build({ centred.get() });
    // Unlike the stepped knob of the first test, 0.3 stays at 0.3 rather than moving to a step.
    EXPECT_FLOAT_EQ(travel_of(f.uniform(programs::kKnobPointer, "av")), 0.3f);   // a centred knob is not snapped
}

TEST(KnobButtonDrawList, TicksCountOnePerStepOnlyForAFullTickEntryOnASteppedKnob)
{
    // A full tick entry on steps 0.05 gives 4 divisions, one per step interval; steps 0 or 1 fall
    // back to 100; ticks 0.1 gives 10. In every case ndiv times sizeangle spans kTravel.
    const struct
    {
        float ticks, steps, ndiv;
    } cases[] = { { 1.0f, 0.05f, 4.0f }, { 1.0f, 0.0f, 100.0f }, { 0.1f, 0.05f, 10.0f }, { 1.0f, 1.0f, 100.0f } };
    for (const auto& c : cases)
    {
        KnobFrame f;
        auto k = knob(c.steps, 0.5f);
        k->style[32] = c.ticks;
        f.build({ k.get() });
        ASSERT_EQ(f.of(programs::kKnobTicks).size(), 1u);
        EXPECT_EQ(f.uniform(programs::kKnobTicks, "ndiv"), c.ndiv) << c.ticks << " " << c.steps;
        EXPECT_NEAR(f.uniform(programs::kKnobTicks, "sizeangle") * c.ndiv, kTravel, 1e-5f);
    }
    // With no style[32] entry, no tick draw is made at all.
    KnobFrame f;
    auto none = knob(0.05f, 0.5f);
    f.build({ none.get() });
    EXPECT_TRUE(f.of(programs::kKnobTicks).empty());
}

TEST(KnobButtonDrawList, WithoutAnimationAKnobKeepsItsBodyAndPointerButHasNoShadowOrLight)
{
    // Turning animation off removes only the shadow and the light; body, cap and pointer stay.
    for (const bool animation : { true, false })
    {
        KnobFrame f;
        f.frame.show_animation = animation;
        auto k = knob(0.0f, 0.5f);
        k->style[10] = 0.5f;   // shadow
        k->style[38] = 0.5f;   // cap
        f.build({ k.get() });
        EXPECT_EQ(f.of(programs::kKnobShadow).size(), animation ? 1u : 0u);
        EXPECT_EQ(f.of(programs::kKnobLight).size(), animation ? 1u : 0u);
        EXPECT_EQ(f.of(programs::kKnobBody).size(), 1u);
        EXPECT_EQ(f.of(programs::kKnobCap).size(), 1u);
        EXPECT_EQ(f.of(programs::kKnobPointer).size(), 1u);
    }
}

// The knob's ticks, shadow, body and cap come before the front element's noise layer, while its
// light and pointer come after it, so they lie on top.
TEST(KnobButtonDrawList, KnobPartsLieInOrderAndLightsAndPointersOverEveryLaterPanel)
{
    KnobFrame f;
    auto k = knob(0.0f, 0.5f);
    k->style[32] = 0.5f;
    k->style[10] = 0.5f;
    k->style[38] = 0.5f;
    FFX_Element front;
    front.kind = FFX_KIND_FRONT;
    front.style[0] = 0.5f;
    f.build({ k.get(), &front });
    std::vector<int> drawn;
    for (const GlDrawItem& i : f.list)
        drawn.push_back(i.program);
    EXPECT_EQ(drawn, (std::vector<int> { programs::kKnobTicks, programs::kKnobShadow, programs::kKnobBody, programs::kKnobCap,
                                         programs::kNoiseLayer, programs::kKnobLight, programs::kKnobPointer }));
}

// style[51] at 0 gives a body half-size of 32 px (416..480 by 96..160); style[23] at 0 gives a
// light of the full 64 px half-size square (384..512 by 64..192).
TEST(KnobButtonDrawList, KnobBoxesSitRoundTheKnobCentreAndThePointerBoundsItsLine)
{
    KnobFrame f;
    auto k = knob(0.0f, 1.0f);   // pointer to the lower right
    k->style[51] = 0.0f;         // body: the central half
    k->style[23] = 0.0f;         // light: the knob square
    k->style[12] = 0.0f;
    k->style[13] = 1.0f;
    f.build({ k.get() });
    // Centre (0.4375, 0.5) of 1024 x 256; half height 0.25 of H, 0.25 / 4 of W.
    EXPECT_EQ(f.of(programs::kKnobBody)[0]->area, juce::Rectangle<int>(416, 96, 64, 64));
    EXPECT_EQ(f.of(programs::kKnobLight)[0]->area, juce::Rectangle<int>(384, 64, 128, 128));
    const juce::Rectangle<int> pointer = f.of(programs::kKnobPointer)[0]->area;
    EXPECT_EQ(pointer.getX(), 448 - 7);   // from the centre ...
    EXPECT_EQ(pointer.getY(), 128 - 7);
    EXPECT_GT(pointer.getRight(), 455);   // ... to the lower right
    EXPECT_GT(pointer.getBottom(), 135);
}

TEST(KnobButtonDrawList, OnlyTheDraggedKnobGlowsWithItsDragLevels)
{
    KnobFrame f;
    f.frame.drag_index = 1;
    f.frame.drag_level = 0.5f;
    f.frame.fine_pulse = 0.8f;
    f.frame.drag_level_slow = 1.0f;
    auto a = knob(0.0f, 0.5f), b = knob(0.0f, 0.5f);
    a->style[18] = b->style[18] = 1.0f;
    f.build({ a.get(), b.get() });
    EXPECT_EQ(f.records.light_record(0)[KnobRecords::kRadiusCursor], 0.0f);
    EXPECT_EQ(f.records.light_record(0)[KnobRecords::kReflect], 0.0f);
    EXPECT_FLOAT_EQ(f.records.light_record(1)[KnobRecords::kRadiusCursor], 0.25f * 0.8f);
    EXPECT_FLOAT_EQ(f.records.light_record(1)[KnobRecords::kReflect], 3.0f * 0.04f * 0.04f * 0.04f);
}

// Under flicker the shadow alpha is 0.65, and its x offset from the centre 0.4375 * 4 = 1.75 is
// positive and below 1.05 * 0.25 * 0.25.
TEST(KnobButtonDrawList, AFlickeringViewJittersTheShadowAtAFixedAlpha)
{
    KnobFrame f;
    f.frame.flickering = true;
    auto k = knob(0.0f, 0.5f);
    k->style[10] = 0.5f;
    k->style[52] = 0.2f;
    f.build({ k.get() });
    EXPECT_EQ(f.uniform(programs::kKnobShadow, "alphashadow"), 0.65f);
    const float dx = f.of(programs::kKnobShadow)[0]->find("xypos")->v[0] - 0.4375f * 4.0f;
    EXPECT_GT(dx, 0.0f);   // always to the right
    EXPECT_LT(dx, 1.05f * 0.25f * 0.25f + 1e-6f);
}

// With 70 knobs and 70 buttons, every body and face is drawn, but the records stop at kMaxRecords,
// so only 64 lights, pointers and glows are drawn.
TEST(KnobButtonDrawList, RecordsStopAtSixtyFourKnobsAndPressedButtonsWhileEveryBodyAndFaceIsDrawn)
{
    KnobFrame f;
    std::vector<std::unique_ptr<FFX_Element>> owned;
    std::vector<FFX_Element*> elements;
    for (int i = 0; i < 70; ++i)
    {
        owned.push_back(knob(0.0f, 0.5f));
        owned.push_back(buttons(0.0f, 0.5f));   // single buttons, half pressed
    }
    for (auto& e : owned)
        elements.push_back(e.get());
    f.build(elements);
    EXPECT_EQ(f.of(programs::kKnobBody).size(), 70u);
    EXPECT_EQ(f.of(programs::kButton).size(), 70u);
    EXPECT_EQ(f.records.knob_count(), KnobRecords::kMaxRecords);
    EXPECT_EQ(f.records.glow_count(), KnobRecords::kMaxRecords);
    EXPECT_EQ(f.of(programs::kKnobLight).size(), 64u);
    EXPECT_EQ(f.of(programs::kKnobPointer).size(), 64u);
    EXPECT_EQ(f.of(programs::kButtonGlow).size(), 64u);

    // Rebuilding with one element gives one pointer, so the capped counts from the last frame do
    // not carry over.
    f.build({ elements[0] });   // the next frame starts its counts again
    EXPECT_EQ(f.of(programs::kKnobPointer).size(), 1u);
}

// Columns 0.6 give six cells, and value 0.5 presses cell 3 (0.5 * 6 = 3): one glow is drawn there
// and faces on the other five, all at alpha 1.
TEST(KnobButtonDrawList, ASixCellGridAtHalfPressesCellThreeAndLeavesTheOthersUnpressed)
{
    KnobFrame f;
    auto grid = buttons(0.6f, 0.5f);   // 6 columns, 1 row
    grid->style[12] = 0.5f;                   // pressed margin
    grid->style[21] = 0.0f;
    f.build({ grid.get() });
    const auto cells = get_Button_Sub_Element(*grid, 6, 1, 0, 0.0f, 0.0f);
    ASSERT_EQ(cells.size(), 6u);
    ASSERT_EQ(f.of(programs::kButton).size(), 5u);
    ASSERT_EQ(f.of(programs::kButtonGlow).size(), 1u);
    const float cell3_x = (cells[3]->x + cells[3]->w / 2.0f) * 4.0f;
    EXPECT_FLOAT_EQ(f.uniform(programs::kButtonGlow, "xypos"), cell3_x);
    EXPECT_EQ(f.uniform(programs::kButtonGlow, "mainalpha"), 1.0f);
    for (const GlDrawItem* face : f.of(programs::kButton))
    {
        EXPECT_NE(face->find("xypos")->v[0], cell3_x);
        EXPECT_EQ(face->find("mainalpha")->v[0], 1.0f);
    }
    // A pressed cell takes its own margin: 2 q^4 of its width on each side.
    const juce::Rectangle<int> glow = f.of(programs::kButtonGlow)[0]->area;
    const juce::Rectangle<int> face = f.of(programs::kButton)[0]->area;
    // style[12] 0.5 gives q^4 = 0.0625, so the glow is 1.25 times the face width, to within a
    // pixel of rounding.
    EXPECT_NEAR(glow.getWidth(), face.getWidth() * (1.0f + 4.0f * 0.0625f), 1.0f);
}

TEST(KnobButtonDrawList, ASingleButtonAtHalfShowsItsFaceAndGlowAtHalfAlpha)
{
    KnobFrame f;
    auto b = buttons(0.0f, 0.5f);
    // A single button at value 0.5 draws both its face and its glow at that alpha; style[1] at 1
    // gives glowsize 0, so the glow covers exactly the face area.
    b->style[1] = 1.0f;   // glow falloff: glowsize 0
    f.build({ b.get() });
    EXPECT_EQ(f.uniform(programs::kButton, "mainalpha"), 0.5f);
    EXPECT_EQ(f.uniform(programs::kButtonGlow, "mainalpha"), 0.5f);
    EXPECT_EQ(f.uniform(programs::kButtonGlow, "glowsize"), 0.0f);
    EXPECT_EQ(f.of(programs::kButtonGlow)[0]->area, f.of(programs::kButton)[0]->area);

    // At value 0 only the face is drawn, and at value 1 only the glow.
    for (const float v : { 0.0f, 1.0f })
    {
        KnobFrame g;
        auto single = buttons(0.0f, v);
        g.build({ single.get() });
        EXPECT_EQ(g.of(programs::kButton).size(), v < 1.0f ? 1u : 0u) << v;
        EXPECT_EQ(g.of(programs::kButtonGlow).size(), v > 0.0f ? 1u : 0u) << v;
    }
}

TEST(KnobButtonDrawList, WithoutRecordsKnobsAndButtonsDrawNothing)
{
    auto k = knob(0.0f, 0.5f);
    auto b = buttons(0.0f, 0.5f);
    GlDrawList list;
    // A frame given only a width, a height and a zero has no records store attached, so the list
    // stays empty.
    build_front_panel({ k.get(), b.get() }, { kKnobViewW, kKnobViewH, 0.0f }, list);
    EXPECT_TRUE(list.empty());
}

// The glow reaches as much further as its end light is stronger: (radius +
// drag radius) / radius, at most three times. At rest nothing of the light
// rectangle changes.
TEST(KnobButtonDrawList, ADraggedKnobsLightRectangleGrowsAboutItsCentreAsFarAsItsGlowReaches)
{
    // In every case lightbox keeps this square as centre and half extents, while area grows by
    // lightgrowth about the same centre.
    const juce::Rectangle<int> style_light(384, 64, 128, 128);   // the knob square
    const struct
    {
        float drag_level, end_strength, growth;
    } cases[] = {
        { 0.0f, 1.0f, 1.0f },    // at rest
        { 1.0f, 0.0f, 1.0f },    // dragged, no stronger end light
        { 0.5f, 0.44f, 2.0f },   // radius 0.11 (p[17] 1), drag radius 0.25 x 0.44 = 0.11
        { 1.0f, 1.0f, 3.0f },    // 0.11 + 1 would reach ten times as far
    };
    for (const auto& c : cases)
    {
        KnobFrame f;
        f.frame.drag_index = 0;
        f.frame.drag_level = c.drag_level;
        f.frame.fine_pulse = 1.0f;
        auto k = knob(0.0f, 0.5f);
        k->style[17] = 1.0f;
        k->style[18] = c.end_strength;
        k->style[23] = 0.0f;
        f.build({ k.get() });
        const GlDrawItem& light = *f.of(programs::kKnobLight).at(0);
        EXPECT_NEAR(light.find("lightgrowth")->v[0], c.growth, 1e-5f) << c.drag_level << " " << c.end_strength;
        // Worked case for growth 3: a 384 px square centred on (448, 128) spans y -64..320, so
        // clipping to the view leaves x 256..640 and y 0..256.
        const float* box = light.find("lightbox")->v;
        EXPECT_EQ(juce::Rectangle<float>(box[0] - box[2], box[1] - box[3], 2.0f * box[2], 2.0f * box[3]),
                  style_light.toFloat());
        EXPECT_EQ(light.area, style_light.withSizeKeepingCentre(juce::roundToInt(128 * c.growth),
                                                                 juce::roundToInt(128 * c.growth))
                                  .getIntersection({ 0, 0, kKnobViewW, kKnobViewH }))
            << c.drag_level << " " << c.end_strength;
    }
}

// Display values no engine sends, as a crafted document could hold them:
// every cast to pixels stays defined (the sanitizer build stops at one that
// is not) and every draw lies inside the view.
TEST(KnobButtonDrawList, KnobsAndButtonsWithExtremeStylesAndColoursDrawInsideTheView)
{
    const float huge = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    // Each of the five extreme values fills every style and colour entry of one knob of each kind
    // and one button.
    for (const float v : { huge, -huge, inf, -inf, std::numeric_limits<float>::quiet_NaN() })
    {
        std::vector<std::unique_ptr<FFX_Element>> owned;
        for (const int kind : { FFX_KIND_KNOB, FFX_KIND_KNOB_B, FFX_KIND_KNOB_ONE_LIGHT, FFX_KIND_BUTTONS })
        {
            auto e = kind == FFX_KIND_BUTTONS ? buttons(0.0f, 1.0f) : knob(0.0f, 0.5f);
            e->kind = kind;
            std::fill(std::begin(e->style), std::end(e->style), v);
            for (auto& colour : e->colours)
                std::fill(std::begin(colour), std::end(colour), v);
            owned.push_back(std::move(e));
        }
        KnobFrame f;
        f.frame.drag_index = 0;
        // Dragging, both pulses and flicker are all switched on, so their code paths also meet the
        // extreme values.
        f.frame.drag_level = f.frame.drag_level_slow = f.frame.fine_pulse = 1.0f;
        f.frame.flickering = true;
        std::vector<FFX_Element*> elements;
        for (auto& e : owned)
            elements.push_back(e.get());
        f.build(elements);
        // Extreme values must still leave something drawn, not just suppress every draw.
        EXPECT_FALSE(f.list.empty()) << v;
        for (const GlDrawItem& d : f.list)
            EXPECT_TRUE(juce::Rectangle<int>(0, 0, kKnobViewW, kKnobViewH).contains(d.area)) << v << " " << d.program;
    }
}
