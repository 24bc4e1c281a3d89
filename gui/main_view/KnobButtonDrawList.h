#pragma once

#include "gui/gl/GlDrawList.h"
#include "gui/main_view/FFX_Controls.h"

#include <array>
#include <vector>

struct FFX_Element;
struct FrontPanelFrame;

// The knobs' and buttons' part of a front-panel frame. During the element
// pass a knob draws its ticks, shadow, body and cap and leaves a light
// record; a button draws its unpressed face and, when pressed, leaves a glow
// record. After all elements, the light pass draws every knob's light ring
// and pointer and the glow pass every pressed button's glow, so that they lie
// over all panels. The records and a grid's cells persist from frame to
// frame (render thread only); a frame overwrites the first ones it uses and
// allocates nothing.
class KnobButtonDrawList
{
public:
    static constexpr int kMaxRecords = 64;

    // What a knob leaves for the light pass.
    enum LightRecord : int
    {
        kLightX, kLightY,             // xypos: knob centre in units of H
        kLightZoom,
        kPointerZoom,                 // factor on zoom for the pointer: larger under a cap
        kLightElementWidth,
        kLightBlack,                  // black centre disc
        kLightEdge,                   // edge softness of body, light and pointer
        kLightShadowFalloff,
        kPointerStart, kPointerEnd,
        kPointerHalfWidth,
        kPointerAngle,                // radians, 0 pointing up
        kLightShadow,
        kValue01,                     // the follow value the ring shows
        kParticles,
        kRadius,
        kRadiusCursor,                // grows while the knob is dragged
        kGlow,
        kGamma,
        kToneMapping,
        kReflect,
        kNoCap,
        kOneLight, kBiLight,
        kLightSize,
        kUnderColour, kGlowColour = kUnderColour + 3, kPointerColour = kGlowColour + 3,
        kBodyArea = kPointerColour + 3,   // left, top, width, height in pixels
        kLightArea = kBodyArea + 4,       // the style's light rectangle, grown while dragged
        kLightBox = kLightArea + 4,       // the style's light rectangle: centre and half size in pixels
        kLightGrowth = kLightBox + 4,     // how far the dragged light reaches past it, 1 at rest
        kLightRecordSize = kLightGrowth + 1
    };

    // What a pressed button leaves for the glow pass.
    enum GlowRecord : int
    {
        kGlowX, kGlowY,
        kGlowZoomX, kGlowZoomY,
        kGlowLightColour, kGlowBackColour = kGlowLightColour + 3,
        kGlowRound = kGlowBackColour + 3,
        kGlowSize,
        kGlowAA,
        kGlowAlpha,
        kGlowArea,                    // left, top, width, height in pixels
        kGlowRecordSize = kGlowArea + 4
    };

    using LightRecordData = std::array<float, kLightRecordSize>;
    using GlowRecordData = std::array<float, kGlowRecordSize>;

    KnobButtonDrawList();

    // Starts a frame: no knob or pressed button recorded yet.
    void begin_frame();
    // Knob (kinds 15 to 17) at element index `index`.
    void knob(const FFX_Element& e, int index, const FrontPanelFrame& frame, GlDrawList& list);
    // Button grid (kind 21), one button or a grid of cells.
    void buttons(const FFX_Element& e, const FrontPanelFrame& frame, GlDrawList& list);
    // The light pass over this frame's knobs, then the glow pass over its
    // pressed buttons.
    void lights_and_glows(const FrontPanelFrame& frame, GlDrawList& list);

    int knob_count() const { return knobs; }
    int glow_count() const { return glows; }
    const LightRecordData& light_record(int k) const { return light_records[static_cast<size_t>(k)]; }
    const GlowRecordData& glow_record(int b) const { return glow_records[static_cast<size_t>(b)]; }

private:
    // One button of element `e` in the rectangle `cell`.
    void button(const FFX_Element& e, const FFX_Cell& cell, float value, const FrontPanelFrame& frame,
                GlDrawList& list);
    void light(const LightRecordData& r, float r1, float r2, const FrontPanelFrame& frame, GlDrawList& list);
    void pointer(const LightRecordData& r, const FrontPanelFrame& frame, GlDrawList& list);
    void glow(const GlowRecordData& g, const FrontPanelFrame& frame, GlDrawList& list);

    std::array<LightRecordData, kMaxRecords> light_records {};
    std::array<GlowRecordData, kMaxRecords> glow_records {};
    std::vector<FFX_Cell> cells;   // the grid being drawn, with room for the largest
    int knobs = 0;
    int glows = 0;
};
