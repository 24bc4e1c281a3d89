#pragma once

struct CurveViewState;
struct SG_PARAM_BLOCK;

// The curve editor's colours from the bound shape generator: its own colour
// slots (0 is unset, then the level colour of its default colour index) when
// it is shown as kind 5, a fixed palette otherwise.
void refresh_curve_colours(const SG_PARAM_BLOCK& block, CurveViewState& view);
