#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// One uniform of a draw: its name (a string literal) and one to four floats.
struct GlUniform
{
    const char* name;
    int size;
    float v[4];
};

// One rectangle filled by one program with its uniforms. Renderers build a
// list of these from their data first, so that tests can check what a frame
// draws without OpenGL, and GlDraw then executes the list. The uniforms are
// held in place: a render thread building hundreds of items a frame
// allocates nothing once its list has grown.
struct GlDrawItem
{
    static constexpr size_t kMaxUniforms = 32;   // the largest program takes 25

    int program = 0;
    juce::Rectangle<int> area;
    std::array<GlUniform, kMaxUniforms> uniforms {};
    size_t uniform_count = 0;

    GlDrawItem& set(const char* name, float a) { return add({ name, 1, { a, 0, 0, 0 } }); }
    GlDrawItem& set(const char* name, float a, float b) { return add({ name, 2, { a, b, 0, 0 } }); }
    GlDrawItem& set(const char* name, float a, float b, float c) { return add({ name, 3, { a, b, c, 0 } }); }
    GlDrawItem& set(const char* name, float a, float b, float c, float d) { return add({ name, 4, { a, b, c, d } }); }

    // The uniform of that name, or none.
    const GlUniform* find(const char* name) const;

private:
    GlDrawItem& add(const GlUniform& u)
    {
        jassert(uniform_count < kMaxUniforms);
        if (uniform_count < kMaxUniforms)
            uniforms[uniform_count++] = u;
        return *this;
    }
};

using GlDrawList = std::vector<GlDrawItem>;
