// The shape-editor window's shape traffic: edited shapes to the engine, the
// clipboard file, the library's folders and the library's opening.
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"

#include "gui/platform/UiServices.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "gui/shape_editor/VORN_SG_EDITOR_LOAD.h"
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"
#include "shapes/SG.h"
#include "shapes/UserFolders.h"
#include "shapes/VORN_SHAPE_SEGMENT.h"

namespace
{
// Saves within one second share a time stamp: later ones count up.
constexpr int kMaxSameSecondSaves = 1000;

// Shape k as its shape document would give it back, without touching a file.
std::unique_ptr<VORN_SHAPE_Store> document_round_trip(const SG& sg, int k)
{
    juce::XmlElement document("OneShape");
    sg.fill_XML_LFO_SHAPE(&document, k, "Shape");
    return SG::load_XML_LFO_SHAPE(document.getFirstChildElement());
}

bool any_file_starts_with(const juce::String& prefix)
{
    const juce::File first(prefix + "0.xml");
    const juce::File folder = first.getParentDirectory();
    if (! folder.isDirectory())
        return false;
    return ! folder.findChildFiles(juce::File::findFiles, false, first.getFileName().dropLastCharacters(5) + "*")
                 .isEmpty();
}
}

void VORN_SG_EDITOR_COMMON::send_shape(int command)
{
    if (SG_Current == nullptr)
        return;
    Current_Shape_Index = SG_Current->current_shape();
    if (Curve_Editor != nullptr && Curve_Editor->working_shape() != nullptr)
        post(command, Current_Shape_Index, 0, new VORN_SHAPE_Store(*Curve_Editor->working_shape()));
}

void VORN_SG_EDITOR_COMMON::capture()
{
    if (SG_Current == nullptr || Curve_Editor == nullptr || Curve_Editor->capture_shape() == nullptr)
        return;
    post(kCaptureCommand, SG_Current->current_shape(), 0, new VORN_SHAPE_Store(*Curve_Editor->capture_shape()));
    postCommandMessage(kRangeFlash);
}

// Each shape goes through its document form, as a file would give it back,
// but in memory: the user's clipboard keeps what it held.
void VORN_SG_EDITOR_COMMON::chop_all_shapes()
{
    if (SG_Current == nullptr)
        return;
    const int n = (int) SG_Current->shapes.size();
    const int grid = SG_Current->block->SG_GRID_X;
    for (int l = 0; l < n; ++l)
        if (auto shape = document_round_trip(*SG_Current, l))
            post(kReplaceShapeWholeEditorCommand, l, grid, shape.release());
}

void VORN_SG_EDITOR_COMMON::clipboard_range(float& lo, float& hi) const
{
    float a = 0.0f, b = 1.0f;
    const CurveViewState& v = Curve_Editor->view();
    if (v.Select_Mode && ! (v.Select_X1 == 0.0f && v.Select_X2 == 0.0f))
    {
        a = v.Select_X1;
        b = v.Select_X2;
    }
    lo = std::min(a, b);
    hi = std::max(a, b);
}

// The range, stretched to 0..1, becomes the clipboard file's shape.
void VORN_SG_EDITOR_COMMON::copy_range()
{
    if (Curve_Editor == nullptr || Curve_Editor->working_shape() == nullptr || SG_Current == nullptr
        || Bezier == nullptr)
        return;
    float lo, hi;
    clipboard_range(lo, hi);
    if (lo == hi)
        return;
    CurveViewState& v = Curve_Editor->view();
    v.Clear_Flash = 1.0f;
    v.Cleared_X1 = lo;
    v.Cleared_X2 = hi;
    bool ok = false;
    VORN_SHAPE whole(*Curve_Editor->working_shape(), 0.0f, 1.0f, ok);
    if (! ok)
        return;
    if (lo > 0.0f)
        whole.Chop_Segment(lo, *Bezier);
    if (hi < 1.0f)
        whole.Chop_Segment(hi, *Bezier);
    bool range_ok = false;
    VORN_SHAPE range(whole, lo, hi, range_ok);
    if (! range_ok)
        return;
    SG clipboard(SG_Current);
    clipboard.clear_SG_LFO_SHAPE();
    clipboard.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(range));
    clipboard.Update_Morph();
    clipboard.delete_childs();
    juce::String path;
    _get_path_ZOLT_SHAPES_Clipboard(path);
    clipboard.Save_Shape_to_Path(path, 0);
}

// The clipboard's shape is squeezed into the range; the rest stays.
void VORN_SG_EDITOR_COMMON::paste_range()
{
    if (Curve_Editor == nullptr || Curve_Editor->working_shape() == nullptr || Bezier == nullptr)
        return;
    const auto stored = SG::Load_Current_Shape_from_Clipboard();
    if (stored == nullptr)
        return;
    float lo, hi;
    clipboard_range(lo, hi);
    if (lo == hi)
        return;
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    VORN_SHAPE& shape = *curve.working_shape();
    CurveViewState& v = curve.view();
    v.Clear_Flash = 1.0f;
    v.Cleared_X1 = lo;
    v.Cleared_X2 = hi;
    if (lo > 0.0f)
        shape.Chop_Segment(lo, *Bezier);
    if (hi < 1.0f)
        shape.Chop_Segment(hi, *Bezier);
    VORN_SHAPE pasted;
    stored->update_to_SHAPE(pasted);
    shape.insert_shape_STEP_no_repare(pasted, lo, hi, true);
    shape.Repare_in_case_lot_of_point_mess(true);
    curve.Segment_Light_Active = true;
    curve.Reselect();
    curve.Point_Light_Active = 1.0f;
    // The next tick sends the shape to the engine.
    curve.Post_Request = 2;
    curve.Generate_Move_All_Select_Grid(false);
}

void VORN_SG_EDITOR_COMMON::open_library()
{
    if (Library_Shown)
        return;
    Library_Shown = true;
    if (Library_Dirty && Library_Panel != nullptr)
    {
        Library_Panel->Load_All_Shapes();
        Library_Dirty = false;
    }
    if (Side_Panel != nullptr)
    {
        Side_Panel->Library_Shown = true;
        Side_Panel->update_visible_elements();
        Side_Panel->resized();
    }
    post(kFreshCopyCommand, 0, 0, nullptr);
    if (Side_Panel != nullptr)
        Side_Panel->setVisible(false);
    resized();
    repaint();
}

// post_resend: the library's own closing asks the engine for the edited
// generator again; closing by ESC does not.
void VORN_SG_EDITOR_COMMON::close_library(bool post_resend)
{
    if (Side_Panel != nullptr)
    {
        Side_Panel->Library_Shown = false;
        Side_Panel->update_visible_elements();
        Side_Panel->resized();
    }
    if (post_resend)
        post(kResendEditedCommand, 0, 0, nullptr, true);
    Library_Shown = false;
    resized();
    repaint();
}

void VORN_SG_EDITOR_COMMON::save_all_shapes()
{
    if (SG_Current == nullptr)
        return;
    const juce::String folder = save_folder(SG_Current->block->SG_MODE);
    if (! save_files(unused_prefix(folder, now())))
    {
        UiServices::current().show_message(juce::MessageBoxIconType::WarningIcon, "Shapes not saved",
                                           "The shapes could not be written to " + folder);
        return;
    }
    if (Curve_Editor != nullptr && Curve_Editor->working_shape() != nullptr)
    {
        for (auto& s : Curve_Editor->working_shape()->segments)
            s->start_glow = s->end_glow = 1.0f;
        Curve_Editor->Segment_Light_Active = true;
    }
    Library_Dirty = true;
}

// A save in the same second as an earlier one takes a name of its own, so
// that no file of the earlier set joins the new one.
juce::String VORN_SG_EDITOR_COMMON::unused_prefix(const juce::String& folder, juce::Time when)
{
    const juce::String stamp = "Curve " + when.toString(true, true, true, false);
    juce::String prefix = (folder + stamp + "_").replace(":", "_");
    for (int k = 2; k <= kMaxSameSecondSaves && any_file_starts_with(prefix); ++k)
        prefix = (folder + stamp + " (" + juce::String(k) + ")_").replace(":", "_");
    return prefix;
}

bool VORN_SG_EDITOR_COMMON::save_files(const juce::String& prefix)
{
    bool saved = true;
    for (int l = 0; l < (int) SG_Current->shapes.size(); ++l)
        saved = SG_Current->Save_Shape_to_Path(prefix + juce::String(l) + ".xml", l) && saved;
    return saved;
}
