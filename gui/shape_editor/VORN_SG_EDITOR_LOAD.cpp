/*
 * Builds the shape editor's library panel and turns presses and drops on it into engine command
 * records. Load_All_Shapes fills three thumbnail lists in a fixed order: the factory shapes, then
 * the mode folder's XML files sorted by segment count, then morph sets grouped from those sorted
 * files, so the sets need the user list complete and sorted first. Each thumbnail carries numbered
 * command messages that handleCommandMessage splits into a range and an index. resized pages the
 * user and set grids through the shared Page fields. A 10 ms timer animates the drag glow and
 * arrow pulse and repaints the close animation.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_LOAD.h"

#include "gui/IndexCheck.h"
#include "gui/platform/InputState.h"
#include "gui/platform/UiClock.h"
#include "gui/shape_editor/FactoryShapes.h"
#include "gui/shape_editor/MorphSetNames.h"
#include "shapes/UserFolders.h"

#include <algorithm>
#include <cmath>

namespace
{
// With ticks about 10 ms apart, dt is about 0.01 s, so the glow rises about 0.04 per tick (full in
// a quarter second) and falls about 0.03 (empty in a third of a second).
constexpr int kLibraryTickMs = 10;
// Twelve thumbnails per row in every grid; resized also divides the factory count by it to get the
// factory row count.
constexpr int kLibraryColumns = 12;
constexpr float kGlowRisePerSecond = 4.0f;
constexpr float kGlowFallPerSecond = 3.0f;
// The pulse repeats every 2π/3 seconds, about 2.1 s.
constexpr float kPulseRadiansPerSecond = 3.0f;
// paint splits the panel height into this many bands and draws one arrow in each, so each band is
// h / 13 tall.
constexpr int kArrowCount = 13;

constexpr juce::uint32 kLibraryBackground = 0xff282828;
constexpr juce::uint32 kLabelBox = 0xffb5b5b5;

juce::Font font(const char* family, float height, const char* style)
{
    return juce::Font(family, height, juce::Font::plain).withTypefaceStyle(style);
}

}

// The identity is taken before anything else so the strip and later thumbnails carry it. The strip
// stays empty until update_SG_Current adds previews. Last_Tick_Ms starts at now, so the first
// timer dt is one tick and not the time since the clock's origin.
VORN_SG_EDITOR_LOAD::VORN_SG_EDITOR_LOAD(SG* sg, fast_Bezier* bezier)
    : Current_SG(sg), Bezier(bezier), Last_Tick_Ms(UiClock::now()), Drop_Strip(std::make_unique<PreviewRow>(bezier))
{
    take_identity(sg);
    Drop_Strip->shape_generator = sg;
    // The three sort orders are listed, but the selector is added hidden and nothing here reads
    // its choice.
    for (const char* order : { "Sort by Name", "Sort by Creation Time", "Sort by Point Number" })
        Sort_Selector.add_selection(order, {});
    addChildComponent(Sort_Selector);
    addChildComponent(Page_Left);
    addChildComponent(Page_Right);
    addAndMakeVisible(Close_Cross);
    Close_Cross.setSize(100, 100);
    addAndMakeVisible(Drop_Strip->array);
    setSize(400, 400);
    // The timer starts last, after every child the callback touches exists.
    startTimer(kLibraryTickMs);
}

VORN_SG_EDITOR_LOAD::~VORN_SG_EDITOR_LOAD()
{
    stopTimer();
    Delete_All_Shapes();
}

// ---------------------------------------------------------------- binding

void VORN_SG_EDITOR_LOAD::take_identity(const SG* sg)
{
    // A null generator leaves the previous identity and mode in place.
    if (sg == nullptr)
        return;
    const SG_PARAM_BLOCK& block = *sg->block;
    SG_ID[0] = block.ID_RK;
    SG_ID[1] = block.ID_LV;
    SG_ID[2] = block.ID_FX;
    SG_ID[3] = block.ID_SG;
    Mode = block.SG_MODE;
}

void VORN_SG_EDITOR_LOAD::update_SG_Current(SG* sg)
{
    Current_SG = sg;
    take_identity(sg);

    // Replacing the pointer destroys the old row and its array, which JUCE detaches from this
    // parent as it is deleted, before the new array is added.
    Drop_Strip = std::make_unique<PreviewRow>(Bezier);
    Drop_Strip->shape_generator = sg;
    addAndMakeVisible(Drop_Strip->array);
    Close_Cross.setVisible(true);
    // At most kSlots previews are made. A null generator gives an empty strip, and shapes past the
    // slot count get no preview.
    const int shapes = sg != nullptr ? (int) std::min(sg->shapes.size(), (size_t) PreviewRowReceiver::kSlots) : 0;
    for (int i = 0; i < shapes; ++i)
    {
        Drop_Strip->add_preview(i, SG_ID[0], SG_ID[1], SG_ID[2], SG_ID[3]);
        VORN_SHAPE_PREVIEW_CONTAINER& item = *Drop_Strip->preview(i);
        // Strip items pass true and library thumbnails pass false. Every strip cross starts
        // hidden.
        item.update_SG_Current(sg, true);
        item.close.setVisible(false);
    }

    // Existing library thumbnails are rebound in place rather than rebuilt.
    for (Thumbnails* list : { &Factory_Shapes, &User_Shapes, &Morph_Sets })
    {
        for (auto& thumbnail : *list)
        {
            thumbnail->update_SG_Current(sg, false);
            thumbnail->close.setVisible(false);
        }
    }
    // The new strip array has no bounds until resized runs.
    resized();
}

void VORN_SG_EDITOR_LOAD::refresh_previews()
{
    Drop_Strip->array.resized();
    Drop_Strip->array.repaint();
    for (int i = 0; i < PreviewRowReceiver::kSlots; ++i)
        if (auto* item = Drop_Strip->preview(i))
            item->repaint();
}

// ---------------------------------------------------------------- loading

void VORN_SG_EDITOR_LOAD::Load_All_Shapes()
{
    // Clearing first makes a reload replace the lists rather than append to them. Each count is
    // taken straight after its list fills. The sort must come before add_morph_sets because the
    // sets index into User_Shapes in sorted order.
    Delete_All_Shapes();
    add_factory_shapes();
    Factory_Count = (int) Factory_Shapes.size();
    add_user_files();
    User_Count = (int) User_Shapes.size();
    sort_user_files();
    add_morph_sets();
    Morph_Count = (int) Morph_Sets.size();
    Factory_Top = 0.015f;
    resized();
}

void VORN_SG_EDITOR_LOAD::Delete_All_Shapes()
{
    Factory_Shapes.clear();
    User_Shapes.clear();
    Morph_Sets.clear();
}

// The thumbnail uses the generator and identity bound at creation; update_SG_Current later rebinds
// thumbnails that already exist.
std::unique_ptr<VORN_SHAPE_PREVIEW_CONTAINER> VORN_SG_EDITOR_LOAD::new_thumbnail(int index) const
{
    return std::make_unique<VORN_SHAPE_PREVIEW_CONTAINER>(Current_SG, SG_ID[0], SG_ID[1], SG_ID[2], SG_ID[3], index,
                                                          Bezier);
}

// Example: factory thumbnail 3 gets 10003, 20003 and 30003, which handleCommandMessage maps back
// to ranges 1, 2 and 3 with index 3.
void VORN_SG_EDITOR_LOAD::make_library_item(VORN_SHAPE_PREVIEW_CONTAINER& thumbnail, int press, int drop,
                                            int double_click)
{
    thumbnail.clickable = true;
    thumbnail.setInterceptsMouseClicks(true, true);
    // Its cross appears only while Alt is held (the thumbnail's own timer).
    thumbnail.close.setVisible(false);
    thumbnail.click_number = press;
    thumbnail.drop_number = drop;
    thumbnail.double_click_number = double_click;
}

void VORN_SG_EDITOR_LOAD::add_factory_shapes()
{
    for (int i = 0; i < FactoryShapes::kCount; ++i)
    {
        auto thumbnail = new_thumbnail(i);
        make_library_item(*thumbnail, kFactoryPressed + i, kFactoryDropped + i, kFactoryDoubleClicked + i);
        thumbnail->Update_Shape_from_engine(FactoryShapes::build(i).get());
        addAndMakeVisible(*thumbnail);
        Factory_Shapes.push_back(std::move(thumbnail));
    }
}

// A file the shape reader cannot turn into a shape is skipped: a thumbnail
// without a shape would reach the sort and the morph sets as a hole.
void VORN_SG_EDITOR_LOAD::add_user_files()
{
    juce::String folder;
    // With no folder for the mode there are no user files and therefore no morph sets.
    if (! _get_path_ZOLT_SHAPES_of_Mode(Mode, folder))
        return;
    // The search does not recurse, takes files only, and matches *.xml.
    for (const auto& entry : juce::RangedDirectoryIterator(juce::File(folder), false, "*.xml", juce::File::findFiles))
    {
        const juce::File file = entry.getFile();
        if (! is_regular_file(file))
            continue;
        const auto shape = SG::Load_Current_Shape_from_Path(file.getFullPathName());
        if (shape == nullptr)
            continue;
        // The index and command numbers are provisional and follow folder order; sort_user_files
        // renumbers them.
        const int n = (int) User_Shapes.size();
        auto thumbnail = new_thumbnail(n);
        thumbnail->shape_name = file.getFileNameWithoutExtension();
        thumbnail->file_path = file.getFullPathName();
        make_library_item(*thumbnail, kSetPressed + n, kSetDropped + n, kSetDoubleClicked + n);
        thumbnail->Update_Shape_from_engine(shape.get());
        addAndMakeVisible(*thumbnail);
        User_Shapes.push_back(std::move(thumbnail));
    }
}

// Fewest segments first; equal counts keep the folder's order. The command
// numbers follow the positions.
void VORN_SG_EDITOR_LOAD::sort_user_files()
{
    // stable_sort keeps folder order among equal counts: files A (5 segments), B (3) and C (5)
    // become B, A, C.
    std::stable_sort(User_Shapes.begin(), User_Shapes.end(), [](const auto& a, const auto& b) {
        return a->shape->segments.size() < b->shape->segments.size();
    });
    // Renumbering makes command index n refer to User_Shapes[n] after sorting.
    for (size_t n = 0; n < User_Shapes.size(); ++n)
        make_library_item(*User_Shapes[n], kSetPressed + (int) n, kSetDropped + (int) n, kSetDoubleClicked + (int) n);
}

void VORN_SG_EDITOR_LOAD::add_morph_sets()
{
    // Names are collected in sorted order, so the member indices that MorphSetNames::group returns
    // point straight into User_Shapes.
    std::vector<juce::String> names;
    for (const auto& file : User_Shapes)
        names.push_back(file->shape_name);
    for (const std::vector<int>& members : MorphSetNames::group(names))
    {
        // Sets share the kSet* command numbers with the user files. resized hides every user file
        // thumbnail, so the visible sets are the ones that post these numbers.
        const int k = (int) Morph_Sets.size();
        const VORN_SHAPE_PREVIEW_CONTAINER& first = *User_Shapes[(size_t) members.front()];
        auto set = new_thumbnail(k);
        make_library_item(*set, kSetPressed + k, kSetDropped + k, kSetDoubleClicked + k);
        // The set takes its path and name from its first member.
        set->file_path = first.file_path;
        set->shape_name = first.shape_name;
        for (int m : members)
            set->add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>(*User_Shapes[(size_t) m]->shape));
        // The pixel form is refreshed once, after every member is added.
        set->Update_Shape_to_pixel();
        addAndMakeVisible(*set);
        Morph_Sets.push_back(std::move(set));
    }
}

// ---------------------------------------------------------------- layout

void VORN_SG_EDITOR_LOAD::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // A panel with no area is skipped, so the fractions below are never taken of a zero size.
    if (w < 1 || h < 1)
        return;
    Factory_Top = 0.015f;
    if (Factory_Count == 0)
    {
        Morph_Top = 0.045f;
    }
    else
    {
        // Example: at w 1200 and h 800 with twelve factory shapes there is one row of
        // (1200/12)*207/300 = 69 px, so Morph_Top = 69/800 + 0.095 = 0.18125.
        const int rows = (Factory_Count - 1) / kLibraryColumns + 1;
        Morph_Top = (float) (rows * ((w / kLibraryColumns) * 207 / 300)) / (float) h + 0.045f + 0.05f;
    }

    // The cross is a square 0.0405·h wide, placed 0.045·h in from the right edge and 0.01·h down.
    const int cross = juce::roundToInt(0.0405 * h);
    Close_Cross.setBounds(w - juce::roundToInt(0.045 * h), juce::roundToInt(0.01 * h), cross, cross);

    // The strip width R comes from the panel height. At h 800: S = 656, S/10 = 65 by integer
    // division, R = 97.5, so at w 1200 Strip_Left = 1102.5/1200 = 0.91875, and the strip is
    // (int)(975/1.48) = 658 px tall.
    const int S = juce::roundToInt(0.82 * h);
    const float R = (float) (S / 10) * 1.5f;
    Strip_Left = ((float) w - R) / (float) w;
    Drop_Strip->array.setBounds(juce::roundToInt(Strip_Left * w), juce::roundToInt(0.09 * h), juce::roundToInt((1.0f - Strip_Left) * w),
                                (int) (R * 10 / 1.48f));

    // The page arrows are squares 0.03·h wide on the morph label's line.
    const int arrow = juce::roundToInt(0.03 * h);
    const int arrow_y = juce::roundToInt((Morph_Top + 0.005f) * h);
    Page_Left.setBounds(juce::roundToInt(0.0995 * w), arrow_y, arrow, arrow);
    Page_Right.setBounds(juce::roundToInt(0.11415 * w), arrow_y, arrow, arrow);

    // Factory thumbnails are laid out without paging. The user list and the set list are paged,
    // and both write the shared Page fields. The set list runs last, so its numbers decide the
    // arrows.
    resize_shapes(Factory_Shapes, Factory_Top, false);
    resize_shapes(User_Shapes, Morph_Top, true);
    resize_shapes(Morph_Sets, Morph_Top, true);
    // Every user file thumbnail is hidden again after layout, since those thumbnails only feed the
    // morph sets.
    for (auto& file : User_Shapes)
        file->setVisible(false);

    // An arrow shows only when there is more than one page and a page lies in its direction.
    const bool paged = Page_Max > 0;
    Page_Left.setVisible(paged && Page > 0);
    Page_Right.setVisible(paged && Page < Page_Max);
}

// Lays out one list as a grid starting at top. Rows are 207/300 of a cell tall and thumbnails 2/3,
// which leaves a small gap between rows.
void VORN_SG_EDITOR_LOAD::resize_shapes(Thumbnails& list, float top, bool paged)
{
    if (list.empty())
        return;
    const int w = getWidth();
    const int h = getHeight();
    // The grid width leaves out the strip and a tenth of the panel. Example at 1200×800 with
    // Strip_Left 0.91875: cell 982/12 = 81, row 55, thumbnail 54.
    const int cell_w = (int) ((float) w * (Strip_Left - 0.1f)) / kLibraryColumns;
    const int row_h = cell_w * 207 / 300;
    const int thumb_h = (2 * cell_w) / 3;
    // Continuing the example with top 0.18125: y0 = 185, and position k fits while 185 + (k/12)·55
    // + 54 < 800, which holds for rows 0 to 10.
    const int y0 = (int) ((float) h * (top + 0.03f + 0.02f));
    auto y_of = [&](int k) { return y0 + (k / kLibraryColumns) * row_h; };
    auto fits = [&](int k) { return y_of(k) + thumb_h < h; };

    int first = 0;
    if (paged)
    {
        const int size = (int) list.size();
        int last_fitting = -1;
        for (int k = 0; k < size; ++k)
            if (fits(k))
                last_fitting = k;
        // fits fails only once rows pass the bottom, so this counts the leading positions that
        // fit, with a minimum of one. The example gives 11 rows, or 132 per page.
        Per_Page = last_fitting + 1 > 0 ? last_fitting + 1 : 1;
        if (Per_Page < size)
        {
            // Example: 150 sets at 132 per page give Page_Max = 149/132 = 1. A Page beyond that,
            // left over from a larger list, falls back to 0.
            Page_Max = (size - 1) / Per_Page;
            if (Page > Page_Max)
                Page = 0;
        }
        else
        {
            Page = Page_Max = 0;
        }
        // Thumbnails before the page are hidden here; those after it are hidden below because they
        // fail fits.
        first = Page * Per_Page;
        for (int i = 0; i < first && i < size; ++i)
            list[(size_t) i]->setVisible(false);
    }

    for (size_t i = (size_t) first; i < list.size(); ++i)
    {
        // k is the position within the page, so the page's first thumbnail lands in the top-left
        // cell.
        const int k = (int) i - first;
        VORN_SHAPE_PREVIEW_CONTAINER& thumbnail = *list[i];
        if (fits(k))
        {
            thumbnail.setBounds(cell_w * (k % kLibraryColumns), y_of(k), cell_w, thumb_h);
            thumbnail.setVisible(true);
        }
        else
        {
            // Hidden thumbnails still get the cell size, placed at the origin.
            thumbnail.setBounds(0, 0, cell_w, thumb_h);
            thumbnail.setVisible(false);
        }
    }
}

// ---------------------------------------------------------------- painting

void VORN_SG_EDITOR_LOAD::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w < 1 || h < 1)
        return;
    // While a close countdown runs, every paint is a black frame instead of the panel.
    if (Close_Countdown >= 0)
    {
        paint_close_frame(g);
        return;
    }
    g.fillAll(juce::Colour(kLibraryBackground));

    // The outline alpha runs from 0.25 at rest to 1 at full drag glow.
    const juce::Colour strip_colour = juce::Colours::grey.withAlpha(0.25f + 0.75f * Drag_Glow);
    const auto strip = Drop_Strip->array.getBounds().toFloat();
    const float gap = 0.12f * strip.getWidth();
    g.setColour(strip_colour);
    g.drawRoundedRectangle(strip.getX() - gap, strip.getY() - gap, std::max(strip.getWidth() + 2 * gap, 0.0f),
                           std::max(strip.getHeight() + 2 * gap, 0.0f), gap, gap / 2);

    // amp is zero without drag glow, so the arrows and the hint move only around a drag. At full
    // glow amp swings between 0 and 0.15 of the strip width.
    const float amp = 0.15f * strip.getWidth() * Pulse * Drag_Glow;
    const float band = (float) h / kArrowCount;
    for (int k = 0; k < kArrowCount; ++k)
    {
        // Each arrow sits in the middle of its band and points right, towards the strip.
        const float y = ((float) k + 0.5f) * band;
        const juce::Line<float> arrow((float) w - 1.78f * strip.getWidth() - amp, y,
                                      (float) w - 1.3f * strip.getWidth() - amp, y);
        g.drawArrow(arrow, 0.2f * band, 0.5f * band, 0.24f * strip.getWidth());
    }

    const int title_h = juce::roundToInt(0.05 * h);
    g.setColour(juce::Colours::lightgrey);
    g.setFont(font("Arial", 0.67f * (float) title_h, "Bold Italic"));
    g.drawText("Drag or double-click to load", 0, 0, w, title_h, juce::Justification::centred, true);

    const int hint_h = juce::roundToInt(0.2 * h);
    g.setColour(strip_colour);
    g.setFont(font("Arial", 0.67f * (float) hint_h, "Bold Italic"));
    // The hint slides left 1.7 times as far as the arrows and sits at 0.7 of Morph_Top.
    g.drawText("Drag here", (int) ((float) juce::roundToInt(0.5 * w) - 1.7f * amp), juce::roundToInt(0.7f * Morph_Top * h), juce::roundToInt(0.5 * w),
               hint_h, juce::Justification::centredTop, true);

    // Labels appear only for lists that loaded something. The morph label follows the user file
    // count, because the sets come from those files.
    if (Factory_Count > 0)
        paint_label(g, Factory_Top, "Shapes");
    if (User_Count > 0)
        paint_label(g, Morph_Top, "Morphs");
}

void VORN_SG_EDITOR_LOAD::paint_label(juce::Graphics& g, float top, const juce::String& text)
{
    const int w = getWidth();
    const int h = getHeight();
    // The label box is 0.03·h tall, placed at top + 0.005, with text at 0.9 of the box height.
    const int J = juce::roundToInt(0.03 * h);
    const int y = juce::roundToInt((top + 0.005f) * h);
    g.setColour(juce::Colour(kLabelBox));
    g.fillRoundedRectangle((float) juce::roundToInt(0.005 * w), (float) y, (float) juce::roundToInt(0.125 * w), (float) J, 0.125f * (float) J);
    g.setColour(juce::Colours::black);
    g.setFont(font("Tahoma", 0.9f * (float) J, "Regular"));
    g.drawText(text, juce::roundToInt(0.01 * w), y, juce::roundToInt(0.125 * w), J, juce::Justification::centredLeft, true);
}

// The panel goes black for six frames before the window hides it.
void VORN_SG_EDITOR_LOAD::paint_close_frame(juce::Graphics& g)
{
    // Trace with kCloseFrames 5: the paints at 5, 4, 3, 2, 1 and 0 are black, and the one that
    // takes the count to −1 posts kClosed to the parent, six black frames in all.
    g.fillAll(juce::Colours::black);
    --Close_Countdown;
    // Children are hidden on every close frame, so none of them paints over the black.
    hide_everything();
    if (Close_Countdown < 0)
    {
        if (auto* window = getParentComponent())
            window->postCommandMessage(kClosed);
    }
    else
    {
        // Each frame asks for the next one; the timer also repaints while the countdown runs.
        repaint();
    }
}

void VORN_SG_EDITOR_LOAD::hide_everything()
{
    for (Thumbnails* list : { &Factory_Shapes, &User_Shapes, &Morph_Sets })
        for (auto& thumbnail : *list)
            thumbnail->setVisible(false);
    Close_Cross.setVisible(false);
    Drop_Strip->array.setVisible(false);
}

// ---------------------------------------------------------------- timer

void VORN_SG_EDITOR_LOAD::timerCallback()
{
    // The close animation keeps being driven even while the panel is disabled or hidden.
    if (Close_Countdown >= 0)
        repaint();
    const juce::uint32 now = UiClock::now();
    if (! isEnabled() || ! isVisible())
    {
        // Hidden time is dropped: the clock restarts, so the next visible tick does not see a
        // large dt and jump the glow.
        Last_Tick_Ms = now;
        return;
    }
    // Converts milliseconds to seconds. The unsigned subtraction keeps the difference right across
    // a wrap of the 32-bit clock.
    const float dt = (float) (now - Last_Tick_Ms) * 0.001f;
    Last_Tick_Ms = now;

    if (Dragging)
    {
        // The glow is clamped to 0..1. It repaints each tick while a drag lasts and while it fades
        // out afterwards.
        Drag_Glow = juce::jlimit(0.0f, 1.0f, Drag_Glow + kGlowRisePerSecond * dt);
        repaint();
    }
    else if (Drag_Glow > 0.0f)
    {
        Drag_Glow = juce::jlimit(0.0f, 1.0f, Drag_Glow - kGlowFallPerSecond * dt);
        repaint();
    }
    Pulse_Phase += kPulseRadiansPerSecond * dt;
    // Maps the sine into 0..1.
    Pulse = 0.5f * std::sin(Pulse_Phase) + 0.5f;

    const bool shift = InputState::modifiers().isShiftDown();
    // Thumbnails are updated only when Shift changes, not on every tick.
    if (shift != Shift_Shown)
        show_point_counts(shift);
}

void VORN_SG_EDITOR_LOAD::show_point_counts(bool shown)
{
    Shift_Shown = shown;
    // Morph sets are left out and keep their own point count setting.
    for (Thumbnails* list : { &Factory_Shapes, &User_Shapes })
    {
        for (auto& thumbnail : *list)
        {
            thumbnail->show_point_count = shown;
            thumbnail->repaint();
        }
    }
}

// ---------------------------------------------------------------- commands

void VORN_SG_EDITOR_LOAD::handleCommandMessage(int message)
{
    // Fixed messages from children are handled first; every other message is treated as a
    // thumbnail command number.
    switch (message)
    {
        case VORN_SG_EDITOR_CLOSE::kPressed:
            // Starts the six-frame black close animation that paint_close_frame runs.
            Close_Countdown = kCloseFrames;
            repaint();
            return;
        case kPageLeft:
            // A page change needs a relayout, which moves the thumbnails and updates which arrows
            // show.
            if (Page_Max > 0 && Page > 0)
            {
                --Page;
                resized();
                repaint();
            }
            return;
        case kPageRight:
            if (Page_Max > 0 && Page < Page_Max)
            {
                ++Page;
                resized();
                repaint();
            }
            return;
        case kStripItemClosed: remove_strip_item(); return;
        // Ends the drag; the timer then fades the glow out.
        case kThumbnailReleased: Dragging = false; return;
        case kStripReordered: reorder_strip(); return;
        case kStripPressed: select_strip_item(); return;
        default: break;
    }

    // Any other message below 10000 is ignored.
    if (message < kFactoryPressed)
        return;
    // Example: 50007 gives range 5 and index 7, a drop of morph set 7, which replaces all shapes.
    const int range = message / kRangeSize;
    const int index = message % kRangeSize;
    switch (range)
    {
        case kFactoryPressed / kRangeSize: start_drag(Factory_Shapes, index); break;
        case kFactoryDropped / kRangeSize: replace_shape(index); break;
        case kFactoryDoubleClicked / kRangeSize: append_shape(index); break;
        case kSetPressed / kRangeSize: start_drag(Morph_Sets, index); break;
        case kSetDropped / kRangeSize:
        // A dropped set and a double-clicked set do the same thing.
        case kSetDoubleClicked / kRangeSize: replace_all_shapes(index); break;
        default: break;
    }
}

void VORN_SG_EDITOR_LOAD::remove_strip_item()
{
    // A negative slot means the strip reported no removal, and nothing is posted.
    const int removed = Drop_Strip->take_removed_slot();
    if (removed >= 0)
        post(kRemoveShapeCommand, removed, nullptr);
}

void VORN_SG_EDITOR_LOAD::reorder_strip()
{
    int count = 0;
    // Nothing is posted when new_order returns null. Otherwise the count it fills goes out as the
    // integer, with the order as the record's data.
    if (char* order = Drop_Strip->new_order(count))
        post(kReorderShapesCommand, count, order);
}

void VORN_SG_EDITOR_LOAD::select_strip_item()
{
    const int target = Drop_Strip->pressed_slot();
    if (target >= 0)
        post(kSelectShapeCommand, target, nullptr);
}

void VORN_SG_EDITOR_LOAD::highlight(Thumbnails& list, int index)
{
    // Clears the given list and the factory list, so at most one item stays lit across both. The
    // index is not checked here, so callers check it first.
    for (Thumbnails* cleared : { &list, &Factory_Shapes })
    {
        for (auto& thumbnail : *cleared)
        {
            thumbnail->highlight_level = 0.0f;
            thumbnail->repaint();
        }
    }
    list[(size_t) index]->highlight_level = 1.0f;
    list[(size_t) index]->highlight_start = UiClock::now();
    list[(size_t) index]->repaint();
}

// The drag starts on the press, so a short flick already carries the shape.
void VORN_SG_EDITOR_LOAD::start_drag(Thumbnails& list, int index)
{
    if (! in_range(index, list.size()))
        return;
    highlight(list, index);
    // kDragDescription names the payload for drop targets. The thumbnail is the source, there is
    // no drag image, and dragging to external windows is off.
    startDragging(kDragDescription, list[(size_t) index].get(), juce::ScaledImage(), false, nullptr, nullptr);
    // The glow and the pulse restart from zero so the arrows ease in.
    Drag_Glow = 0.0f;
    Pulse_Phase = 0.0f;
    Pulse = 0.0f;
    Dragging = true;
}

void VORN_SG_EDITOR_LOAD::replace_shape(int index)
{
    if (! in_range(index, Factory_Shapes.size()))
        return;
    highlight(Factory_Shapes, index);
    // The target is the shape nearest the morph position. The factory shape goes out with the
    // record as a new heap store.
    post(kReplaceShapeWholeEditorCommand, shape_to_replace(), new VORN_SHAPE_Store(*Factory_Shapes[(size_t) index]->shape));
}

void VORN_SG_EDITOR_LOAD::append_shape(int index)
{
    // Nothing is posted without a generator, when the generator already holds SG::kMaxShapes, or
    // when the index is bad.
    if (Current_SG == nullptr || Current_SG->shapes.size() >= SG::kMaxShapes || ! in_range(index, Factory_Shapes.size()))
        return;
    post(kAppendShapeCommand, 0, new VORN_SHAPE_Store(*Factory_Shapes[(size_t) index]->shape));
}

void VORN_SG_EDITOR_LOAD::replace_all_shapes(int index)
{
    // A set without its own generator posts nothing.
    if (! in_range(index, Morph_Sets.size()) || Morph_Sets[(size_t) index]->own_sg == nullptr)
        return;
    highlight(Morph_Sets, index);
    // A new SG built from the set's own generator goes out with the record.
    post(kReplaceAllShapesCommand, 0, new SG(Morph_Sets[(size_t) index]->own_sg.get()));
}

// The shape nearest to the generator's morph position.
int VORN_SG_EDITOR_LOAD::shape_to_replace() const
{
    // Uses slot 0 when no generator is bound.
    if (Current_SG == nullptr)
        return 0;
    return Current_SG->current_shape();
}

void VORN_SG_EDITOR_LOAD::post(int command, int first_int, void* data)
{
    // Every library record carries the bound identity and one integer; the three floats and the
    // other integers are zero.
    ___POST(command, false, SG_ID[0], SG_ID[1], SG_ID[2], SG_ID[3], 0.0f, 0.0f, 0.0f, first_int, 0, 0, data, nullptr);
}
