/*
 * Repairs and reshapes the structure of shape generators.
 * Check_and_Correct_Missing_Connection_In_SG_PARENT drops shape generators that nothing hangs
 * under or reads from, sorts by level and number, and renumbers each level to 0..n-1. It then
 * rebuilds every generator's child records and its two lists of bottom leaves, and finally picks
 * each one's display kind and width. The other methods keep references consistent when levels
 * close or numbers change. Level shifts and renames walk the structure and the effect parameters
 * of every child slot, and a deletion also takes the generators its inputs lead to.
 */
#include "chain/ENGINE_FX_CHAIN.h"

#include "engine/Engine_FX.h"
#include "shapes/SG.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Display kinds that the repair assigns.
constexpr int kShowsAsShape = 5;
constexpr int kShowsAsProcInput = 4;
constexpr int kShownFlags = 11;
// A shape display wider than this (after the level's width factor) is
// narrowed, a narrower one widened.
constexpr float kWideRatio = 1.2f;
constexpr float kWidthStep = 1.7f;
constexpr float kShiftShare = 0.70000005f;
// Proc operations 10..13 (Input, InLvl, SubIn, SubLvl) read another input
// and are shown as a shape display.
constexpr int kProcSteps = 47;
constexpr int kFirstInputProc = 10;
constexpr int kLastInputProc = 13;

bool has_parent(const SG_PARAM_BLOCK& b) { return b.CONNECTED_TO_PARENT_SG != -1; }

// Rounds g times kProcSteps to the nearest step: g 0.25 gives floor(11.75 + 0.5) = 12, one of the
// input operations; NaN, 0 and below give 0, and 1 and above give 47.
int proc_operation(float g)
{
    if (std::isnan(g) || g <= 0.0f)
        return 0;
    if (g >= 1.0f)
        return kProcSteps;
    const float step = std::floor((g + 1.0f / (2.0f * kProcSteps)) * static_cast<float>(kProcSteps));
    return std::clamp(static_cast<int>(step), 0, kProcSteps);
}

void narrow(SG_PARAM_BLOCK& b)
{
    // narrow and widen undo each other exactly: narrow shifts X by the share of the new width,
    // widen by the share of the width it starts from.
    b.SG_GUI_W = b.SG_GUI_W / kWidthStep;
    b.SG_GUI_X = b.SG_GUI_X + b.SG_GUI_W * kShiftShare;
}

void widen(SG_PARAM_BLOCK& b)
{
    b.SG_GUI_X = b.SG_GUI_X - b.SG_GUI_W * kShiftShare;
    b.SG_GUI_W = b.SG_GUI_W * kWidthStep;
}

// Flags of what the leaves below a shape generator show, for its own display kind.
int kind_from_flags(const bool (&flags)[kShownFlags])
{
    // Only the first three flags decide, the first one set winning; with none of them set the kind
    // is 3.
    if (flags[0])
        return 0;
    if (flags[1])
        return 1;
    if (flags[2])
        return 2;
    return 3;
}
}   // namespace

int Engine_FX_Chain::are_they_parent_and_child(const SG* a, const SG* b, int* slot)
{
    if (slot != nullptr)
        *slot = -1;
    const SG_PARAM_BLOCK& pa = *a->block;
    const SG_PARAM_BLOCK& pb = *b->block;
    // Returns 1 when b's parent is a, and 2 when b on the same level reads a in input slot i;
    // otherwise 0. slot stays -1 for a parent link.
    if (pb.CONNECTED_TO_PARENT_LV == pa.ID_LV && pb.CONNECTED_TO_PARENT_SG == pa.ID_SG)
        return 1;
    if (pa.ID_LV != pb.ID_LV)
        return 0;
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        if (pb.SGC_P[i] == pa.ID_SG)
        {
            if (slot != nullptr)
                *slot = i;
            return 2;
        }
    }
    return 0;
}

bool Engine_FX_Chain::is_related_to_anything(const SG* a) const
{
    // Related means something hangs under a or reads from it, whether another structure shape
    // generator or an effect parameter of any child slot.
    for (const SG* b : structure)
        if (b != a && are_they_parent_and_child(a, b, nullptr) > 0)
            return true;
    for (const Engine_FX_Chain* child : children)
    {
        if (child->fx == nullptr)
            continue;
        for (int i = 0; i < child->fx->get_param_count(); ++i)
            if (are_they_parent_and_child(a, child->fx->get_FX_SG(i), nullptr) > 0)
                return true;
    }
    return false;
}

bool Engine_FX_Chain::drop_orphans_once()
{
    bool dropped = false;
    for (SG* a : structure)
    {
        SG_PARAM_BLOCK& b = *a->block;
        // Already dropped ones (number below 0) are skipped, which lets the caller's loop end. A
        // dropped one loses its identity and parent link, so its parent may become unrelated on
        // the next pass.
        if (b.ID_SG < 0 || is_related_to_anything(a))
            continue;
        b.ID_SG = -1;
        b.ID_LV = -1;
        b.CONNECTED_TO_PARENT_SG = -1;
        b.CONNECTED_TO_PARENT_LV = -1;
        dropped = true;
    }
    return dropped;
}

void Engine_FX_Chain::remove_numbered(int number_to_remove)
{
    std::vector<SG*> kept;
    for (SG* sg : structure)
    {
        if (sg->block->ID_SG == number_to_remove)
            delete sg;
        else
            kept.push_back(sg);
    }
    structure = std::move(kept);
}

void Engine_FX_Chain::sort_structure()
{
    const auto key = [](const SG* sg) {
        // Sort key is level times 1000 plus number, e.g. level 1 number 3 gives 1003, ahead of
        // level 2 number 0 at 2000; the sort is stable, so equal keys keep their order.
        return static_cast<int64_t>(sg->block->ID_LV) * 1000 + sg->block->ID_SG;
    };
    std::stable_sort(structure.begin(), structure.end(),
                     [&](const SG* a, const SG* b) { return key(a) < key(b); });
}

void Engine_FX_Chain::rename_on_level(int lv, int from, int to)
{
    for (SG* sg : structure)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        if (b.ID_LV != lv)
            continue;
        if (b.ID_SG == from)
        {
            b.ID_SG = to;
            continue;
        }
        for (int32_t& source : b.SGC_P)
            if (source == from)
                source = to;
    }
    // Parent and follow links are checked on every level, since a shape generator on another level
    // can point at this one.
    for (SG* sg : structure)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        if (b.CONNECTED_TO_PARENT_LV == lv && b.CONNECTED_TO_PARENT_SG == from)
            b.CONNECTED_TO_PARENT_SG = to;
        if (b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV == lv && b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG == from)
            b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG = to;
    }
    Global_Reassign_FX_CHAIN(lv, from, lv, to);
}

// Numbers of each level become 0 .. n - 1 in list order, every reference
// following its shape generator.
void Engine_FX_Chain::renumber_levels()
{
    const int highest = highest_structure_level();
    for (int lv = 0; lv <= highest; ++lv)
    {
        const int count = static_cast<int>(std::count_if(structure.begin(), structure.end(),
                                                         [lv](const SG* sg) { return sg->block->ID_LV == lv; }));
        for (int t = 0; t < count; ++t)
        {
            int smallest = -1;
            for (const SG* sg : structure)
            {
                const SG_PARAM_BLOCK& b = *sg->block;
                // E.g. numbers {0, 2, 5}: t 1 finds 2 and renames it to 1, t 2 finds 5 and renames
                // it to 2. A rename happens only when no generator has number t, so it never lands
                // on a number in use.
                if (b.ID_LV == lv && b.ID_SG >= t && (smallest < 0 || b.ID_SG < smallest))
                    smallest = b.ID_SG;
            }
            if (smallest > t)
                rename_on_level(lv, smallest, t);
        }
    }
}

void Engine_FX_Chain::add_child_records(SG* a)
{
    int slot = -1;
    for (SG* b : structure)
    {
        if (b == a)
            continue;
        const int relation = are_they_parent_and_child(a, b, &slot);
        if (relation == 0)
            continue;
        const SG_PARAM_BLOCK& pb = *b->block;
        // A parent link counts as shown when the child's SG_GUI_SHOWS_IS is 1; an input link
        // counts only when it is input slot 0 of a mode-0 generator with that value.
        const bool shown = relation == 1 ? pb.SG_GUI_SHOWS_IS == 1
                                         : slot == 0 && pb.SG_MODE == 0 && pb.SG_GUI_SHOWS_IS == 1;
        a->add_child(pb.ID_LV, pb.ID_FX, pb.ID_SG, slot, pb.SG_GUI_X, shown);
    }
    for (const Engine_FX_Chain* child : children)
    {
        if (child->fx == nullptr)
            continue;
        for (int i = 0; i < child->fx->get_param_count(); ++i)
        {
            const SG* s = child->fx->get_FX_SG(i);
            if (are_they_parent_and_child(a, s, &slot) == 0)
                continue;
            const SG_PARAM_BLOCK& ps = *s->block;
            a->add_child(ps.ID_LV, ps.ID_FX, ps.ID_SG, slot, ps.SG_GUI_X, ps.SG_GUI_SHOWS_IS == 1);
        }
    }
}

void Engine_FX_Chain::rebuild_child_records()
{
    // Every record is cleared and rebuilt before any bottom list is walked, because the walk
    // follows other generators' child records.
    for (SG* sg : structure)
        sg->delete_childs();
    for (SG* sg : structure)
        add_child_records(sg);
    for (SG* sg : structure)
    {
        find_most_bottom_child_list(sg);
        find_most_bottom_child_list_STOP_AT_SGC(sg);
    }
}

void Engine_FX_Chain::assign_display_kind(SG& sg)
{
    SG_PARAM_BLOCK& b = *sg.block;
    // The level width falls back to the default for a level outside the table; e.g. width 1, W 0.3
    // and H 0.2 give 1.5, above kWideRatio.
    const float width = b.ID_LV >= 0 && b.ID_LV < kLevels ? level_width[b.ID_LV] : kDefaultLevelWidth;
    const float ratio = width * b.SG_GUI_W / b.SG_GUI_H;
    const bool inputs = sg.has_connected_SGC();

    if (b.SG_GUI_SHOWS_AS_FORCED == 1)
        b.SG_GUI_POS_DEFAULT = 0.5f;

    if (b.SG_MODE == 1)
    {
        // Morph mode always shows a shape and is only ever widened.
        b.SG_GUI_SHOWS_AS = kShowsAsShape;
        if (ratio <= kWideRatio)
            widen(b);
        return;
    }
    if (b.SG_MODE != 0)
        return;
    // A generator with a parent or inputs shows a shape: one without inputs is narrowed when wide,
    // one with inputs widened when narrow.
    if (has_parent(b) || inputs)
    {
        b.SG_GUI_SHOWS_AS = kShowsAsShape;
        if (ratio > kWideRatio && !inputs)
            narrow(b);
        else if (ratio <= kWideRatio && inputs)
            widen(b);
        return;
    }

    // A root's kind comes from what its leaves show, following parent links only. With no such
    // leaves, the slot of its first child record decides: a trigger input gives flag 2, the mixer
    // flag 1, any other input flag 0.
    bool flags[kShownFlags] = {};
    if (!sg.bottom_children_no_inputs.empty())
    {
        for (const SG* leaf : sg.bottom_children_no_inputs)
        {
            const int shown = leaf->block->SG_GUI_SHOWS_IS;
            if (shown >= 0 && shown < kShownFlags)
                flags[shown] = true;
        }
    }
    else if (!sg.children.empty())
    {
        const int slot = sg.children.front().child_slot;
        if (slot == SG_INPUT_RETRIG || slot == SG_INPUT_RESYNC || slot == SG_INPUT_TRIG)
            flags[2] = true;
        else if (slot == SG_INPUT_MIXER)
            flags[1] = true;
        else if (slot >= 0 && slot < SG_INPUT_COUNT)
            flags[0] = true;
    }
    int kind = kind_from_flags(flags);
    const int proc = proc_operation(b.SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC]);
    // A Proc input following one of the input operations turns the kind into 4; a forced kind of 0
    // or more overrides everything.
    if (proc >= kFirstInputProc && proc <= kLastInputProc)
        kind = kShowsAsProcInput;
    b.SG_GUI_SHOWS_AS = b.SG_GUI_SHOWS_AS_FORCED >= 0 ? b.SG_GUI_SHOWS_AS_FORCED : kind;
    if (ratio > kWideRatio)
        narrow(b);
}

void Engine_FX_Chain::assign_display_kinds()
{
    for (SG* sg : structure)
        assign_display_kind(*sg);
}

void Engine_FX_Chain::Check_and_Correct_Missing_Connection_In_SG_PARENT()
{
    if (structure.empty())
        return;
    bool dropped = false;
    // Passes repeat until one drops nothing, since each drop can leave its parent with nothing
    // under it.
    while (drop_orphans_once())
        dropped = true;
    if (dropped)
        remove_numbered(-1);
    // The order matters: renumbering assumes sorted levels, and child records and display kinds
    // need the final numbers.
    sort_structure();
    renumber_levels();
    rebuild_child_records();
    assign_display_kinds();
}

SG* Engine_FX_Chain::resolve_child(const SG_CHILD& child) const
{
    // A negative level names an effect parameter: child_fx indexes the child slots and child_sg
    // the parameter; an index out of range or an empty slot gives null.
    if (child.child_lv < 0)
    {
        if (child.child_fx < 0 || child.child_fx >= static_cast<int>(children.size()))
            return nullptr;
        const Engine_FX* slot = children[static_cast<size_t>(child.child_fx)]->fx;
        return slot != nullptr ? slot->get_FX_SG(child.child_sg) : nullptr;
    }
    return find_structure_sg(0, child.child_lv, child.child_fx, child.child_sg);
}

// A shape generator already on the walk's path is not entered again, so a
// structure with a cycle of parents or inputs cannot recurse without end.
void Engine_FX_Chain::collect_bottom(SG* sg, bool parents_only, std::vector<SG*>& visiting)
{
    std::vector<SG*>& bottom = parents_only ? sg->bottom_children_no_inputs : sg->bottom_children;
    // A non-empty list is taken as already built. A child with nothing below it is itself a leaf;
    // otherwise its leaves are added, so each list holds only leaves.
    if (!bottom.empty())
        return;
    visiting.push_back(sg);
    for (const SG_CHILD& child : sg->children)
    {
        // The parents-only walk skips input links, which carry a slot of 0 or more.
        if (parents_only && child.child_slot != -1)
            continue;
        SG* related = resolve_child(child);
        if (related == nullptr || std::find(visiting.begin(), visiting.end(), related) != visiting.end())
            continue;
        collect_bottom(related, parents_only, visiting);
        const std::vector<SG*>& below = parents_only ? related->bottom_children_no_inputs : related->bottom_children;
        if (below.empty())
            bottom.push_back(related);
        else
            bottom.insert(bottom.end(), below.begin(), below.end());
    }
    visiting.pop_back();
}

std::vector<SG*>& Engine_FX_Chain::find_most_bottom_child_list(SG* sg)
{
    std::vector<SG*> visiting;
    collect_bottom(sg, false, visiting);
    return sg->bottom_children;
}

std::vector<SG*>& Engine_FX_Chain::find_most_bottom_child_list_STOP_AT_SGC(SG* sg)
{
    std::vector<SG*> visiting;
    collect_bottom(sg, true, visiting);
    return sg->bottom_children_no_inputs;
}

void Engine_FX_Chain::Down_SG_CHAIN_One_Level_Above_Level(int first)
{
    // A slot chain only moves its effect parameters' parent links; the level numbers of the
    // parameters stay.
    if (fx != nullptr)
    {
        for (int i = 0; i < fx->get_param_count(); ++i)
        {
            SG_PARAM_BLOCK& b = *fx->get_FX_SG(i)->block;
            if (b.CONNECTED_TO_PARENT_LV >= first)
                --b.CONNECTED_TO_PARENT_LV;
        }
        return;
    }
    if (structure.empty())
        return;
    for (SG* sg : structure)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        if (b.ID_LV >= first)
            --b.ID_LV;
        if (b.CONNECTED_TO_PARENT_LV >= first)
            --b.CONNECTED_TO_PARENT_LV;
    }
    for (Engine_FX_Chain* child : children)
        child->Down_SG_CHAIN_One_Level_Above_Level(first);

    // The last entry keeps its values.
    for (int i = std::max(first, 1); i < kLevels - 1; ++i)
    {
        level_width[i - 1] = level_width[i];
        level_colour[i - 1] = level_colour[i];
        level_shown[i - 1] = level_shown[i];
        std::memcpy(level_name[i - 1], level_name[i], kSGTextSize);
    }
}

void Engine_FX_Chain::Global_Reassign_FX_CHAIN(int old_level, int old_number, int new_level, int new_number)
{
    // The top chain only forwards to its child slots, which update the parent and follow links of
    // their effect parameters.
    if (fx == nullptr)
    {
        for (Engine_FX_Chain* child : children)
            child->Global_Reassign_FX_CHAIN(old_level, old_number, new_level, new_number);
        return;
    }
    for (int i = 0; i < fx->get_param_count(); ++i)
    {
        SG_PARAM_BLOCK& b = *fx->get_FX_SG(i)->block;
        if (b.CONNECTED_TO_PARENT_LV == old_level && b.CONNECTED_TO_PARENT_SG == old_number)
        {
            b.CONNECTED_TO_PARENT_LV = new_level;
            b.CONNECTED_TO_PARENT_SG = new_number;
        }
        if (b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV == old_level && b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG == old_number)
        {
            b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV = new_level;
            b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG = new_number;
        }
    }
}

void Engine_FX_Chain::LV_delete_on_same(SG* sg, bool)
{
    if (sg == nullptr)
        return;
    SG_PARAM_BLOCK& b = *sg->block;
    b.ID_SG = -1;   // first, so that a cycle of inputs ends here
    sg->to_delete = true;
    for (const int32_t source : b.SGC_P)
        if (source != -1)
            LV_delete_on_same(find_structure_sg(b.ID_RK, b.ID_LV, b.ID_FX, source));
}

void Engine_FX_Chain::delete_P___and_reorder_level(int n, SG* any_on_level)
{
    if (any_on_level == nullptr)
        return;
    const int lv = any_on_level->block->ID_LV;

    // listed[i] is the list position of the shape generator that gets number i.
    int listed[kLevels];
    int listed_count = 0;
    int on_level = 0;
    for (const SG* sg : structure)
    {
        if (sg->block->ID_LV != lv)
            continue;
        if (sg->block->ID_SG != n && listed_count < kLevels)
            listed[listed_count++] = on_level;
        ++on_level;
    }
    for (int i = listed_count; i < kLevels; ++i)
        listed[i] = on_level + (i - listed_count);
    const auto renumbered = [&](int x) {
        const int* found = std::find(listed, listed + kLevels, x);
        return found == listed + kLevels ? -1 : static_cast<int>(found - listed);
    };
    // Looked up before renumbering, so it is the same object whose new number is read afterwards.
    const SG* edited = edited_lv == lv ? find_structure_sg(edited_rk, edited_lv, 0, edited_sg) : nullptr;

    for (SG* sg : structure)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        if (b.ID_LV != lv)
            continue;
        if (b.ID_SG == n)
            LV_delete_on_same(sg);
        else if (b.ID_SG >= 0)
        {
            b.ID_SG = renumbered(b.ID_SG);
            sg->to_delete = false;
        }
        for (int32_t& source : b.SGC_P)
            if (source != -1)
                source = renumbered(source);
    }

    // Effect parameters whose parent lives on this level follow its new number.
    for (Engine_FX_Chain* child : children)
    {
        if (child->fx == nullptr)
            continue;
        for (int i = 0; i < child->fx->get_param_count(); ++i)
        {
            SG_PARAM_BLOCK& b = *child->fx->get_FX_SG(i)->block;
            if (b.CONNECTED_TO_PARENT_LV == lv && b.CONNECTED_TO_PARENT_SG >= 0)
                b.CONNECTED_TO_PARENT_SG = renumbered(b.CONNECTED_TO_PARENT_SG);
        }
    }

    // The shape editor goes on editing the same generator under its new
    // number; one that is deleted leaves it editing none.
    if (edited != nullptr)
        edited_sg = edited->to_delete ? -1 : edited->block->ID_SG;

    if (n < 0 || n >= static_cast<int>(structure.size()))
        return;
    std::vector<SG*> kept;
    for (SG* sg : structure)
    {
        // Only marked generators are freed; the rest keep their order.
        if (sg->to_delete)
            delete sg;
        else
            kept.push_back(sg);
    }
    structure = std::move(kept);
}
