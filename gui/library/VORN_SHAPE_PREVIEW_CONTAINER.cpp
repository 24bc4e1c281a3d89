/*
 * Draws one stored shape as filled pixel columns under a curve, and turns hover, clicks and
 * command messages into messages posted to the parent or the parent's parent. A shape arrives
 * through update_SG_Current or Update_Shape_from_engine and is copied into `shape`.
 * Update_Shape_to_pixel then refreshes `heights`, first replacing `shape` with a mix from `own_sg`
 * when that stack exists. resized sets the column count `n`, which the heights depend on. A 10 ms
 * timer fades the click flash, moves the hover scan through the own stack and, in clickable mode,
 * shows the close cross only while Alt is held.
 */
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER.h"

#include "gui/platform/InputState.h"
#include "gui/platform/UiClock.h"
#include "gui/shape_editor/LevelColor.h"
#include "gui/widgets/EditorFonts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kPreviewTickMs = 10;
// Marks a column that compute_heights has not filled yet, so segment ends placed first are not
// overwritten by the curve lookup.
constexpr float kUnset = -1.0f;
constexpr float kFlashFallPerUnit = 0.5f;   // 500 ms from full to none
constexpr float kScanPerUnit = 0.25f;       // one unit per second

constexpr juce::uint32 kLitEmptyBackground = 0xff0d0d0d;
constexpr juce::uint32 kDarkBackground = 0xff222222;
constexpr juce::uint32 kDarkArea = 0xff757575;
constexpr juce::uint32 kDarkCurve = 0xbf808080;
constexpr juce::uint32 kHoveredFrame = 0xffffffff;
constexpr juce::uint32 kLitFrame = 0xffe7e7e7;
constexpr juce::uint32 kDarkFrame = 0xffd3d3d3;
constexpr juce::uint32 kPill = 0xffd3d3d3;
constexpr juce::uint32 kPillText = 0xff2f2f2f;
constexpr juce::uint32 kScanBadge = 0xa3ffff00;
constexpr juce::uint32 kQuietBadge = 0x40ffff00;
constexpr juce::uint32 kQuietBadgeText = 0x80000000;
constexpr juce::uint32 kFlashCurveTarget = 0x80000000;

// The colours and frame thickness for one paint call: the dark defaults, replaced field by field
// when the preview is lit.
struct Look
{
    juce::Colour background, area, curve, frame;
    float frame_thickness;
};

// A stored colour of zero means none was chosen, so the colour for `level` is used instead.
juce::Colour colour_or_level(uint32_t colour, int level)
{
    return colour != 0 ? juce::Colour(colour) : _get_Level_Color(level);
}
}

// `heights` must hold kMaxColumns floats, because every fill writes all of them, and `n` must be
// at least 1. The cursor only moves forward, so segments must come in ascending x order for each
// column to find its own segment.
void VORN_SHAPE_PREVIEW_CONTAINER::compute_heights(const VORN_SHAPE_Store& shape, int n, const fast_Bezier& bezier,
                                                   float* heights)
{
    const auto& segments = shape.segments;
    if (segments.empty())
    {
        std::fill(heights, heights + kMaxColumns, 0.0f);
        return;
    }
    std::fill(heights, heights + kMaxColumns, kUnset);
    // Segment ends first, so that they stay exact; a second end in the same
    // column (a vertical step) goes to the next column.
    for (const auto& s : segments)
    {
        // Example: with n = 100 and x1 = 0.255 this gives column 25; an end at x1 = 1.0 is clamped
        // to column 99.
        const int c = juce::jlimit(0, n - 1, (int) std::floor(s.x1 * (float) n));
        if (heights[c] == kUnset)
            heights[c] = s.y1;
        else
            heights[std::min(c + 1, n - 1)] = s.y1;
    }
    // The last column always takes the final end height, replacing any segment start placed there.
    heights[n - 1] = segments.back().y2;

    fast_Bezier::LookupState state;
    size_t cursor = 0;
    for (int i = 0; i < n; ++i)
    {
        // Column i samples x = i/n, so x = 1 is never looked up; the last column relies on the
        // value set above.
        const float x = (float) i / (float) n;
        // The cursor is advanced before pre-set columns are skipped, so it stays on the first
        // segment whose x2 lies beyond x.
        while (cursor < segments.size() && x >= segments[cursor].x2)
            ++cursor;
        if (heights[i] != kUnset)
            continue;
        if (cursor == segments.size())
        {
            // Past the end of a shape that stops short of the right edge.
            heights[i] = segments.back().y2;
            continue;
        }
        const auto& s = segments[cursor];
        // Clamping x into [x1, x2] covers a column that falls before the first segment starts. The
        // same lookup state is reused for every column in turn.
        heights[i] = bezier.get_Y_01_from_X_01_DATA(juce::jlimit(s.x1, s.x2, x), s.x1, s.x2, s.y1, s.y2, s.c, s.d,
                                                    s.x2 - s.x1, s.y2 - s.y1, state);
    }
}

void VORN_SHAPE_PREVIEW_CONTAINER::delete_shape_files(const juce::String& path)
{
    if (path.isEmpty())
        return;
    auto delete_file = [](const juce::String& file_path) {
        const juce::File file(file_path);
        if (file.existsAsFile())
            file.deleteFile();
    };
    if (! path.endsWith("_0.xml"))
    {
        delete_file(path);
        return;
    }
    // Example: "dir/lead_0.xml" becomes "dir/lead_", and the loop removes lead_0.xml through
    // lead_9.xml, skipping any that do not exist.
    const juce::String base = path.dropLastCharacters(5);   // keeps the "_"
    for (int digit = 0; digit <= 9; ++digit)
        delete_file(base + juce::String(digit) + ".xml");
}

// The rate field starts hidden; resized shows it only when rate_visible is set.
VORN_SHAPE_PREVIEW_CONTAINER::VORN_SHAPE_PREVIEW_CONTAINER(SG* sg_, int rk, int lv, int fx, int sg_id, int index_,
                                                           fast_Bezier* bezier_)
    : ID_RK(rk), ID_LV(lv), ID_FX(fx), ID_SG(sg_id), sg(sg_), bezier(bezier_),
      shape(std::make_unique<VORN_SHAPE_Store>()), index(index_)
{
    addAndMakeVisible(close);
    addChildComponent(rate);
    rate.set_CURRENT_SHAPE_SPEED(1.0f, false);
    mode_copy = sg != nullptr ? sg->block->SG_MODE : 0;
    flash_time = UiClock::now();
    // The preview itself takes no clicks, while its children (the close cross and rate field)
    // still do.
    setInterceptsMouseClicks(false, true);
    startTimer(kPreviewTickMs);
    setSize(600, 400);
}

VORN_SHAPE_PREVIEW_CONTAINER::~VORN_SHAPE_PREVIEW_CONTAINER() { stopTimer(); }

// A null `sg` is stored but leaves the ids, mode and shape as they were. A mode change only
// triggers a repaint.
void VORN_SHAPE_PREVIEW_CONTAINER::update_SG_Current(SG* sg_, bool show_shape)
{
    sg = sg_;
    if (sg == nullptr)
        return;
    const SG_PARAM_BLOCK& block = *sg->block;
    ID_RK = block.ID_RK;
    ID_LV = block.ID_LV;
    ID_FX = block.ID_FX;
    ID_SG = block.ID_SG;
    if (block.SG_MODE != mode_copy)
    {
        mode_copy = block.SG_MODE;
        repaint();
    }
    if (show_shape && index >= 0 && (size_t) index < sg->shapes.size())
    {
        const VORN_SHAPE_Store copy(*sg->shapes[(size_t) index]);
        Update_Shape_from_engine(&copy);
    }
}

// The new store is built before it replaces the old one, so `shape` always points at a complete
// store. resized() updates `n` first; the explicit refresh after it covers the case where `n` did
// not change.
void VORN_SHAPE_PREVIEW_CONTAINER::Update_Shape_from_engine(const VORN_SHAPE_Store* source)
{
    auto fresh = std::make_unique<VORN_SHAPE_Store>();
    fresh->copy_from_store(*source);
    shape = std::move(fresh);
    shown_speed = shape->SP;
    rate.set_CURRENT_SHAPE_SPEED(shape->SP, false);
    resized();
    Update_Shape_to_pixel();
}

// The first added shape creates the own stack. The morph data is rebuilt after every append.
void VORN_SHAPE_PREVIEW_CONTAINER::add_Container_LFO_SHAPE(std::unique_ptr<VORN_SHAPE_Store> added)
{
    if (own_sg == nullptr)
    {
        own_sg = std::make_unique<SG>();
        own_sg->clear_SG_LFO_SHAPE();
    }
    own_sg->shapes.push_back(std::move(added));
    own_sg->Update_Morph();
}

// Only called while own_sg exists. The scan position runs from 0 to 2 and folds back, so 1.3 acts
// as 0.7. Example with three shapes: step 0.5, p = 0.7 gives j = floor(0.95·2) = 1 and grid 0.5; p
// is above the grid, so a = 1 and t = 0.4, mixing shapes 1 and 2.
void VORN_SHAPE_PREVIEW_CONTAINER::scan_morph_stack()
{
    const auto& shapes = own_sg->shapes;
    const int k = (int) shapes.size();
    if (k == 0)
        return;
    if (k == 1)
    {
        *shape = *shapes[0];
        return;
    }
    float p = scan_position > 1.0f ? 2.0f - scan_position : scan_position;
    p = juce::jlimit(0.0f, 1.0f, p);
    const int m = k - 1;
    const float step = 1.0f / (float) m;
    const int j = p >= 1.0f ? m : p <= 0.0f ? 0 : juce::jlimit(0, m, (int) std::floor((p + step / 2) * (float) m));
    const float grid = j == m ? 1.0f : j == 0 ? 0.0f : (float) j * step;
    if (p == grid)
    {
        *shape = *shapes[(size_t) j];
        return;
    }
    // When p sits below the nearest grid point, the pair starts one shape lower. For example, p =
    // 0.3 mixes shapes 0 and 1 at t = 0.6.
    const int a = p > grid ? j : j - 1;
    const float t = (p - (float) a * step) / step;
    *shape = *own_sg->get_Morph_Mix(a, a + 1, t, own_sg->block->SG_SHAPE_MORPH_MODE);
}

void VORN_SHAPE_PREVIEW_CONTAINER::Update_Shape_to_pixel()
{
    // With an own stack, the scanned mix overwrites `shape` before the heights are computed.
    if (own_sg != nullptr)
        scan_morph_stack();
    compute_heights(*shape, n, *bezier, heights.data());
    if (clickable)
        shown_speed = shape->SP;
    repaint();
}

// A clickable preview is lit while hovered. Otherwise it is lit only when its index is the shape
// `sg` reports as current.
bool VORN_SHAPE_PREVIEW_CONTAINER::is_lit() const
{
    if (clickable)
        return hover;
    if (sg == nullptr || sg->shapes.empty())
        return false;
    return index == sg->current_shape();
}

void VORN_SHAPE_PREVIEW_CONTAINER::post_to(juce::Component* target, int message)
{
    if (target != nullptr)
        target->postCommandMessage(message);
}

// Posts to the grandparent, skipping the direct parent.
void VORN_SHAPE_PREVIEW_CONTAINER::post_to_panel(int message)
{
    if (auto* parent = getParentComponent())
        post_to(parent->getParentComponent(), message);
}

// Resetting flash_time also restarts the timer's delta clock from now.
void VORN_SHAPE_PREVIEW_CONTAINER::start_flash()
{
    flash_level = 1.0f;
    flash_time = UiClock::now();
}

void VORN_SHAPE_PREVIEW_CONTAINER::mouseEnter(const juce::MouseEvent&)
{
    if (! clickable)
        return;
    hover = true;
    if (own_sg != nullptr)
    {
        scan_position = 0.0f;
        scan_running = true;
    }
    repaint();
}

// Stopping the scan at 0 and refreshing shows the stack's first shape again, because p = 0 lands
// exactly on shape 0.
void VORN_SHAPE_PREVIEW_CONTAINER::mouseExit(const juce::MouseEvent&)
{
    if (! clickable)
        return;
    hover = false;
    if (own_sg != nullptr)
    {
        scan_position = 0.0f;
        scan_running = false;
        Update_Shape_to_pixel();
    }
    repaint();
}

void VORN_SHAPE_PREVIEW_CONTAINER::mouseDown(const juce::MouseEvent&)
{
    if (! clickable)
        return;
    post_to(getParentComponent(), click_number);
    start_flash();
    repaint();
}

void VORN_SHAPE_PREVIEW_CONTAINER::mouseUp(const juce::MouseEvent&)
{
    if (! clickable)
        return;
    post_to(getParentComponent(), kReleased);
    repaint();
}

void VORN_SHAPE_PREVIEW_CONTAINER::mouseDoubleClick(const juce::MouseEvent&)
{
    if (! clickable)
        return;
    post_to(getParentComponent(), double_click_number);
    start_flash();
    repaint();
}

// The close cross behaves differently by mode. A clickable preview deletes its files at once.
// Otherwise close_requested is left set for the panel to read after the message.
void VORN_SHAPE_PREVIEW_CONTAINER::handleCommandMessage(int message)
{
    if (message == VORN_SG_EDITOR_CLOSE::kPressed)
    {
        if (clickable)
        {
            delete_shape_files(file_path);
            post_to_panel(kFilesDeleted);
        }
        else
        {
            close_requested = true;
            post_to_panel(kCloseRequested);
        }
    }
    else if (message == VORN_SHAPE_PREVIEW_CONTAINER_RATE::kSpeedChanged)
    {
        // speed_changed is set and never cleared here, so the owner can check it later.
        shown_speed = rate.speed;
        post_to_panel(VORN_SHAPE_PREVIEW_CONTAINER_RATE::kSpeedChanged);
        speed_changed = true;
    }
    else if (message == kShowClose)
    {
        close.setVisible(true);
    }
    else if (message == kHideClose)
    {
        close.setVisible(false);
    }
}

void VORN_SHAPE_PREVIEW_CONTAINER::timerCallback()
{
    const juce::uint32 now = UiClock::now();
    // While hidden or disabled, only the clock moves, so there is no large time step when the
    // preview reappears.
    if (! isEnabled() || ! isVisible())
    {
        flash_time = now;
        return;
    }
    // dt is in milliseconds times 0.004, so a 10 ms tick gives 0.04.
    const float dt = (float) (now - flash_time) * 0.004f;
    flash_time = now;
    if (flash_level > 0.0f)
    {
        flash_level = std::max(0.0f, flash_level - kFlashFallPerUnit * dt);
        repaint();
    }
    if (scan_running)
    {
        scan_position += kScanPerUnit * dt;
        // A step past 5 (after a long stall) restarts the scan. Otherwise 2 is subtracted, keeping
        // the triangle's phase.
        if (scan_position > 5.0f)
            scan_position = 0.0f;
        else if (scan_position > 2.0f)
            scan_position -= 2.0f;
        Update_Shape_to_pixel();
    }
    if (clickable)
    {
        const bool alt = InputState::modifiers().isAltDown();
        if (alt && ! close.isVisible())
        {
            close.setVisible(true);
            close.Close_Hover = false;
            close.repaint();
        }
        else if (! alt && close.isVisible())
        {
            close.setVisible(false);
        }
    }
}

void VORN_SHAPE_PREVIEW_CONTAINER::resized()
{
    // Four pixels of margin on each side. Example: a 108-pixel-wide preview gets 100 columns and
    // recomputes its heights only when that count changes.
    const int count = column_count(getWidth());
    if (count != n)
    {
        n = count;
        Update_Shape_to_pixel();
    }
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (w <= 0 || h <= 0)
        return;
    auto r = [](float v) { return juce::roundToInt(v); };
    close.setBounds(r(0.73f * w), r(0.12f * h), r(0.16f * w), r(0.24f * h));
    rate.setBounds(r(0.1f * w), r(0.3416f * h), r(0.8f * w), r(0.33f * h));
    rate.setVisible(rate_visible);
}

void VORN_SHAPE_PREVIEW_CONTAINER::paint(juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (w <= 0 || h <= 0)
        return;
    const float f = flash_level;
    const juce::Rectangle<float> frame(4.0f, 2.5f, w - 8, h - 5);

    const bool lit = is_lit();
    Look look{ juce::Colour(kDarkBackground), juce::Colour(kDarkArea), juce::Colour(kDarkCurve),
               juce::Colour(kDarkFrame), 0.75f };
    if (lit)
    {
        const SG_PARAM_BLOCK& block = *sg->block;
        look.background = block.SG_COLOR_[1] != 0 ? juce::Colour(block.SG_COLOR_[1]) : juce::Colour(kLitEmptyBackground);
        look.area = colour_or_level(block.SG_COLOR_[3], block.SG_COLOR_DEFAULT);
        look.curve = colour_or_level(block.SG_COLOR_[4], block.SG_COLOR_DEFAULT);
        look.frame = juce::Colour(clickable && hover ? kHoveredFrame : kLitFrame);
        look.frame_thickness = 2.0f;
    }

    g.setColour(look.background);
    g.fillRoundedRectangle(frame, 2.0f);
    // The flash lays white over the background, fading as flash_level falls to 0.
    if (f > 0.0f)
    {
        g.setColour(juce::Colours::white.withAlpha(0.8f * f));
        g.fillRoundedRectangle(frame, 2.0f);
    }

    const juce::Colour area = f > 0.0f ? look.area.darker(0.5f * f) : look.area;
    // Rotates the columns by the shape's ST fraction of the width. The second modulo keeps
    // negative values in range: n = 100 and ST = -0.25 gives -25, then 75.
    const int offset = ((int) ((float) n * shape->ST) % n + n) % n;
    // A height of 1 maps to the top inset (2.5) and 0 to the bottom inset.
    auto top = [&](int column) { return (1.0f - heights[(size_t) ((column + offset) % n)]) * (h - 5) + 2.5f; };
    const float bottom = h - 2.5f;
    g.setGradientFill(juce::ColourGradient(area.withAlpha(0.1f + 0.9f * f), 0, 0, area.withAlpha(0.6f + 0.4f * f), 0, h,
                                           false));
    // Each column is a 1-pixel bar from the curve down to the bottom, starting at x = 4 to match
    // the frame inset.
    for (int i = 0; i < n; ++i)
    {
        const float y = top(i);
        if (y < bottom)
            g.fillRect(juce::Rectangle<float>((float) i + 4, y, 1, bottom - y));
    }

    g.setColour(f > 0.0f ? look.curve.interpolatedWith(juce::Colour(kFlashCurveTarget), f) : look.curve);
    // Joins each column's curve point to the previous one.
    for (int i = 1; i < n; ++i)
        g.drawLine((float) i + 3, top(i - 1), (float) i + 4, top(i), 1.5f);

    g.setColour(look.frame);
    g.drawRoundedRectangle(frame, 2.0f, look.frame_thickness);

    if (show_point_count)
        paint_point_count(g);
    paint_speed_badge(g);
}

void VORN_SHAPE_PREVIEW_CONTAINER::paint_point_count(juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    auto r = [](float v) { return juce::roundToInt(v); };
    const juce::Rectangle<int> pill(r(0.1f * w), r(0.3f * h), r(0.8f * w), r(0.4f * h));
    g.setColour(juce::Colour(kPill));
    g.fillRoundedRectangle(pill.toFloat(), (float) pill.getHeight() / 2);
    g.setColour(juce::Colour(kPillText));
    g.setFont(tahoma(0.9f * (float) pill.getHeight()));
    // Shows the number of points, one more than the segment count.
    g.drawText(juce::String((int) shape->segments.size() + 1), pill, juce::Justification::centred, true);
    const float dot = 0.08f * h;
    g.fillEllipse(0.7f * w - dot / 2, 0.52f * h - dot / 2, dot, dot);
}

void VORN_SHAPE_PREVIEW_CONTAINER::paint_speed_badge(juce::Graphics& g)
{
    // No badge at speed 1 or below. Otherwise it appears only while a clickable preview scans, or
    // on a panel preview whose rate field is hidden.
    if (shown_speed <= 1.0f)
        return;
    juce::Colour fill, text_colour;
    juce::String text;
    if (clickable && scan_running)
    {
        fill = juce::Colour(kScanBadge);
        text_colour = juce::Colours::black;
        text = "x" + juce::String(shown_speed, 1);
    }
    else if (! clickable && ! rate_visible)
    {
        fill = juce::Colour(kQuietBadge);
        text_colour = juce::Colour(kQuietBadgeText);
        text = "x " + juce::String(shown_speed);
    }
    else
    {
        return;
    }
    const juce::Rectangle<int> field = rate.getBounds();
    // The badge is the rate field narrowed by 70% of its height on each side. Example: an 80×20
    // field gives a 52×20 badge starting 14 pixels in.
    const int narrowing = (70 * field.getHeight()) / 100;
    const juce::Rectangle<int> badge(field.getX() + narrowing, field.getY(),
                                     std::max(0, field.getWidth() - 2 * narrowing), field.getHeight());
    g.setColour(fill);
    g.fillRect(badge);
    g.setColour(text_colour);
    g.setFont(tahoma(0.93f * (float) badge.getHeight()));
    g.drawText(text, badge, juce::Justification::centred, true);
}
