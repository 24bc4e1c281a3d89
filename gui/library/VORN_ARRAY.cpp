/*
 * Lays child components end to end in a row or column, each as long as the cross size divided by
 * its size ratio, and lets the user drag one to a new place. A press held past kHoldSeconds, or
 * moved past a threshold, lifts the item under it. build_slot_tables then precomputes the order
 * and offsets for every landing slot, and pointer moves pick a slot and send the other items
 * toward it. A timer steps the moves, the lift, the shadow and a fading "+" sign. Presses, double
 * clicks, a finished reorder and dropped previews reach the parent as command messages.
 */
#include "gui/library/VORN_ARRAY.h"

#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER.h"
#include "gui/platform/UiClock.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kArrayTickMs = 5;
constexpr float kMovesPerSecond = 4.0f;    // a move lasts 0.25 s
constexpr float kLiftPerSecond = 18.0f;
constexpr float kPlusPerSecond = 5.0f;
constexpr int kThresholdWithoutItem = 5;
constexpr float kShadowShare = 0.1f;
constexpr float kLastSlotShadowShare = 0.05f;
}

VORN_ARRAY::VORN_ARRAY(float, float, float, float, float, float, bool vertical_, float, float lift_growth_)
    : vertical(vertical_), lift_growth(lift_growth_)
{
    addAndMakeVisible(shadow);
    shadow.setBounds(0, 0, 768, 232);
    setSize(600, 400);
    last_tick = UiClock::now();
    startTimer(kArrayTickMs);
    shadow.setVisible(false);
}

VORN_ARRAY::~VORN_ARRAY() { stopTimer(); }

void VORN_ARRAY::post_to_parent(int message)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_ARRAY::COMP_ADD(juce::Component* component, float, int tag)
{
    Item item{ component, tag, component->getBounds(), component->getBounds(), component->getBounds() };
    // Called for its side effect: it recomputes start_length_sum, the end of the row, where the
    // new item is placed. With two items 100 long, the new one starts at 200.
    get_Current_Size();
    addAndMakeVisible(component);
    const juce::Rectangle<int> bounds
        = vertical ? juce::Rectangle<int>(0, (int) start_length_sum, getWidth(), (int) ((float) getWidth() / 1.5f))
                   : juce::Rectangle<int>((int) start_length_sum, 0, (int) ((float) getHeight() / 1.5f), getHeight());
    component->setBounds(bounds);
    item.start = item.target = item.current = bounds;
    item.size_ratio = 1.5f;
    items.push_back(item);
}

int VORN_ARRAY::get_Current_Size()
{
    // The start sum places new items, and the target sum is returned as the row's length.
    start_length_sum = 0.0f;
    target_length_sum = 0.0f;
    for (const Item& item : items)
    {
        start_length_sum += (float) length(item.start);
        target_length_sum += (float) length(item.target);
    }
    return (int) target_length_sum;
}

void VORN_ARRAY::remove_all_items()
{
    for (const Item& item : items)
        if (item.component != nullptr)
            removeChildComponent(item.component);
    items.clear();
    slot_orders.clear();
    slot_starts.clear();
    drag_index = pressed_index = target_slot = selected_index = -1;
    button_down = false;
    reorder_done = false;
    shadow.setVisible(false);
}

int VORN_ARRAY::item_at(juce::Point<int> point) const
{
    // Hit tests use the animated rectangles, not the lifted components' enlarged bounds, and the
    // first match wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].component != nullptr && items[i].current.contains(point))
            return (int) i;
    return -1;
}

void VORN_ARRAY::post_hover(int hovered)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].component != nullptr)
            items[i].component->postCommandMessage((int) i == hovered ? kHovered : kNotHovered);
}

void VORN_ARRAY::mouseMove(const juce::MouseEvent& e) { post_hover(item_at(e.getPosition())); }

void VORN_ARRAY::mouseEnter(const juce::MouseEvent& e)
{
    const int hovered = item_at(e.getPosition());
    if (hovered >= 0)
        post_hover(hovered);
    post_to_parent(kEntered);
}

void VORN_ARRAY::mouseExit(const juce::MouseEvent& e)
{
    const int hovered = item_at(e.getPosition());
    // Every item is told it is no longer hovered, except one still under the exit position.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].component != nullptr && (int) i != hovered)
            items[i].component->postCommandMessage(kNotHovered);
}

void VORN_ARRAY::mouseDown(const juce::MouseEvent& e)
{
    // selected_index outlasts the press for pressed_slot(), while pressed_index and the hold timer
    // last only until release.
    pressed_index = selected_index = item_at(e.getPosition());
    press_position = e.getPosition();
    hold_time = 0.0f;
    button_down = true;
    post_to_parent(e.mods.isRightButtonDown() ? kRightPressed : kPressed);
}

void VORN_ARRAY::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (item_at(e.getPosition()) >= 0)
        post_to_parent(kDoubleClicked);
}

void VORN_ARRAY::mouseDrag(const juce::MouseEvent& e)
{
    const bool on_item = pressed_index >= 0 && pressed_index < (int) items.size()
                         && items[(size_t) pressed_index].component != nullptr;
    // The drag starts after a fifth of the pressed item's height, 20 pixels for a 100-high item,
    // or after 5 pixels off any item.
    const int threshold = on_item ? items[(size_t) pressed_index].component->getHeight() / 5 : kThresholdWithoutItem;
    if (e.getDistanceFromDragStart() <= threshold)
        return;
    const int under_press = item_at(e.getMouseDownPosition());
    // This runs on every drag event past the threshold. Start_Drag_Comp returns at once while any
    // item is lifted or moving.
    if (under_press >= 0)
        Start_Drag_Comp(under_press);
    if (drag_index >= 0)
        refresh_Current_Unit_Order(e.x, e.y);
}

void VORN_ARRAY::mouseUp(const juce::MouseEvent&)
{
    pressed_index = -1;
    button_down = false;
    if (drag_index < 0)
        return;
    // The slot's precomputed order becomes the new item order and is kept in final_order. Dropping
    // item 0 of three into slot 2 gives 1, 2, 0, new index to old. Items keep their current and
    // target rectangles, so their moves carry on.
    const std::vector<int>& order = slot_orders[(size_t) target_slot];
    std::vector<Item> reordered;
    reordered.reserve(items.size());
    for (int former : order)
        reordered.push_back(items[(size_t) former]);
    items = std::move(reordered);
    final_order = order;
    final_order_count = (int) items.size();
    drag_index = target_slot = -1;
    reorder_done = true;
}

void VORN_ARRAY::Start_Drag_Comp(int index)
{
    if (index < 0 || index >= (int) items.size())
        return;
    // A new drag waits until every earlier move and lift has finished.
    for (const Item& item : items)
        if (item.lift_level != 0.0f || item.moving)
            return;
    drag_index = target_slot = index;
    for (size_t i = 0; i < items.size(); ++i)
    {
        Item& item = items[i];
        item.lifted = (int) i == index;
        if (item.component == nullptr)
            continue;
        if (! item.lifted)
            item.component->toBack();
        item.current = item.component->getBounds();
    }
    build_slot_tables();
}

void VORN_ARRAY::build_slot_tables()
{
    const int count = (int) items.size();
    slot_orders.assign((size_t) count, {});
    slot_starts.assign((size_t) count, {});
    // For each slot, the order has the dragged item moved into that slot, and starts[i] is item
    // i's offset in that order, using start lengths, with the total at the end. Three items 100
    // long, with item 0 dragged to slot 2, give order 1, 2, 0 and starts 200, 0, 100, 300.
    for (int s = 0; s < count; ++s)
    {
        juce::Array<int> order;
        for (int i = 0; i < count; ++i)
            order.add(i);
        order.move(drag_index, s);
        std::vector<int>& starts = slot_starts[(size_t) s];
        starts.assign((size_t) count + 1, 0);
        int position = 0;
        for (int former : order)
        {
            starts[(size_t) former] = position;
            position += length(items[(size_t) former].start);
        }
        starts[(size_t) count] = position;
        slot_orders[(size_t) s].assign(order.begin(), order.end());
    }
}

void VORN_ARRAY::refresh_Current_Unit_Order(int x, int y)
{
    if (drag_index < 0)
        return;
    const int count = (int) items.size();
    // With the dragged item in its own slot the row is unchanged, so the pointer picks the slot
    // whose original span holds it. A pointer before the row means slot 0, and one past its end
    // means the last slot. With spans of 100, a pointer at 150 picks slot 1.
    const std::vector<int>& layout = slot_starts[(size_t) drag_index];
    const int a = vertical ? y : x;
    int slot = count - 1;
    if (a < 0)
        slot = 0;
    else if (a < layout[(size_t) count])
        for (int s = 0; s < count; ++s)
            if (layout[(size_t) s] <= a && layout[(size_t) s + 1] > a)
                slot = s;
    if (slot == target_slot)
        return;
    target_slot = slot;
    const std::vector<int>& starts = slot_starts[(size_t) slot];
    for (size_t i = 0; i < items.size(); ++i)
    {
        Item& item = items[i];
        // Items already at their place in the new slot's layout stay put. The others restart their
        // move from where they are now.
        if (along(item.current) == starts[i])
            continue;
        item.start = item.current;
        item.target = with_along(item.target, starts[i]);
        item.progress = 0.0f;
        item.moving = true;
    }
}

void VORN_ARRAY::resized()
{
    if (getWidth() < 1 || getHeight() < 1 || items.empty())
        return;
    int position = 0;
    for (Item& item : items)
    {
        // Rebuilds the row from its start and cancels any moves: a vertical row 150 wide with
        // ratio 1.5 makes items 100 long.
        const int l = (int) ((float) (vertical ? getWidth() : getHeight()) / item.size_ratio);
        const juce::Rectangle<int> bounds = vertical ? juce::Rectangle<int>(0, position, getWidth(), l)
                                                     : juce::Rectangle<int>(position, 0, l, getHeight());
        item.start = item.target = item.current = bounds;
        item.moving = false;
        if (item.component != nullptr)
        {
            item.component->setBounds(bounds);
            item.component->setVisible(! items_hidden);
        }
        position += l;
    }
}

void VORN_ARRAY::timerCallback()
{
    const juce::uint32 now = UiClock::now();
    const float dt = (float) (juce::uint32) (now - last_tick) * 0.001f;
    last_tick = now;
    if (items.empty())
        return;

    const float plus_before = plus_level;
    plus_level = juce::jlimit(0.0f, 1.0f, plus_level + (plus_wanted ? 1.0f : -1.0f) * kPlusPerSecond * dt);
    if (plus_level != plus_before)
        repaint();

    // A press held past kHoldSeconds starts the drag at the press position. The tick then returns,
    // so the animation begins on the next one.
    if (drag_index < 0 && button_down)
    {
        hold_time += dt;
        if (hold_time > kHoldSeconds)
        {
            if (pressed_index >= 0)
                Start_Drag_Comp(pressed_index);
            if (drag_index >= 0)
                refresh_Current_Unit_Order(press_position.x, press_position.y);
            return;
        }
    }

    const bool settled = std::none_of(items.begin(), items.end(),
                                      [](const Item& item) { return item.moving || item.lift_level > 0.0f; });
    // With no press and nothing moving or lifted, the tick hides the shadow and posts kReordered
    // once for a finished reorder. Until then it posts kAnimating every tick.
    if (pressed_index < 0 && settled)
    {
        shadow.setVisible(false);
        if (reorder_done)
        {
            reorder_done = false;
            post_to_parent(kReordered);
        }
        return;
    }
    post_to_parent(kAnimating);
    step_animation(dt);
    place_shadow();
}

void VORN_ARRAY::step_animation(float dt)
{
    for (Item& item : items)
    {
        if (item.moving)
        {
            item.progress = std::min(1.0f, item.progress + kMovesPerSecond * dt);
            item.moving = item.progress < 1.0f;
            // The lifted item lands quickly and settles slowly.
            const float e = item.lifted ? std::pow(item.progress, 0.25f) : item.progress;
            const float position = (float) along(item.start) * (1.0f - e) + (float) along(item.target) * e;
            item.current = with_along(item.current, (int) position);
        }
        if (item.lifted)
        {
            // The lift rises while the drag lasts and falls afterwards, taking about 0.056 s to go
            // from empty to full. Once it reaches 0, the item stops being the lifted one.
            item.lift_level += (drag_index >= 0 ? 1.0f : -1.0f) * kLiftPerSecond * dt;
            item.lift_level = std::min(1.0f, item.lift_level);
            if (item.lift_level <= 0.0f)
            {
                item.lift_level = 0.0f;
                item.lifted = false;
            }
        }
        if (item.component == nullptr)
            continue;
        const juce::Rectangle<float> r = item.current.toFloat();
        // A lifted component grows by lift_growth of its size on each side. At full lift, a
        // lift_growth of 0.05 turns 100 by 150 into 110 by 165.
        const float g = lift_growth * item.lift_level;
        item.component->setBounds(juce::roundToInt(r.getX() - g * r.getWidth()),
                                  juce::roundToInt(r.getY() - g * r.getHeight()),
                                  juce::roundToInt(std::max(0.0f, r.getWidth() + 2 * g * r.getWidth())),
                                  juce::roundToInt(std::max(0.0f, r.getHeight() + 2 * g * r.getHeight())));
    }
}

void VORN_ARRAY::place_shadow()
{
    for (size_t i = 0; i < items.size(); ++i)
    {
        const Item& item = items[i];
        if (! item.lifted)
            continue;
        if (item.lift_level <= 0.0f || item.component == nullptr)
        {
            shadow.setVisible(false);
            return;
        }
        // The shadow sits under the lifted component and is 2 pixels plus a share of the view's
        // width. In a 150 wide view at full lift that is 17 pixels, or 9 in the last slot.
        const int slot = target_slot >= 0 ? target_slot : (int) i;
        const float share = slot == (int) items.size() - 1 ? kLastSlotShadowShare : kShadowShare;
        const float w = (float) getWidth();
        shadow.setBounds(0, item.component->getBottom(), getWidth(), (int) (2.0f + item.lift_level * w * share));
        shadow.setVisible(true);
        return;
    }
}

void VORN_ARRAY::paint(juce::Graphics& g)
{
    // The plus fills the bottom square of the view, as wide as the view, with its grey alpha
    // following plus_level.
    if (plus_level <= 0.0f || getWidth() < 1 || getHeight() < 1)
        return;
    const int w = getWidth();
    g.setColour(juce::Colours::grey.withAlpha((juce::uint8) juce::roundToInt(plus_level * 255.0f)));
    g.setFont(juce::Font("Tahoma", (float) w, juce::Font::plain));
    g.drawText("+", juce::Rectangle<int>(0, getHeight() - w, w, w), juce::Justification::centred, true);
}

void VORN_ARRAY::drag_over(const SourceDetails& details)
{
    const int over = item_at(details.localPosition.roundToInt());
    auto* preview = dynamic_cast<VORN_SHAPE_PREVIEW_CONTAINER*>(details.sourceComponent.get());
    if (preview == nullptr)
        return;
    // A preview that carries its own shape generator asks for the plus and marks the items hidden,
    // which the next resized() applies.
    if (preview->own_sg != nullptr)
    {
        plus_wanted = true;
        resized();
        items_hidden = true;
        return;
    }
    resized();
    items_hidden = false;
    // Any other preview over a gap asks for the plus. Over an item, it selects that item and
    // reports a press to the parent.
    if (over < 0)
    {
        plus_wanted = true;
        return;
    }
    plus_wanted = false;
    if (items[(size_t) over].component != nullptr)
    {
        selected_index = over;
        post_to_parent(kPressed);
    }
}

void VORN_ARRAY::itemDragEnter(const SourceDetails& details) { drag_over(details); }

void VORN_ARRAY::itemDragMove(const SourceDetails& details) { drag_over(details); }

void VORN_ARRAY::itemDragExit(const SourceDetails&)
{
    plus_wanted = false;
    if (items_hidden)
    {
        items_hidden = false;
        resized();
    }
}

void VORN_ARRAY::itemDropped(const SourceDetails& details)
{
    const int over = item_at(details.localPosition.roundToInt());
    auto* preview = dynamic_cast<VORN_SHAPE_PREVIEW_CONTAINER*>(details.sourceComponent.get());
    if (preview == nullptr)
        return;
    // A drop posts one of the preview's own numbers: drop_number for a generator preview or a drop
    // on an item, and double_click_number for a drop on empty space.
    if (preview->own_sg != nullptr)
    {
        post_to_parent(preview->drop_number);
        return;
    }
    plus_wanted = false;
    if (over < 0)
        post_to_parent(preview->double_click_number);
    else if (items[(size_t) over].component != nullptr)
        post_to_parent(preview->drop_number);
}
