/*
 * Links marked front-panel elements to numbered arc slots and, from their values, draws sparkles
 * on morph displays, a note marker over the lit column and the lightning window. bind maps slots
 * to element indices when relink_due is set, and take_values copies each bound element's value,
 * clamped to 0–1, into arc_values. update refreshes those values on each call while the engine
 * runs, adds sparkles and sets flicker when any morph display plays; draw_note then reads the
 * slots. The renderer binds before its element pass and calls update and draw_note after it.
 */
#include "gui/main_view/VaskOverlay.h"

#include "engine/FFX_Element.h"
#include "engine/scale_modes.h"
#include "gui/gl/DrawMath.h"
#include "gui/main_view/MainViewPrograms.h"
#include "gui/main_view/ShapeDisplayDrawList.h"

#include <algorithm>
#include <cmath>

namespace
{
// Qualified: a using-directive here would reach every file batched after this one.
namespace programs = main_view_programs;

constexpr int kFirstKnobKind = FFX_KIND_KNOB;      // kinds 15 to 21 drive slots 2 to 9
constexpr int kLastKnobKind = FFX_KIND_BUTTONS;
constexpr int kQuietLevel = 26;      // a morph display at this level shows no sparkles
// An arc value from 0 to 1 spans notes 0 to 96, so 0.5 is note 48.
constexpr double kNoteRange = 96.0;
constexpr float kMarkerAlpha = 56.0f / 255.0f;

enum ArcSlot : size_t
{
    kVolumeArc = 0,
    kNoteArc = 1,
    kPitchArc = 2,
    kSpeedArc = 3,
    kRedArc = 4,
    kBlueArc = 5,
    kSharpnessArc = 6,
    kScaleArc = 9
};

bool is_knob_kind(int kind) { return kind >= kFirstKnobKind && kind <= kLastKnobKind; }

// The slot of a live record that the engine is not writing.
size_t read_slot(const FFX_Trace& t) { return (static_cast<unsigned>(t.next_slot) + 1u) % 2u; }

// Slots a kind binds: the morph displays 0 and 1, the knobs and buttons 2 to 9.
std::pair<int, int> slots_of(int kind)
{
    if (kind == FFX_KIND_MORPH_SHAPE)
        return { 0, 1 };
    if (is_knob_kind(kind))
        return { 2, VaskOverlay::kSlots - 1 };
    return { 0, -1 };
}

}

// The first element in list order that carries a slot's marker takes it.
void VaskOverlay::bind(const std::vector<FFX_Element*>& elements)
{
    // The map is rebuilt only when relink_due is set; -1 marks a slot that no element claims.
    if (! relink_due)
        return;
    relink_due = false;
    arc_elements.fill(-1);
    // A label claims slot s by containing the translated marker followed by s.
    const juce::String marker = juce::translate("VASKARC");
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const FFX_Element* e = elements[i];
        if (e == nullptr)
            continue;
        const auto [first, last] = slots_of(e->kind);
        if (first > last)
            continue;
        const juce::String label = juce::String::fromUTF8(e->label);
        for (int s = first; s <= last; ++s)
            if (arc_elements[(size_t) s] == -1 && label.contains(marker + juce::String(s)))
                arc_elements[(size_t) s] = static_cast<int>(i);
        take_values(*e, static_cast<int>(i));
    }
}

void VaskOverlay::take_values(const FFX_Element& e, int index)
{
    const auto [first, last] = slots_of(e.kind);
    // A morph display gives the y of its trace's read slot, and a knob gives its value_follow.
    const float v = e.kind == FFX_KIND_MORPH_SHAPE ? e.trace.y[read_slot(e.trace)] : e.value_follow;
    for (int s = first; s <= last; ++s)
        if (arc_elements[(size_t) s] == index)
            arc_values[(size_t) s] = clamp01(v);
}

void VaskOverlay::update(const std::vector<FFX_Element*>& elements, const FrontPanelFrame& frame, GlDrawList& list)
{
    // The phase counts 0 to 3 on every call, even while the engine rests; sparkles treat 0 as
    // their every-fourth frame.
    frame_phase = (frame_phase + 1) % 4;
    if (! frame.engine_active || elements.empty())
    {
        flicker = false;
        return;
    }
    bool source = false;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const FFX_Element* e = elements[i];
        if (e == nullptr)
            continue;
        take_values(*e, static_cast<int>(i));
        if (e->kind != FFX_KIND_MORPH_SHAPE)
            continue;
        source = source || e->trace.playing != 0;
        sparkles(*e, frame, list);
    }
    flicker = source;
}

// One sparkle at each of the two newest points the engine reports, sized by
// their intensity; every fourth frame of a recording display they jump in size.
void VaskOverlay::sparkles(const FFX_Element& e, const FrontPanelFrame& frame, GlDrawList& list)
{
    const float W = static_cast<float>(frame.width), H = static_cast<float>(frame.height);
    const bool every4 = frame_phase == 0 && e.trace.has_position != 0;
    for (unsigned u = 0; u < 2; ++u)
    {
        // The read slot comes first, then the one the engine writes next: next_slot 0 gives j 1,
        // then 0.
        const size_t j = (u + 1u + static_cast<unsigned>(e.trace.next_slot)) % 2u;
        const float a = e.trace.playing != 0 ? e.trace.glow[j] : 0.0f;
        if (! (a > 0.0f))
            continue;
        const float px = clamp01(e.trace.x[j]) * e.w + e.x;
        // y is flipped, so a value of 1 lands on the display's top edge.
        const float py = clamp01(1.0f - e.trace.y[j]) * e.h + e.y;
        const float time = 100.0f * frame.next_random();
        // Below intensity 1 the base is 0.25; above it the base grows 2.2 per unit, up to 2, so
        // intensity 1.5 gives 1.35.
        const float b = a < 1.0f ? 0.25f : std::min(std::min(a - 1.0f, 1.0f) * 2.2f + 0.25f, 2.0f);
        float z = 0.91f * b, g = z;
        if (every4)
        {
            const float r = frame.next_random();
            z = g = r * r * r + 1.1f;
        }
        if (e.level == kQuietLevel)   // after the draws, so the random sequence stays
            continue;
        // e.g. b 0.25 (z 0.2275) with intensity 0.5 gives f ≈ 0.058, a 46-pixel square on a
        // 400-pixel-high view, centred on the point and sized in units of H.
        const float f = std::pow(z * 10.6f * a * 0.2f, 2.0f);
        const int side = trunc_int(2.0f * f * H);
        add_draw(list, programs::kSparkle, { trunc_int(px * W - f * H), trunc_int((py - f) * H), side, side }, frame)
            .set("location", px, py)
            .set("time", time)
            .set("pointsize", (2.0f - g) * 55.0f + 13.0f)
            .set("selalpha", 1.0f);
    }
}

void VaskOverlay::draw_note(const FrontPanelFrame& frame, const HighlightedSegment& highlight, GlDrawList& list)
{
    double note = static_cast<double>(arc_values[kNoteArc]) * kNoteRange;
    // Snapping and the marker need a highlighted column with the animation shown; the window is
    // drawn either way.
    if (highlight.found && frame.show_animation)
    {
        note = snapped_note(note, frame);
        note_marker(frame, highlight.column, note, list);
    }
    last_note = note;
    note_window(frame, note, list);
}

// The note moved to the nearest semitone, or to the nearest degree of the
// slot's scale within its octave.
double VaskOverlay::snapped_note(double note, const FrontPanelFrame& frame) const
{
    // A scale value of 0 or less leaves the note as it is, 1 or more rounds it to a semitone (47.6
    // to 48), and values between pick a scale row.
    const float sv = arc_values[kScaleArc];
    if (! (sv > 0.0f))
        return note;
    const int n = sv >= 1.0f ? kAllSemitones : scale_row(sv);
    if (n >= kAllSemitones)
        return std::floor(note + 0.5);
    if (n < 1 || frame.scale_notes == nullptr)
        return note;
    // The note splits into an octave and a position within it; a position of a full octave wraps
    // to 0.
    const double octave = std::floor(note / kOctave);
    double c = std::clamp(note - kOctave * octave, 0.0, static_cast<double>(kOctave));
    if (c == kOctave)
        c = 0.0;
    // Negative entries are skipped, and only a strictly closer entry replaces the pick, so ties
    // keep the lower j.
    int nearest = -1;
    double distance = 1000.0;
    for (int j = 0; j <= kOctave; ++j)
    {
        const double entry = frame.scale_notes[n][j];
        if (entry < 0.0 || std::abs(c - entry) >= distance)
            continue;
        distance = std::abs(c - entry);
        nearest = j;
    }
    return nearest < 0 ? note : kOctave * octave + nearest;
}

// Two thin posts at the lit column's edges and a line across it at the
// note's height.
void VaskOverlay::note_marker(const FrontPanelFrame& frame, juce::Rectangle<int> column, double note, GlDrawList& list)
{
    const float H = static_cast<float>(frame.height);
    // e.g. a column at y 100, 200 high, with H 400 and note 48: yn 0.5, pos 0.5, p 0.5 and row
    // 200, so the posts run 100 pixels down to the column's bottom.
    const float yn = std::clamp(static_cast<float>(note / kNoteRange), 0.0f, 1.0f);
    const float pos = static_cast<float>(column.getY()) / H + (static_cast<float>(column.getHeight()) / H) * (1.0f - yn);
    const float p = pos < 0.0f ? 1.0f : 1.0f - std::min(pos, 1.0f);
    const int row = trunc_int((1.0f - p) * H);
    const int height = std::max(0, column.getY() - row + column.getHeight());
    for (int x : { column.getX(), column.getRight() })
        if (height > 0)
            add_draw(list, programs::kFill, { x, row, 1, height }, frame).set("fillcolor", 1.0f, 1.0f, 1.0f, kMarkerAlpha);
    add_draw(list, programs::kLineH, { column.getX(), trunc_int((1.0f - p) * H - 5.2f), column.getWidth(), 10 }, frame)
        .set("location", 0.0f, p)
        .set("linewidth", 2.6f)
        .set("color", 1.0f, 1.0f, 1.0f)
        .set("linealpha", kMarkerAlpha);
}

// The lightning window: its strike follows the note, the volume and the
// speed slots; under the flicker a veil darkens the panel and the strike flashes.
void VaskOverlay::note_window(const FrontPanelFrame& frame, double note, GlDrawList& list)
{
    const float W = static_cast<float>(frame.width), H = static_cast<float>(frame.height);
    const auto& v = arc_values;
    if (! frame.show_animation)
        arc_values[kFlickerSlot] = 0.0f;
    const bool flickers = flickering();
    const float location_x = (H / W) * 0.5f * 0.64f;
    float zoom = 1.2f;
    // e.g. pitch 0.2 and note 48: 0.4 + 0.5 − 0.73 = 0.17, which squares to 0.0289.
    const float nt = std::pow(std::clamp(2.0f * v[kPitchArc] + static_cast<float>(note / kNoteRange) - 0.73f, 0.0f, 10.0f), 2.0f);
    const float volume = flicker ? std::pow(clamp01(v[kVolumeArc]), 0.25f) : 0.0f;
    // The lightning cycles every m frames, where m = speed × 18 kept between 2 and 20 (speed 0.5
    // gives 9); flickering fixes 3 frames with a step of 0.11.
    int m = v[kSpeedArc] * 18.0f < 2.0f ? 2 : trunc_int(std::min(v[kSpeedArc] * 18.0f, 20.0f));
    float step = v[kSpeedArc] * 0.1f + 0.041f;
    if (flickers)
    {
        m = 3;
        step = 0.11f;
    }
    const float lightning = static_cast<float>(frame.frame_count % m) * step + nt * 10280.0f;
    // Sharpness lowers maximize; a volume below 0.45 lowers it further unless flickering, and a
    // resting engine sets it to 0.
    float maximize = v[kSharpnessArc] * -0.03f + 0.195f;
    if (v[kVolumeArc] < 0.45f && ! flickers)
        maximize += (0.45f - v[kVolumeArc]) * -0.1f;
    if (flickers)
    {
        maximize = (frame.next_random() * 0.5f + 0.5f) * 0.27f;
        zoom *= frame.next_random() * 0.5f + 0.5f;
    }
    if (! frame.engine_active)
        maximize = 0.0f;
    // Red stays 1 up to 0.7, then falls 3.33 per unit to its floor of 0.5 from 0.85; blue stays
    // between 0.5 and 1.
    const float red = v[kRedArc] < 0.7f ? 1.0f : std::clamp(1.0f - 3.3333333f * std::min(v[kRedArc] - 0.7f, 1.0f), 0.5f, 1.0f);
    const float blue = v[kBlueArc] < 0.5f ? 0.5f : std::min(v[kBlueArc], 1.0f);
    const auto uniforms = [&](GlDrawItem& item) -> GlDrawItem& {
        return item.set("location", location_x, 0.5f)
            .set("zoom", zoom)
            .set("note", nt)
            .set("volume", volume)
            .set("lightning", lightning)
            .set("maximize", maximize)
            .set("ellipsesize", 0.183f, 0.8f);
    };
    // When flickering, a black veil with random alpha covers the panel, and a flash quad 1.5 H
    // wide from the left edge takes the ellipse's place.
    if (flickers)
    {
        const float veil = frame.next_random() * 0.5f;
        add_draw(list, programs::kFill, { 0, 0, frame.width, frame.height }, frame).set("fillcolor", 0.0f, 0.0f, 0.0f, veil * veil);
        uniforms(add_draw(list, programs::kNoteFlash, { 0, 0, round_int(H * 1.5f), round_int(H) }, frame));
        return;
    }
    // The ellipse size is scaled by 0.62 in width and 1.16 in height, centred at (location_x × W,
    // H/2): W 800 and H 400 give 91 × 371 at (83, 14).
    const juce::Rectangle<int> window(round_int(location_x * W - 0.183f * W * 0.62f / 2.0f),
                                      round_int(0.5f * H - 0.8f * H * 1.16f / 2.0f), round_int(0.183f * W * 0.62f),
                                      round_int(0.8f * H * 1.16f));
    uniforms(add_draw(list, programs::kNoteEllipse, window, frame)).set("colorred", red).set("colorblue", blue);
}
