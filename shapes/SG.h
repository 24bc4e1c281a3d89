#pragma once

#include "shapes/SG_PARAM_BLOCK.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace juce
{
class String;
class XmlElement;
}   // namespace juce

// A generator that takes another as parent or input source.
struct SG_CHILD
{
    int32_t child_lv;
    int32_t child_fx;
    int32_t child_sg;
    float child_gui_x;
    bool child_shown;
    int32_t child_slot;   // input 0..17 through which the child takes the generator; -1 for a parent link
};

// A shape generator: one modulation source made of a stack of user-drawn
// shapes that its Morph input moves through. The handle owns its parameter
// block, its shapes, the prepared morph pairs and the cached morph mix. A
// generator is used by the thread that owns it; nothing here is locked.
class SG
{
public:
    using ShapeList = std::vector<std::unique_ptr<VORN_SHAPE_Store>>;

    // Most shapes a morph stack holds, and most segments a document may give a shape.
    static constexpr size_t kMaxShapes = 10;
    static constexpr int32_t kMaxSegments = VORN_SHAPE_Store::kMaxSegments;

    // A zero-filled parameter block, then init_SG.
    SG();
    // A deep copy of source's record and shapes, without children.
    explicit SG(const SG* source);
    SG(const SG&) = delete;
    SG& operator=(const SG&) = delete;

    // Construction values: one default shape and its morph mix.
    void init_SG();

    void clear_SG_LFO_SHAPE();
    void clear_SG_LFO_MORPH_START();
    void clear_SG_LFO_MORPH_END();
    // Empties the child records and both leaf lists (not the generators they name).
    void delete_childs();
    void add_child(int lv, int fx, int sg, int slot, float gui_x, bool shown);
    // True when any input is fed by another generator.
    bool has_connected_SGC() const;
    // Places this element beside other: 0..2 one to three square slots to its
    // left, 3..10 from right after it onwards; other placements copy its rectangle.
    void set_position_from_other_SG(const SG* other, int placement, float proportion);
    // A copy of the list's first shape, or the default shape.
    static std::unique_ptr<VORN_SHAPE_Store> get_Current_Follow_Curve(const ShapeList* list);

    // Shape documents.
    void fill_XML_LFO_SHAPE(juce::XmlElement* parent, int k, const juce::String& name) const;
    static std::unique_ptr<VORN_SHAPE_Store> load_XML_LFO_SHAPE(const juce::XmlElement* element);
    void load_XML_ALL_LFO_SHAPE(const juce::XmlElement* element);
    void fill_XML_ALL_LFO_SHAPE(juce::XmlElement* parent) const;
    // Writes shape k as a shape file; false when nothing was written.
    bool Save_Shape_to_Path(const juce::String& path, int k) const;
    static std::unique_ptr<VORN_SHAPE_Store> Load_Current_Shape_from_Path(const juce::String& path);
    static std::unique_ptr<VORN_SHAPE_Store> Load_Current_Shape_from_Clipboard();

    // Generator documents: the full form (read only) and the preset form.
    void load_XML_this(const juce::XmlElement* element, bool short_keys);
    void fill_XML_this_PRESET(juce::XmlElement* element, bool short_keys, bool has_shape) const;
    void load_XML_this_PRESET(const juce::XmlElement* element, bool short_keys);

    // The shape of a stack of `count` nearest to morph position `position`:
    // the later of two at a tie, 0 for none, one shape or no valid position.
    static int nearest_shape(float position, int count);
    // The nearest shape to the position of the Morph input's knob.
    int current_shape() const;

    // Rebuilds morph_start and morph_end after any change of shapes.
    void Update_Morph();
    // shorter resegmented to the segment count of longer, keeping its own
    // segments and lining up the points the two shapes share.
    static std::unique_ptr<VORN_SHAPE_Store> Create_Morph_Extra_Point(const VORN_SHAPE_Store& shorter,
                                                                      const VORN_SHAPE_Store& longer);
    // The shape for the current Morph input, new or built into target.
    std::unique_ptr<VORN_SHAPE_Store> get_Current_Morph_Mix() const;
    void build_Current_Morph_Mix(VORN_SHAPE_Store& target) const;
    // The blend of the prepared pair (lower, lower + 1) at fraction t, new or built into target.
    std::unique_ptr<VORN_SHAPE_Store> get_Morph_Mix(int lower, int upper, float t, int mode) const;
    void build_Morph_Mix(int lower, int upper, float t, int mode, VORN_SHAPE_Store& target) const;
    // The cached mix, rebuilt when the Morph input, the number of shapes or
    // the stack changed; rebuilt is set to true when that happened.
    VORN_SHAPE_Store* Update_SG_LFO_SHAPE_MORPHED(bool& rebuilt);

    std::unique_ptr<SG_PARAM_BLOCK> block;
    ShapeList shapes;        // the morph stack
    ShapeList morph_start;   // per neighbouring pair: shape i matched to shape i + 1
    ShapeList morph_end;     // per neighbouring pair: shape i + 1 matched to shape i
    std::unique_ptr<VORN_SHAPE_Store> morphed;
    float morphed_position = -1.0f;   // Morph input when morphed was built
    int32_t morphed_count = -1;       // number of shapes when morphed was built
    bool morph_dirty = false;
    bool to_delete = false;   // the chain deletes the generator with its level
    std::vector<SG_CHILD> children;
    std::vector<SG*> bottom_children;             // leaves of the children tree, not owned
    std::vector<SG*> bottom_children_no_inputs;   // leaves through parent links only, not owned

private:
    const VORN_SHAPE_Store& shape_at(size_t index) const;
};
