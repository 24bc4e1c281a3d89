// The whole editor in one session of the host's editor mode, the built bundle
// loaded as a DAW loads it with the transport playing, walked stage by stage
// as a user would: the front panel shows every element of the built-in
// structure and animates, the engine-inactive notice comes while blocks halt,
// a knob drag turns the drawn pointer and the host parameter together, the
// Dry/Wet sequencer's shape editor opens, a step-pencil stroke changes the
// sound a restored state renders, ESC closes it, and a preset saved under a
// typed name brings knob and parameter back from the menu. Every stage leaves
// a screenshot e2e_<nn>_<stage>.png.
#include "FrontPanelProbes.h"
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/support/StructureDocument.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/main_view/MainViewPrograms.h"
#include "gui/shape_editor/ShapeEditorLayout.h"
#include "host/BlockRender.h"
#include "host/EditorSessionSteps.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace FrontPanelProbes;
using namespace editor_steps;

namespace
{
// A bar of the built-in tempo (120 bpm) is two seconds; the Dry/Wet
// sequencer runs one bar per cycle in sixteen steps.
constexpr double kBarSeconds = 2.0;
constexpr int kSteps = 16;
// A step's RMS moves this much when the stroke changes how far it opens
// (an open step of the test tone is about 0.35, a closed one 0.09).
constexpr float kGateChange = 0.05f;

void shot(const juce::Image& image, const char* stage) { save_png(image, juce::String("e2e_") + stage); }

int distance(juce::Colour a, juce::Colour b)
{
    return std::max({ std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()) });
}

// Pixels of `area` whose channels all differ by more than `threshold`
// between two frames; `brighter` counts only those lighter in `b`.
int changed_pixels(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int threshold, bool brighter)
{
    const juce::Image::BitmapData pa(a, juce::Image::BitmapData::readOnly), pb(b, juce::Image::BitmapData::readOnly);
    area = area.getIntersection(a.getBounds()).getIntersection(b.getBounds());
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour p = pa.getPixelColour(x, y), q = pb.getPixelColour(x, y);
            const int dr = q.getRed() - p.getRed(), dg = q.getGreen() - p.getGreen(), db = q.getBlue() - p.getBlue();
            if (brighter ? std::min({ dr, dg, db }) > threshold : distance(p, q) > threshold)
                ++count;
        }
    return count;
}

// The share of the shape editor's width the built-in structure gives its curve.
float built_in_screen_division()
{
    ChainUnderTest t;
    t.load_built_in();
    return t.chain->screen_divider;
}

// The middle of an element of the panel, in editor pixels.
juce::Point<int> element_centre(const FFX_Element& e, juce::Rectangle<int> panel)
{
    return panel.getPosition()
           + juce::Point<int>(juce::roundToInt((e.x + 0.5f * e.w) * (float) panel.getWidth()),
                              juce::roundToInt((e.y + 0.5f * e.h) * (float) panel.getHeight()));
}

// The name the host lists for a panel element's parameter: its label
// without the leading mark, up to the first ":".
juce::String host_name(const char* label)
{
    return juce::String(label).trimCharactersAtStart("+*").upToFirstOccurrenceOf(":", false, false);
}

// The first continuous knob of the panel that drives a host parameter of
// its label's name and rests in the lower part of its travel.
struct PanelKnob
{
    size_t element = 0;
    juce::AudioProcessorParameter* parameter = nullptr;
};

PanelKnob find_knob(const Elements& elements, juce::AudioPluginInstance& plugin)
{
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const FFX_Element& e = *elements[i];
        if (e.kind != FFX_KIND_KNOB || e.host_param_index < 0 || FFX_step_count(e) != 0 || e.value_in > 0.6f)
            continue;
        for (auto* p : plugin.getParameters())
            if (p->getName(64) == host_name(e.label))
                return { i, p };
    }
    return {};
}

// A knob's value turns its pointer over 270 degrees from the lower left:
// the angle its draw takes, the pointer running along (-sin, -cos) of it in
// view pixels.
float pointer_angle(float value) { return -(value * 1.5f * juce::MathConstants<float>::pi - 0.75f * juce::MathConstants<float>::pi); }

// Where a knob's pointer is drawn, in editor pixels: the knob's middle and
// the distances from it along which the line runs.
struct PointerGeometry
{
    juce::Point<float> centre;
    float inner = 0.0f, outer = 0.0f;
};

// At its middle value a knob's pointer stands straight up, so that its
// draw's rectangle is the line with the same margin on every side.
PointerGeometry pointer_geometry(const Elements& elements, size_t knob, juce::Rectangle<int> panel)
{
    Elements upright;
    for (const auto& e : elements)
        upright.push_back(std::make_unique<FFX_Element>(e.get()));
    FFX_Element& k = *upright[knob];
    k.value_in = k.value_out = k.value_follow = 0.5f;
    const int W = panel.getWidth(), H = panel.getHeight();
    const juce::Rectangle<float> knob_area(k.x * (float) W, k.y * (float) H, k.w * (float) W, k.h * (float) H);
    juce::Rectangle<int> body, line;
    for (const GlDrawItem& draw : knob_and_button_draws(upright, W, H))
        if (knob_area.contains(draw.area.getCentre().toFloat()))
        {
            if (draw.program == main_view_programs::kKnobBody)
                body = draw.area;
            else if (draw.program == main_view_programs::kKnobPointer)
                line = draw.area;
        }
    PointerGeometry g;
    const int margin = line.getWidth() / 2;
    g.centre = (juce::Point<int>(body.getX() + body.getWidth() / 2, body.getY() + body.getHeight() / 2)
                + panel.getPosition()).toFloat();
    g.outer = g.centre.y - (float) (line.getY() + margin + panel.getY());
    g.inner = g.centre.y - (float) (line.getBottom() - margin + panel.getY());
    return g;
}

// The angle at which the pointer shows between the knob's cap and the end
// of its bright part (the line fades out well before its draw's end): the
// pointer's light grey is brighter in every channel than the knob's body
// and its coloured glow.
float drawn_pointer_angle(const juce::Image& image, const PointerGeometry& g)
{
    const float length = g.outer - g.inner;
    float best_angle = 0.0f, best = -1.0f;
    for (int degree = -180; degree < 180; ++degree)
    {
        const float a = juce::degreesToRadians((float) degree);
        float score = 0.0f;
        for (float r = g.inner + 0.25f * length; r <= g.inner + 0.5f * length; r += 1.0f)
        {
            const juce::Colour c = image.getPixelAt(juce::roundToInt(g.centre.x - std::sin(a) * r),
                                                    juce::roundToInt(g.centre.y - std::cos(a) * r));
            score += (float) std::min({ c.getRed(), c.getGreen(), c.getBlue() });
        }
        if (score > best)
        {
            best = score;
            best_angle = a;
        }
    }
    return best_angle;
}

// The drawn pointer stands where the value puts it, within a few degrees.
::testing::AssertionResult pointer_shows(const juce::Image& image, const PointerGeometry& g, float value)
{
    const float drawn = drawn_pointer_angle(image, g), expected = pointer_angle(value);
    const float off = std::abs(std::remainder(drawn - expected, 2.0f * juce::MathConstants<float>::pi));
    if (off < juce::degreesToRadians(8.0f))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pointer is drawn at " << juce::radiansToDegrees(drawn)
                                         << " degrees, the value " << value << " puts it at "
                                         << juce::radiansToDegrees(expected);
}

// Grabs frames until the pointer shows at the value (the knob's drawing
// follows its value over a few frames) or 3 s have passed; `shown` is the
// last frame.
::testing::AssertionResult pointer_comes_to(EditorSession& session, const PointerGeometry& g, float value,
                                            juce::Image& shown)
{
    pump_until([&] { return bool(pointer_shows(shown = session.grab(), g, value)); }, kScreenWaitMs);
    return pointer_shows(shown, g, value);
}

// Drags the knob vertically and waits for the host to record the gesture's end.
std::vector<ParameterRecorder::Event> drag_knob(EditorSession& session, juce::Point<int> centre, int up,
                                                const PanelKnob& knob)
{
    session.clear_parameter_events();
    session.drag(centre, centre - juce::Point<int>(0, up), 10);
    EXPECT_TRUE(gesture_ended(session, knob.parameter->getParameterIndex()));
    return events_of(session, knob.parameter->getParameterIndex());
}

// The lightest of a few frames, pixel by pixel within `area`: a grab can
// meet a frame before every layer of it is drawn.
juce::Image lightest_of_frames(EditorSession& session, juce::Rectangle<int> area, int frames)
{
    juce::Image lightest = session.grab().createCopy();
    for (int f = 1; f < frames; ++f)
    {
        pump_for(100);
        const juce::Image next = session.grab();
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const juce::Colour a = lightest.getPixelAt(x, y), b = next.getPixelAt(x, y);
                lightest.setPixelAt(x, y, juce::Colour(std::max(a.getRed(), b.getRed()), std::max(a.getGreen(), b.getGreen()),
                                                       std::max(a.getBlue(), b.getBlue())));
            }
    }
    return lightest;
}

// The notice's words stand at the top of the panel's middle, lighter than
// the panel; the band keeps left of the Vask display, whose trace moves.
juce::Rectangle<int> notice_band(juce::Rectangle<int> panel)
{
    const int W = panel.getWidth(), H = panel.getHeight();
    return juce::Rectangle<int>(juce::roundToInt(0.2f * W), juce::roundToInt(0.12f * H), juce::roundToInt(0.4f * W),
                                juce::roundToInt(0.08f * H))
           + panel.getPosition();
}

// The RMS of each step of one bar of a render.
std::vector<float> step_levels(const juce::AudioBuffer<float>& output)
{
    std::vector<float> levels;
    const int step = (int) (kBarSeconds * block_render::kRate) / kSteps;
    for (int s = 0; s < kSteps; ++s)
        levels.push_back(output.getRMSLevel(0, s * step, step));
    return levels;
}

// One bar of a tone rendered by a fresh instance that restored `state`.
std::vector<float> render_restored(const juce::MemoryBlock& state)
{
    auto host = block_render::load(512);
    if (host == nullptr)
        return {};
    host->restore_state(state);
    RenderSettings settings;
    settings.seconds = kBarSeconds;
    const auto input = block_render::sine(kBarSeconds, 220.0, 0.5f);
    return step_levels(host->render(input, settings).output);
}

float largest_difference(const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}
}   // namespace

TEST(EditorEndToEndOnScreen, OneSessionWalksThePanelTheShapeEditorAndThePresets)
{
    const Elements elements = built_in_display_records();
    ASSERT_GE(elements.size(), 4u);
    juce::String error;
    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;

    // 00: the editor at its default size, the preset bar on top once the veil clears.
    EXPECT_EQ(session->editor().getWidth(), 1572);
    EXPECT_EQ(session->editor().getHeight(), 630);
    EXPECT_TRUE(pump_until([&] { return shows_preset_bar(session->grab()); }, kScreenWaitMs));
    ASSERT_TRUE(pump_until([&] { return session->blocks() > 20; }, kScreenWaitMs));
    shot(session->grab(), "00_open");

    // 01: every element of the display records at its rectangle.
    const juce::Rectangle<int> panel = panel_in(*session, elements);
    const Probes probes = element_probes(elements, panel.getWidth(), panel.getHeight());
    expect_every_element_probed(probes);
    juce::Image shown;
    const std::vector<std::string> wrong = wait_for_panel(*session, panel, probes.panel, shown);
    shot(shown, "01_front_panel");
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << probes.panel.size() << " probes differ, the first: " << wrong[0];
    const std::vector<std::string> hidden = panel_showing(shown, panel, probes.controls);
    EXPECT_TRUE(hidden.empty()) << hidden.size() << " display, knob and button probes show the panel, the first: " << hidden[0];

    // 02: the panel changes while the transport plays. A loaded machine may
    // draw few frames a second, so the wait is for any later frame that
    // differs from the first, not for two frames a fixed time apart.
    juce::Image next;
    const juce::Image first = session->grab().createCopy();
    EXPECT_TRUE(pump_until([&] {
        next = session->grab();
        return changed_pixels(first, next, panel, 8, false) > 20;
    }, kScreenWaitMs)) << "the panel does not animate";
    shot(next, "02_animation");

    // 03: blocks halt: the engine-inactive notice lights over the panel; 04:
    // they run again: it goes.
    const juce::Rectangle<int> notice = notice_band(panel);
    const juce::Image running = lightest_of_frames(*session, notice, 4);
    const auto lighter = [&] { return changed_pixels(running, shown = session->grab(), notice, 30, true); };
    session->set_blocks_paused(true);
    pump_for(200);
    const int64_t halted_at = session->blocks();
    int lit = 0;
    EXPECT_TRUE(pump_until([&] { return (lit = lighter()) > 150; }, kScreenWaitMs)) << "no notice while the blocks halt: " << lit;
    EXPECT_EQ(session->blocks(), halted_at);
    shot(shown, "03_engine_inactive");
    session->set_blocks_paused(false);
    int left_lit = 0;
    EXPECT_TRUE(pump_until([&] { return (left_lit = lighter()) < lit / 10; }, kScreenWaitMs))
        << "the notice stays while blocks run: " << left_lit << " of " << lit << " pixels";
    EXPECT_GT(session->blocks(), halted_at);
    shot(shown, "04_engine_running");

    // 05: a knob dragged with the X pointer: the host records one gesture of
    // moving values, and the drawn pointer turns to the value the host holds.
    const PanelKnob knob = find_knob(elements, session->plugin());
    ASSERT_NE(knob.parameter, nullptr) << "no knob named after a host parameter";
    const PointerGeometry pointer = pointer_geometry(elements, knob.element, panel);
    const juce::Point<int> knob_centre = element_centre(*elements[knob.element], panel);
    const float rest = knob.parameter->getValue();
    juce::Image knob_shown;
    EXPECT_TRUE(pointer_comes_to(*session, pointer, rest, knob_shown));
    const auto events = drag_knob(*session, knob_centre, 50, knob);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().kind, ParameterRecorder::Event::GestureBegin);
    EXPECT_EQ(events.back().kind, ParameterRecorder::Event::GestureEnd);
    EXPECT_GE(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.kind == ParameterRecorder::Event::Value; }), 2);
    const float dragged = knob.parameter->getValue();
    EXPECT_GT(dragged, rest + 0.1f);   // 50 px up: about 0.29
    juce::Image turned;
    EXPECT_TRUE(pointer_comes_to(*session, pointer, dragged, turned));
    shot(turned, "05_knob_dragged");

    // 06: a click on the Dry/Wet sequencer's display opens the shape editor
    // over the window, its curve and side panel at their rectangles.
    const auto dry_wet = std::find_if(elements.begin(), elements.end(), [](const auto& e) {
        return (e->kind == FFX_KIND_SHAPE || e->kind == FFX_KIND_MORPH_SHAPE)
               && juce::String(e->label).startsWithIgnoreCase("DRY/WET");
    });
    ASSERT_NE(dry_wet, elements.end()) << "no Dry/Wet sequencer display";
    session->click(element_centre(**dry_wet, panel));
    ASSERT_TRUE(pump_until([&] { return shows_shape_editor(session->grab()); }, kScreenWaitMs)) << "no shape editor";
    pump_for(500);
    shown = session->grab();
    shot(shown, "06_shape_editor");
    const int W = session->editor().getWidth(), H = session->editor().getHeight();
    const ShapeEditorLayout layout = ShapeEditorLayout::compute(W, H, built_in_screen_division(), false);
    // The window's resize corner covers the lowest pixels of the right edge's line.
    for (const auto& line : layout.lines)
        EXPECT_GT(PixelProbe::share_near(shown, line.toNearestInt(), juce::Colours::darkgrey, 6), 0.8f)
            << "separator " << line.toString();
    EXPECT_GT(changed_pixels(turned, shown, layout.curve.reduced(4), 8, false), layout.curve.reduced(4).getWidth() * 100)
        << "the curve does not cover the panel";
    EXPECT_GT(changed_pixels(turned, shown, layout.panel.reduced(4), 8, false), layout.panel.reduced(4).getWidth() * 100)
        << "the side panel does not cover the panel";

    // 07: a step-pencil stroke over the curve changes the shape the state holds.
    const juce::MemoryBlock before_stroke = session->save_state();
    const juce::Rectangle<int> curve = layout.curve;
    step_pencil_stroke(*session, { curve.getWidth() / 10, H / 4 }, { curve.getWidth() / 2, (3 * H) / 4 });
    EXPECT_TRUE(pump_until([&] { return session->save_state() != before_stroke; }, kScreenWaitMs)) << "the stroke left the state";
    pump_for(300);
    const juce::MemoryBlock after_stroke = session->save_state();
    shot(session->grab(), "07_step_pencil");

    // 08: ESC closes the shape editor.
    session->type_key(XK_Escape);
    EXPECT_TRUE(pump_until([&] { return ! shows_shape_editor(shown = session->grab()); }, kScreenWaitMs));
    pump_for(500);
    shot(session->grab(), "08_shape_editor_closed");

    // The Dry/Wet sequence gates the sound: a bar rendered from the state
    // saved after the stroke differs step by step from one rendered from the
    // state before it, while two renders of the same state agree.
    const auto gated_before = render_restored(before_stroke);
    const auto gated_again = render_restored(before_stroke);
    const auto gated_after = render_restored(after_stroke);
    ASSERT_EQ(gated_before.size(), (size_t) kSteps);
    ASSERT_EQ(gated_after.size(), (size_t) kSteps);
    EXPECT_LT(largest_difference(gated_before, gated_again), 1.0e-3f);
    int changed_steps = 0;
    for (int s = 0; s < kSteps; ++s)
        changed_steps += std::abs(gated_before[(size_t) s] - gated_after[(size_t) s]) > kGateChange ? 1 : 0;
    EXPECT_GE(changed_steps, 2) << "the stroke changed the gate of " << changed_steps << " steps";

    // 09: a preset saved under the name typed into the name field.
    const juce::File preset = presets_folder().getChildFile("e2ekept.txt");
    preset.deleteFile();
    ASSERT_TRUE(save_preset(*session, "e2ekept")) << "the typed name was not saved";
    pump_for(300);
    shot(session->grab(), "09_preset_saved");

    // 10: the knob dragged down.
    drag_knob(*session, knob_centre, -60, knob);
    const float moved = knob.parameter->getValue();
    EXPECT_LT(moved, dragged - 0.1f);
    EXPECT_TRUE(pointer_comes_to(*session, pointer, moved, knob_shown));
    shot(knob_shown, "10_knob_moved");

    // 11: the preset chosen from the menu brings the knob's pointer and the
    // host's parameter back, the latter recorded as an edit.
    session->clear_parameter_events();
    ASSERT_TRUE(load_first_user_preset(*session));
    EXPECT_TRUE(pointer_comes_to(*session, pointer, dragged, knob_shown));
    shot(knob_shown, "11_preset_loaded");
    EXPECT_TRUE(pump_until([&] { return std::abs(knob.parameter->getValue() - dragged) < 1e-3f; }, kScreenWaitMs))
        << knob.parameter->getValue() << " instead of " << dragged;
    EXPECT_TRUE(gesture_ended(*session, knob.parameter->getParameterIndex()));
    preset.deleteFile();
}
