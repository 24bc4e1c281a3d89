/*
 * Builds the shape editor's curve editor, side panel and library panel as children, and places
 * them with ShapeEditorLayout on each resize. Either the curve editor with the side panel is
 * shown, or the library alone. The setters for the split, the veil and the Bezier table pass the
 * new value on to the children that hold it. post sends commands keyed by the bound generator, or
 * by the ids from set_SG when none is bound.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"

#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "gui/shape_editor/VORN_SG_EDITOR_LOAD.h"
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"
#include "shapes/SG.h"
#include "shapes/UserFolders.h"

namespace
{
constexpr int kBuiltWidth = 600, kBuiltHeight = 400;
constexpr int kPanelBuiltSize = 600;

// adopt adds the child visibly and returns it, so the caller can size it in the same expression;
// the pointer must already hold a child.
template <typename Child>
Child& adopt(juce::Component& parent, std::unique_ptr<Child>& child)
{
    parent.addAndMakeVisible(*child);
    return *child;
}
}

VORN_SG_EDITOR_COMMON::VORN_SG_EDITOR_COMMON(SG* sg, Clock clock) : SG_Current(sg), now(std::move(clock))
{
    setOpaque(true);
    // With no generator, the shape index is 0.
    Current_Shape_Index = sg != nullptr ? sg->current_shape() : 0;
    // The curve editor goes in first so that it lies under the other two,
    // the library last so that it covers both.
    Curve_Editor = std::make_unique<VORN_SG_EDITOR_CURVE_GL>(SG_Current, Bezier);
    adopt(*this, Curve_Editor);
    Side_Panel = std::make_unique<VORN_SG_EDITOR_PROPS>(SG_Current, std::array<int, 4>{ 0, 0, 0, 0 }, Bezier);
    adopt(*this, Side_Panel).setSize(kPanelBuiltSize, kPanelBuiltSize);
    Library_Panel = std::make_unique<VORN_SG_EDITOR_LOAD>(SG_Current, Bezier);
    adopt(*this, Library_Panel);
    setSize(kBuiltWidth, kBuiltHeight);
    Library_Dirty = true;
}

// The children go in their order of construction, the records still in the
// outbox with the outbox (they own their shapes).
VORN_SG_EDITOR_COMMON::~VORN_SG_EDITOR_COMMON()
{
    Curve_Editor.reset();
    Side_Panel.reset();
    Library_Panel.reset();
}

CurveEditorReceiver* VORN_SG_EDITOR_COMMON::curve_editor() { return Curve_Editor.get(); }
SidePanelReceiver* VORN_SG_EDITOR_COMMON::side_panel() { return Side_Panel.get(); }
ShapeLibraryReceiver* VORN_SG_EDITOR_COMMON::shape_library() { return Library_Panel.get(); }

void VORN_SG_EDITOR_COMMON::set_SG(SG* sg, int rk, int lv, int fx, int sg_index)
{
    // The pointer and four ids are only stored here; post falls back to the ids while the pointer
    // is null.
    SG_Current = sg;
    SG_ID[0] = rk;
    SG_ID[1] = lv;
    SG_ID[2] = fx;
    SG_ID[3] = sg_index;
}

void VORN_SG_EDITOR_COMMON::set_screen_division(float division)
{
    // This re-lays out at once with the new split.
    Split_Fraction = division;
    resized();
}

void VORN_SG_EDITOR_COMMON::show_editor(bool shown)
{
    setVisible(shown);
    setEnabled(shown);
    // Hiding stops here. Showing makes the editor take clicks again, clears the side panel's
    // remembered escape and, if the panel is on screen, gives it focus, since grabKeyboardFocus
    // needs a showing component.
    if (! shown)
        return;
    setInterceptsMouseClicks(true, true);
    setFocusContainerType(juce::Component::FocusContainerType::none);
    if (Side_Panel == nullptr)
        return;
    Side_Panel->forget_escape();
    if (Side_Panel->isShowing())
        Side_Panel->grabKeyboardFocus();
}

void VORN_SG_EDITOR_COMMON::set_veil(float level)
{
    if (Curve_Editor != nullptr)
        Curve_Editor->set_cover_level(level);
    // The panel repaints only when the level changes.
    if (Side_Panel != nullptr && Side_Panel->Veil != level)
    {
        Side_Panel->Veil = level;
        Side_Panel->repaint();
    }
}

void VORN_SG_EDITOR_COMMON::set_bezier(fast_Bezier* table)
{
    // A null table falls back to the editor's own, and every child gets the same pointer.
    Bezier = table != nullptr ? table : &Own_Bezier;
    if (Curve_Editor != nullptr)
        Curve_Editor->set_bezier(Bezier);
    if (Side_Panel != nullptr)
        Side_Panel->Bezier = Bezier;
    if (Library_Panel != nullptr)
        Library_Panel->Bezier = Bezier;
}

ShapeEditorLayout VORN_SG_EDITOR_COMMON::layout() const
{
    return ShapeEditorLayout::compute(getWidth(), getHeight(), Split_Fraction, Library_Shown);
}

void VORN_SG_EDITOR_COMMON::resized()
{
    const ShapeEditorLayout l = layout();
    // An invalid layout leaves the bounds and visibility as they were.
    if (! l.valid)
        return;
    if (Curve_Editor != nullptr)
    {
        Curve_Editor->setBounds(l.curve);
        // When the library is shown, the curve editor and panel are hidden; otherwise the library
        // is hidden and disabled, so it takes no input.
        Curve_Editor->setVisible(! l.library_shown);
    }
    if (Side_Panel != nullptr)
    {
        Side_Panel->setBounds(l.panel);
        Side_Panel->setVisible(! l.library_shown);
    }
    if (Library_Panel != nullptr)
    {
        Library_Panel->setBounds(l.library);
        Library_Panel->setVisible(l.library_shown);
        Library_Panel->setEnabled(l.library_shown);
    }
}

void VORN_SG_EDITOR_COMMON::paint(juce::Graphics& g)
{
    const ShapeEditorLayout l = layout();
    if (! l.valid)
        return;
    g.setColour(juce::Colours::black);
    g.fillRect(getLocalBounds().toFloat());
    g.setColour(juce::Colours::darkgrey);
    // The layout's divider lines are drawn over the black ground.
    for (const juce::Rectangle<float>& line : l.lines)
        g.fillRect(line);
}

// The keys name the bound shape generator, or any with any_keys.
void VORN_SG_EDITOR_COMMON::post(int command, int first_int, int second_int, void* data, bool any_keys)
{
    int keys[4] = { -1, -1, -1, -1 };
    // The keys come from the bound generator's block; with none bound they come from set_SG's ids,
    // and with any_keys all four stay -1.
    if (! any_keys && SG_Current != nullptr)
    {
        const SG_PARAM_BLOCK& b = *SG_Current->block;
        keys[0] = b.ID_RK;
        keys[1] = b.ID_LV;
        keys[2] = b.ID_FX;
        keys[3] = b.ID_SG;
    }
    else if (! any_keys)
        std::copy(SG_ID, SG_ID + 4, keys);
    // The three floats and the third int are always 0.
    ___POST(command, false, keys[0], keys[1], keys[2], keys[3], 0.0f, 0.0f, 0.0f, first_int, second_int, 0, data,
            nullptr);
}

void VORN_SG_EDITOR_COMMON::post_to_parent(int message)
{
    if (juce::Component* parent = getParentComponent())
        parent->postCommandMessage(message);
}

juce::String VORN_SG_EDITOR_COMMON::save_folder(int mode)
{
    // A mode without a folder of its own saves with the LFO shapes.
    juce::String folder;
    // If the mode has no folder, the LFO shapes folder is used.
    if (! _get_path_ZOLT_SHAPES_of_Mode(mode, folder))
        _get_path_ZOLT_SHAPES_LFO(folder);
    return folder;
}
