#pragma once

#include "gui/main_view/FrontPanelDrawList.h"

// The layers of one shape display (kinds 7 and 8) drawn from its own copy of
// the shape: shadow box round the display, grid with the scale lines, play
// position lines, follow bar, start-phase line, the curve segment by segment
// in its own pixel columns, vignette and LCD grid. A segment of a level-26
// morph display lit by the live position is left in `highlight`.
void build_shape_display(const FFX_Element& e, const VORN_SHAPE_Short& shape, const FrontPanelFrame& frame,
                         GlDrawList& list, HighlightedSegment& highlight);

// The scale the scale lines and the note snapping use for slot value sv:
// 37 or more for every semitone, 1 to 36 for a row of the scale table, 0 for
// none.
int scale_row(float sv);
