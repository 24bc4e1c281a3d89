#pragma once

// Probes of the built-in front panel as the host's editor mode shows it:
// for each element of the display records (510) the engine sends a new
// editor, cells whose colour the records decide (background, plates, front
// layer) and cells where a shape display, knob or button must show instead
// of the panel under it; checked on what the X server shows.
#include "EditorSession.h"
#include "engine/FFX_Element.h"
#include "gui/gl/GlDrawList.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <string>
#include <vector>

namespace FrontPanelProbes
{
using Elements = std::vector<std::unique_ptr<FFX_Element>>;

struct Probe
{
    juce::Rectangle<int> cell;   // view pixels
    juce::Colour expected;
    const char* what;
};

// The display records the engine sends a new editor for the built-in structure.
Elements built_in_display_records();

// Where the editor's content lies in the session's window: the largest area
// of the editor's aspect, centred.
juce::Rectangle<int> content_in(EditorSession& session, const Elements& elements);
// Where the front panel lies in it: at the content's bottom, as high as the
// content's width over the panel's proportion.
juce::Rectangle<int> panel_in(EditorSession& session, const Elements& elements);

// What the knobs and buttons draw for these records at this size: each draw's
// rectangle and program.
GlDrawList knob_and_button_draws(const Elements& elements, int W, int H);

// Every probe of the panel at W x H, those under the texts the view paints
// over its frame left out: `panel` where the panel kinds' own colour shows,
// `controls` where a shape display, knob or button shows instead.
struct Probes
{
    std::vector<Probe> panel, controls;
};
Probes element_probes(const Elements& elements, int W, int H);

int count_of(const std::vector<Probe>& probes, const char* what);
// The built-in panel's background, both plates, both shape displays, every
// knob and button, and the wave shaper's pressed "Off" have probes.
void expect_every_element_probed(const Probes& probes);

// Probes whose cell shows another colour than the panel's, as "what at
// cell: seen instead of expected".
std::vector<std::string> mismatches(const juce::Image& shown, juce::Rectangle<int> panel,
                                    const std::vector<Probe>& probes);
// Probes where the panel's own colour shows instead of a display, knob or button.
std::vector<std::string> panel_showing(const juce::Image& shown, juce::Rectangle<int> panel,
                                       const std::vector<Probe>& probes);

// Grabs the session's window until a frame matches every panel probe (a
// sparkle's faint glow can reach far over the panel in some frames) or 60 s
// have passed; `shown` is the last frame. The mismatches of that frame.
std::vector<std::string> wait_for_panel(EditorSession& session, juce::Rectangle<int> panel,
                                        const std::vector<Probe>& probes, juce::Image& shown);
}
