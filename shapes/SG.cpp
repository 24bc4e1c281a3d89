/*
 * Holds the shape generator's lifecycle, its morph stack and its cached morph mix. Construction
 * resets the parameter block to defaults and one default shape; the copying constructor then
 * replaces block and shapes with deep copies of another generator's. Update_Morph prepares each
 * neighbouring pair of shapes at a common segment count, resegmenting the shorter one through
 * match_points and Create_Morph_Extra_Point. build_Morph_Mix blends one prepared pair segment by
 * segment, and build_Current_Morph_Mix picks the pair and fraction from the Morph input's follow
 * value. Update_SG_LFO_SHAPE_MORPHED caches that mix, so Update_Morph must run after shapes change
 * for the cache to see them.
 */
#include "shapes/SG.h"

#include "shapes/ShapeMath.h"
#include "shapes/VORN_SHAPE_SEGMENT.h"

#include <algorithm>
#include <cmath>

namespace
{

// Mode 1 eases the fraction twice and mixes the two easings.
constexpr float kEaseOnce = 0.55f;
// The two weights sum to 1, so the mix still maps 0 to 0, 0.5 to 0.5 and 1 to 1.
constexpr float kEaseTwice = 0.45f;

struct Point
{
    float x;
    float y;
};

// Point k of a shape: the start of segment k, or the end of the last one for k = n.
Point point_of(const VORN_SHAPE_Store& shape, size_t k)
{
    // k = n reads segments.back(), so the shape must not be empty; match_points is only reached
    // with both shapes non-empty.
    if (k < shape.segments.size())
        return {shape.segments[k].x1, shape.segments[k].y1};
    return {shape.segments.back().x2, shape.segments.back().y2};
}

float ease(float t)
{
    const float once = _clamp_01((std::sin(kPi * t - kPi / 2.0f) + 1.0f) / 2.0f);
    const float twice = _clamp_01((std::sin(kPi * once - kPi / 2.0f) + 1.0f) / 2.0f);
    return kEaseOnce * once + kEaseTwice * twice;
}

// For each point of the longer shape, the point of the shorter shape it is
// matched to: shared points first, the others spread between them.
std::vector<int> match_points(const VORN_SHAPE_Store& shorter, const VORN_SHAPE_Store& longer)
{
    const size_t n_short = shorter.segments.size();
    const size_t n_long = longer.segments.size();
    // One entry per point of longer, n_long + 1 in all; -1 marks a point not matched yet.
    std::vector<int> map(n_long + 1, -1);
    for (size_t v = 0; v <= n_long; ++v)
    {
        const Point p = point_of(longer, v);
        // Only exact coordinate equality counts, and the first equal point of shorter wins.
        for (size_t k = 0; k <= n_short && map[v] < 0; ++k)
        {
            const Point q = point_of(shorter, k);
            if (q.x == p.x && q.y == p.y)
                map[v] = static_cast<int>(k);
        }
    }
    // Forcing both ends before the gap fill guarantees every unmatched run is closed on the right,
    // so the scan for m always stops.
    map[0] = 0;
    map[n_long] = static_cast<int>(n_short);

    for (size_t g = 1; g < n_long;)
    {
        if (map[g] >= 0)
        {
            ++g;
            continue;
        }
        size_t m = g;
        while (map[m] < 0)
            ++m;
        const float previous = static_cast<float>(map[g - 1]);
        const float missing = static_cast<float>(m - g);
        // The run's points are spread evenly between its matched neighbours. With map[g-1] = 2,
        // map[m] = 6 and two missing, step is 1.5 and the run gets floor(4.05) = 4 and floor(5.55)
        // = 5.
        const float step = std::max(0.0f, static_cast<float>(map[m] - map[g - 1] - 1) / missing);
        for (size_t k = 1; k <= m - g; ++k)
            map[g + k - 1] = static_cast<int>(std::floor(previous + static_cast<float>(k) * step + 0.55f));
        g = m;
    }

    // Even out rises of two or more. Each round removes one such rise and
    // creates none, so n_long rounds always suffice.
    for (size_t round = 0; round < n_long; ++round)
    {
        size_t j = n_long;
        for (size_t v = 0; v < n_long && j == n_long; ++v)
            if (map[v + 1] - map[v] >= 2)
                j = v;
        if (j == n_long)
            break;
        // The window starts at the points around rise j and widens until its average rise is at
        // most 1; because longer has more segments than shorter, the whole range (n_short over
        // n_long) always qualifies.
        size_t left = j > 0 ? j - 1 : 0;
        size_t right = std::min(n_long, j + 2);
        const auto rise = [&] {
            return static_cast<float>(map[right] - map[left]) / static_cast<float>(right - left);
        };
        while (rise() > 1.0f && (left > 0 || right < n_long))
        {
            left = left > 0 ? left - 1 : 0;
            right = std::min(n_long, right + 1);
        }
        // Inside the window the map then climbs by exactly one per point from map[left].
        for (size_t k = left + 1; k <= right; ++k)
            map[k] = map[left] + static_cast<int>(k - left);
    }
    // Sorting keeps the map non-decreasing, which Create_Morph_Extra_Point relies on when it walks
    // consecutive entries.
    std::sort(map.begin(), map.end());
    return map;
}

}   // namespace

SG::SG() : block(std::make_unique<SG_PARAM_BLOCK>())
{
    init_SG();
}

SG::SG(const SG* source) : SG()
{
    // A null source leaves the freshly default-constructed generator.
    if (source == nullptr)
        return;
    *block = *source->block;
    to_delete = source->to_delete;
    shapes.clear();
    for (size_t i = 0; i < source->shapes.size(); ++i)
        shapes.push_back(std::make_unique<VORN_SHAPE_Store>(source->shape_at(i)));
    Update_Morph();
    // Children are not copied; the new generator starts without links.
    delete_childs();
    // The cache is rebuilt from the copied stack, so it can never show the
    // default shape that init_SG built.
    morphed_position = -1.0f;
    morphed_count = -1;
    bool rebuilt = false;
    Update_SG_LFO_SHAPE_MORPHED(rebuilt);
}

void SG::init_SG()
{
    clear_SG_LFO_SHAPE();
    clear_SG_LFO_MORPH_START();
    clear_SG_LFO_MORPH_END();
    delete_childs();
    morphed.reset();
    to_delete = false;
    shapes.push_back(VORN_SHAPE_Store::create_default());

    SG_PARAM_BLOCK& b = *block;
    // Value-initialising first zeroes every field not set below.
    b = SG_PARAM_BLOCK{};
    b.SG_MODE = 1;
    // -1 marks an unused entry in these lists and in every connection field below;
    // has_connected_SGC reads SGC_P the same way.
    std::fill(std::begin(b.SG_VPG), std::end(b.SG_VPG), -1);
    b.host_param_index = -1;
    b.CONNECTED_TO_PARENT_SG = -1;
    b.CONNECTED_TO_PARENT_LV = -1;
    b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG = -1;
    b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV = -1;
    b.CONNECTED_TO_CHILD_FX_LABEL_LV = -1;
    b.CONNECTED_TO_CHILD_FX_LABEL_FX = -1;
    b.CONNECTED_TO_CHILD_FX_LABEL_SG = -1;
    b.rec_step = 64;
    b.SG_GUI_W = 0.1f;
    b.SG_GUI_H = 1.0f;
    b.SG_MASTER_GUI_X = -1.0f;
    b.SG_MASTER_GUI_W = 0.1f;
    b.SG_MASTER_GUI_H = 1.0f;
    b.SG_MASTER_FINAL_LABEL_X = 0.5f;
    b.SG_MASTER_FINAL_LABEL_Y = 0.5f;
    b.SG_MASTER_FINAL_LABEL_HSIZE = 0.25f;
    b.SG_MASTER_FINAL_UNIT_X = 0.5f;
    b.SG_MASTER_FINAL_UNIT_Y = 0.5f;
    b.SG_MASTER_FINAL_UNIT_HSIZE = 0.25f;
    b.sample_rate = 44100.0;
    b.block_size = 64;
    b.SG_SYNC_BAR_IN_SECOND = 4.0;
    b.phase_rate = 1.0 / 44100.0;
    b.SG_STICK_SECOND_LFO_TO_HOST = true;
    b.SG_GRID_XY_LINK = 1;
    b.SG_GRID_X = 16;
    b.SG_GRID_Y = 16;
    b.SG_GUI_SHOWS_AS_FORCED = -1;
    std::copy(std::begin(kSGInputDefaults), std::end(kSGInputDefaults), std::begin(b.SGC_GUI_CURRENT_IN));
    std::copy(std::begin(kSGInputDefaults), std::end(kSGInputDefaults), std::begin(b.SGC_GUI_CURRENT_OUT));
    std::copy(std::begin(kSGInputDefaults), std::end(kSGInputDefaults), std::begin(b.SGC_GUI_FOLLOW_OUT));
    std::fill(std::begin(b.SGC_P), std::end(b.SGC_P), -1);
    b.SG_SHAPE_MORPH_MODE = 1;

    // morphed was reset above, so the update below always builds the mix of the one default shape.
    morphed_position = -1.0f;
    morphed_count = -1;
    bool rebuilt = false;
    Update_SG_LFO_SHAPE_MORPHED(rebuilt);
}

void SG::clear_SG_LFO_SHAPE()
{
    shapes.clear();
}

void SG::clear_SG_LFO_MORPH_START()
{
    morph_start.clear();
}

void SG::clear_SG_LFO_MORPH_END()
{
    morph_end.clear();
}

void SG::delete_childs()
{
    children.clear();
    bottom_children.clear();
    bottom_children_no_inputs.clear();
}

void SG::add_child(int lv, int fx, int sg, int slot, float gui_x, bool shown)
{
    // The argument order differs from SG_CHILD's field order: gui_x and shown come before slot in
    // the record.
    children.push_back({lv, fx, sg, gui_x, shown, slot});
}

bool SG::has_connected_SGC() const
{
    return std::any_of(std::begin(block->SGC_P), std::end(block->SGC_P), [](int32_t p) { return p != -1; });
}

void SG::set_position_from_other_SG(const SG* other, int placement, float proportion)
{
    const SG_PARAM_BLOCK& o = *other->block;
    block->SG_GUI_X = o.SG_GUI_X;
    block->SG_GUI_Y = o.SG_GUI_Y;
    block->SG_GUI_W = o.SG_GUI_W;
    block->SG_GUI_H = o.SG_GUI_H;
    // Placements outside 0..10 keep the copied rectangle as it is.
    if (placement < 0 || placement > 10)
        return;

    const auto clamp = [](float v) { return v < 0.0f ? 0.0f : std::min(v, 1.0f); };
    // A square element: its width is its height over the level's proportion.
    const float w = o.SG_GUI_H / proportion;
    block->SG_GUI_W = w;
    if (placement <= 2)
    {
        float x = o.SG_GUI_X;
        // Moves one width left per step, clamped at 0 each time. With x = 0.5, w = 0.1 and
        // placement 1, x becomes 0.4 then 0.3.
        for (int step = 0; step <= placement; ++step)
            x = clamp(x - w);
        block->SG_GUI_X = x;
    }
    else
    {
        // Placement 3 sits at other's right edge, and each further placement one square width
        // beyond it.
        block->SG_GUI_X = o.SG_GUI_X + o.SG_GUI_W + static_cast<float>(placement - 3) * w;
    }
}

std::unique_ptr<VORN_SHAPE_Store> SG::get_Current_Follow_Curve(const ShapeList* list)
{
    // An empty list or a null first entry both give the default shape.
    if (list == nullptr || list->empty() || !list->front())
        return VORN_SHAPE_Store::create_default();
    return std::make_unique<VORN_SHAPE_Store>(*list->front());
}

const VORN_SHAPE_Store& SG::shape_at(size_t index) const
{
    // Readers never leave an empty place in the stack; a stray one reads as an empty shape.
    static const VORN_SHAPE_Store empty;
    return shapes[index] ? *shapes[index] : empty;
}

void SG::Update_Morph()
{
    morph_start.clear();
    morph_end.clear();
    // A stack of n shapes yields n - 1 pairs; zero or one shape leaves both lists empty.
    for (size_t i = 0; i + 1 < shapes.size(); ++i)
    {
        const VORN_SHAPE_Store& a = shape_at(i);
        const VORN_SHAPE_Store& b = shape_at(i + 1);
        // The shape with fewer segments is resegmented to match the other, so each pair has equal
        // segment counts for build_Morph_Mix.
        if (a.segments.size() < b.segments.size())
        {
            morph_start.push_back(Create_Morph_Extra_Point(a, b));
            morph_end.push_back(std::make_unique<VORN_SHAPE_Store>(b));
        }
        else if (b.segments.size() < a.segments.size())
        {
            morph_start.push_back(std::make_unique<VORN_SHAPE_Store>(a));
            morph_end.push_back(Create_Morph_Extra_Point(b, a));
        }
        else
        {
            morph_start.push_back(std::make_unique<VORN_SHAPE_Store>(a));
            morph_end.push_back(std::make_unique<VORN_SHAPE_Store>(b));
        }
    }
    // Forces the next Update_SG_LFO_SHAPE_MORPHED to rebuild even if position and count are
    // unchanged.
    morph_dirty = true;
}

std::unique_ptr<VORN_SHAPE_Store> SG::Create_Morph_Extra_Point(const VORN_SHAPE_Store& shorter,
                                                               const VORN_SHAPE_Store& longer)
{
    const size_t n_short = shorter.segments.size();
    const size_t n_long = longer.segments.size();
    if (n_long <= n_short)
        return std::make_unique<VORN_SHAPE_Store>(shorter);

    auto result = std::make_unique<VORN_SHAPE_Store>();
    // The result keeps shorter's ST and SP; only its segments are remade.
    result->ST = shorter.ST;
    result->SP = shorter.SP;
    if (n_short == 0)
    {
        // An empty shape reads 0.5 everywhere, and so do points at (0, 0.5).
        for (size_t v = 0; v < n_long; ++v)
            result->push_segment({0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f});
        return result;
    }

    const std::vector<int> map = match_points(shorter, longer);
    const auto index = [&](int m) { return static_cast<size_t>(std::clamp(m, 0, static_cast<int>(n_short))); };
    for (size_t v = 1; v <= n_long; ++v)
    {
        // Since map is sorted and ends at n_short, from equal to n_short implies to equals it too,
        // so a differing pair always has from below n_short and segments[from] exists.
        const size_t from = index(map[v - 1]);
        const size_t to = index(map[v]);
        const Point a = point_of(shorter, from);
        const Point b = point_of(shorter, to);
        // Where the map moves on, the new segment runs between the matched points with the
        // controls of shorter's segment at from; where it stays, a zero-length segment with
        // centred controls repeats the point.
        if (from != to)
            result->push_segment({a.x, a.y, shorter.segments[from].c, shorter.segments[from].d, b.x, b.y});
        else
            result->push_segment({a.x, a.y, 0.5f, 0.5f, b.x, b.y});
    }
    return result;
}

int SG::nearest_shape(float position, int count)
{
    // The negated test also sends NaN positions to shape 0.
    if (count <= 1 || ! (position > 0.0f))
        return 0;
    if (position >= 1.0f)
        return count - 1;
    const float n = static_cast<float>(count - 1);
    // This is position * n rounded half up. With count 3 (n = 2): position 0.25 gives floor(1.0) =
    // 1, position 0.2 gives floor(0.9) = 0.
    return std::clamp(static_cast<int>(std::floor((position + 0.5f / n) * n)), 0, count - 1);
}

int SG::current_shape() const
{
    // Reads the knob value SGC_GUI_CURRENT_IN, unlike the mix, which follows SGC_GUI_FOLLOW_OUT.
    return nearest_shape(block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH], static_cast<int>(shapes.size()));
}

std::unique_ptr<VORN_SHAPE_Store> SG::get_Current_Morph_Mix() const
{
    auto result = std::make_unique<VORN_SHAPE_Store>();
    build_Current_Morph_Mix(*result);
    return result;
}

// Assignments and a cleared segment list keep the target's storage, so a
// cache rebuilt for a moving Morph input allocates only when it grows.
void SG::build_Current_Morph_Mix(VORN_SHAPE_Store& target) const
{
    if (shapes.empty())
    {
        target.set_default();
        return;
    }
    if (shapes.size() == 1)
    {
        target = shape_at(0);
        return;
    }

    const int intervals = static_cast<int>(shapes.size()) - 1;
    const float n = static_cast<float>(intervals);
    // A position outside 0..1 would select a pair beyond the stack.
    const float p = _clamp_01(block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH]);
    // With three shapes (n = 2) and p = 0.3, nearest is 1 at position 0.5; p lies below, so pair
    // (0, 1) blends at t = 0.6. At p = 0.7 pair (1, 2) blends at t = 0.4.
    const int nearest = nearest_shape(p, intervals + 1);
    const float nearest_position = static_cast<float>(nearest) / n;

    const int mode = block->SG_SHAPE_MORPH_MODE;
    // Mode 0 snaps to the nearest shape; every other mode blends at the true position.
    const float q = mode == 0 ? nearest_position : p;
    if (q == nearest_position)
        target = shape_at(static_cast<size_t>(nearest));
    else if (q > nearest_position)
        build_Morph_Mix(nearest, nearest + 1, q * n - static_cast<float>(nearest), mode, target);
    else
        build_Morph_Mix(nearest - 1, nearest, q * n - static_cast<float>(nearest - 1), mode, target);
}

std::unique_ptr<VORN_SHAPE_Store> SG::get_Morph_Mix(int lower, int upper, float t, int mode) const
{
    auto result = std::make_unique<VORN_SHAPE_Store>();
    build_Morph_Mix(lower, upper, t, mode, *result);
    return result;
}

void SG::build_Morph_Mix(int lower, int upper, float t, int mode, VORN_SHAPE_Store& target) const
{
    const int pairs = static_cast<int>(std::min(morph_start.size(), morph_end.size()));
    // Pair lower is stored at morph_start[lower] and morph_end[upper - 1], so with upper = lower +
    // 1 both lookups use the same index.
    if (lower < 0 || lower >= pairs || upper - 1 < 0 || upper - 1 >= pairs
        || !morph_start[static_cast<size_t>(lower)] || !morph_end[static_cast<size_t>(upper - 1)])
    {
        // Pairs that were never prepared: the lower shape unblended.
        if (lower >= 0 && static_cast<size_t>(lower) < shapes.size())
        {
            target = shape_at(static_cast<size_t>(lower));
        }
        else
        {
            target.set_default();
        }
        return;
    }
    // Only mode 1 eases; the fraction also drives the ST and SP blend below.
    if (mode == 1)
        t = ease(t);

    const VORN_SHAPE_Store& start = *morph_start[static_cast<size_t>(lower)];
    const VORN_SHAPE_Store& end = *morph_end[static_cast<size_t>(upper - 1)];
    const auto mix = [t](float a, float b) { return (1.0f - t) * a + t * b; };
    // Prepared pairs have equal counts; the minimum only guards against a mismatch.
    const size_t count = std::min(start.segments.size(), end.segments.size());
    target.segments.clear();
    target.segments.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const VORN_SHAPE_SEGMENT_Store& a = start.segments[i];
        const VORN_SHAPE_SEGMENT_Store& b = end.segments[i];
        VORN_SHAPE_SEGMENT_Store s{mix(a.x1, b.x1), mix(a.y1, b.y1), 0.5f, 0.5f, mix(a.x2, b.x2), mix(a.y2, b.y2)};
        // Controls blend through their handle points, so a curve keeps its bend.
        const float hx = mix(a.x1 + a.c * (a.x2 - a.x1), b.x1 + b.c * (b.x2 - b.x1));
        const float hy = mix(a.y1 + a.d * (a.y2 - a.y1), b.y1 + b.d * (b.y2 - b.y1));
        VORN_SHAPE_SEGMENT::place_control(hx, hy, s.x1, s.y1, s.x2, s.y2, s.c, s.d);
        target.segments.push_back(s);
    }
    // The blend always comes out with LI false, whatever the two shapes had.
    target.LI = false;
    target.ST = mix(start.ST, end.ST);
    target.SP = mix(start.SP, end.SP);
}

VORN_SHAPE_Store* SG::Update_SG_LFO_SHAPE_MORPHED(bool& rebuilt)
{
    const float p = block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH];
    const auto count = static_cast<int32_t>(shapes.size());
    // The position is compared for exact equality, so any change of the follow value rebuilds.
    if (!morph_dirty && morphed && morphed_position == p && morphed_count == count)
        return morphed.get();
    if (!morphed)
        morphed = std::make_unique<VORN_SHAPE_Store>();
    build_Current_Morph_Mix(*morphed);
    // rebuilt is only ever set, never cleared, so callers must start it false.
    rebuilt = true;
    morph_dirty = false;
    morphed_position = p;
    morphed_count = count;
    return morphed.get();
}
