// Shape elements, the "all_shapes" element and shape files.
#include "shapes/SG.h"

#include "shapes/SG_XmlValues.h"
#include "shapes/ShapeMath.h"
#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"
#include "shapes/XmlNesting.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>

namespace
{

// x values are stored times 64, y values and controls times 100000.
constexpr double kXScale = 64.0;
constexpr float kYScale = 100000.0f;
// A shape file or clipboard larger than this is not a shape.
constexpr juce::int64 kMaxShapeFileBytes = 4 * 1024 * 1024;
// A shape file nests three levels; anything far deeper is not ours.
constexpr int kMaxShapeFileDepth = 32;

const juce::XmlElement* child_ignoring_case(const juce::XmlElement& parent, const juce::String& tag,
                                            const juce::XmlElement* hint)
{
    // Writers put the children in order, so the one after the last found is tried first.
    if (hint != nullptr && hint->getTagName().equalsIgnoreCase(tag))
        return hint;
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase(tag))
            return child;
    return nullptr;
}

// A value in 0..1 read from a scaled attribute; NaN and a missing attribute give the default.
float read_unit(const juce::XmlElement& element, const char* key, double scale, float fallback)
{
    const double value = SG_XmlValues::read_double(element, key, fallback * scale) / scale;
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// A phase offset moves the read position by at most one whole cycle either
// way; the editor places its START marker by it.
float read_phase_offset(const juce::XmlElement& element)
{
    return static_cast<float>(std::clamp(SG_XmlValues::read_double(element, "ST", 0.0), -1.0, 1.0));
}

// A phase scale lies within what the speed field sets; the panel shows it
// as a number.
float read_phase_scale(const juce::XmlElement& element)
{
    return static_cast<float>(std::clamp(SG_XmlValues::read_double(element, "SP", 1.0), 0.0,
                                         static_cast<double>(VORN_SHAPE_Store::kMaxPhaseScale)));
}

VORN_SHAPE_SEGMENT_Store read_segment(const juce::XmlElement& s)
{
    VORN_SHAPE_SEGMENT_Store segment;
    segment.x1 = read_unit(s, "a", kXScale, 0.0f);
    segment.y1 = read_unit(s, "b", kYScale, 0.0f);
    segment.c = read_unit(s, "c", kYScale, 0.5f);
    segment.d = read_unit(s, "d", kYScale, 0.5f);
    segment.x2 = std::max(segment.x1, read_unit(s, "e", kXScale, 1.0f));
    segment.y2 = read_unit(s, "f", kYScale, 1.0f);
    return segment;
}

void write_scaled_y(juce::XmlElement& s, const char* key, float value)
{
    s.setAttribute(key, static_cast<double>(std::floor(value * kYScale)));
}

}   // namespace

void SG::fill_XML_LFO_SHAPE(juce::XmlElement* parent, int k, const juce::String& name) const
{
    if (parent == nullptr || k < 0 || static_cast<size_t>(k) >= shapes.size())
        return;
    const VORN_SHAPE_Store* shape = shapes[static_cast<size_t>(k)].get();
    if (shape == nullptr || shape->segments.empty())
        return;

    auto* element = parent->createNewChildElement(name);
    element->setAttribute("nos", static_cast<int>(shape->segments.size()));
    element->setAttribute("ST", static_cast<double>(shape->ST));
    element->setAttribute("SP", static_cast<double>(shape->SP));
    element->setAttribute("LI", shape->LI ? 1 : 0);
    for (size_t i = 0; i < shape->segments.size(); ++i)
    {
        const VORN_SHAPE_SEGMENT_Store& seg = shape->segments[i];
        auto* s = element->createNewChildElement("S" + juce::String(static_cast<int>(i)));
        s->setAttribute("a", static_cast<double>(seg.x1 * static_cast<float>(kXScale)));
        write_scaled_y(*s, "b", seg.y1);
        if (seg.c != 0.5f)
            write_scaled_y(*s, "c", seg.c);
        if (seg.d != 0.5f)
            write_scaled_y(*s, "d", seg.d);
        s->setAttribute("e", static_cast<double>(seg.x2 * static_cast<float>(kXScale)));
        write_scaled_y(*s, "f", seg.y2);
    }
}

std::unique_ptr<VORN_SHAPE_Store> SG::load_XML_LFO_SHAPE(const juce::XmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    shape->LI = SG_XmlValues::read_bool(*element, "LI", false);
    shape->ST = read_phase_offset(*element);
    shape->SP = read_phase_scale(*element);

    const int32_t n = std::min(SG_XmlValues::read_int(*element, "nos", 1), kMaxSegments);
    if (n <= 0)
        return shape;
    shape->segments.reserve(static_cast<size_t>(n));
    const juce::XmlElement* hint = element->getFirstChildElement();
    for (int32_t i = 0; i < n; ++i)
    {
        const juce::XmlElement* s = child_ignoring_case(*element, "S" + juce::String(i), hint);
        if (s == nullptr)
            return nullptr;
        shape->segments.push_back(read_segment(*s));
        hint = s->getNextElement();
    }
    // Out of order or overlapping, as only a damaged document has them, two
    // segments could both hold an x, and which one a lookup takes would
    // depend on the lookup before it.
    const auto out_of_order = [](const VORN_SHAPE_SEGMENT_Store& a, const VORN_SHAPE_SEGMENT_Store& b) {
        return b.x1 < a.x2;
    };
    if (std::adjacent_find(shape->segments.begin(), shape->segments.end(), out_of_order) != shape->segments.end())
        return nullptr;
    return shape;
}

void SG::load_XML_ALL_LFO_SHAPE(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    clear_SG_LFO_SHAPE();
    const int32_t n = element->hasAttribute("shape_size") ? SG_XmlValues::read_int(*element, "shape_size", 0)
                                                          : SG_XmlValues::read_int(*element, "HS", 0);
    const int32_t count = std::min(n, static_cast<int32_t>(kMaxShapes));
    const juce::XmlElement* hint = element->getFirstChildElement();
    for (int32_t k = 0; k < count; ++k)
    {
        const juce::XmlElement* child = child_ignoring_case(*element, "SH" + juce::String(k), hint);
        if (child == nullptr)
            return;
        // An unreadable shape is left out rather than kept as an empty place.
        if (auto shape = load_XML_LFO_SHAPE(child))
            shapes.push_back(std::move(shape));
        hint = child->getNextElement();
    }
}

void SG::fill_XML_ALL_LFO_SHAPE(juce::XmlElement* parent) const
{
    auto* all = parent->createNewChildElement("all_shapes");
    all->setAttribute("HS", static_cast<int>(shapes.size()));
    for (size_t k = 0; k < shapes.size(); ++k)
        fill_XML_LFO_SHAPE(all, static_cast<int>(k), "SH" + juce::String(static_cast<int>(k)));
}

bool SG::Save_Shape_to_Path(const juce::String& path, int k) const
{
    if (k < 0 || static_cast<size_t>(k) >= shapes.size() || !juce::File::isAbsolutePath(path))
        return false;
    juce::XmlElement document("OneShape");
    fill_XML_LFO_SHAPE(&document, k, "Shape");
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary(document, bytes);

    return WholeFileWriter::write(juce::File(path), bytes);
}

std::unique_ptr<VORN_SHAPE_Store> SG::Load_Current_Shape_from_Path(const juce::String& path)
{
    if (path.isEmpty() || !juce::File::isAbsolutePath(path))
        return nullptr;
    const juce::File file(path);
    if (!is_regular_file(file) || file.getSize() > kMaxShapeFileBytes)
        return nullptr;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        return nullptr;
    // The parser recurses once per level: a deep document would overflow the stack.
    const int depth = XmlNesting::depth_of_block(bytes);
    if (depth == XmlNesting::kUnsupportedMarkup || depth > kMaxShapeFileDepth)
        return nullptr;
    const auto document = juce::AudioProcessor::getXmlFromBinary(bytes.getData(), static_cast<int>(bytes.getSize()));
    if (document == nullptr || !document->getTagName().equalsIgnoreCase("OneShape"))
        return nullptr;
    return load_XML_LFO_SHAPE(document->getFirstChildElement());
}

std::unique_ptr<VORN_SHAPE_Store> SG::Load_Current_Shape_from_Clipboard()
{
    juce::String path;
    _get_path_ZOLT_SHAPES_Clipboard(path);
    return Load_Current_Shape_from_Path(path);
}
