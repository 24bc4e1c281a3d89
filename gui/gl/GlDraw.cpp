/*
 * Keeps one JUCE custom-shader program per fragment source and fills each draw item's rectangle
 * with the program the item names, setting that item's uniforms as the program activates. create
 * replaces the whole set, so a draw item's program index refers to a position in the sources most
 * recently given. After release, execute finds no program for any index and draws nothing.
 * check_compilation walks the programs in order and stops at the first that fails.
 */
#include "gui/gl/GlDraw.h"

#include <cstring>

using namespace juce::gl;

const GlUniform* GlDrawItem::find(const char* name) const
{
    // A linear search by string contents, so if a name was set twice, the first entry wins.
    for (size_t i = 0; i < uniform_count; ++i)
        if (std::strcmp(uniforms[i].name, name) == 0)
            return &uniforms[i];
    return nullptr;
}

void GlDraw::clear_frame(float alpha)
{
    glClearColor(0.0f, 0.0f, 0.0f, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlDraw::create(const char* const* sources, int count)
{
    // Old programs are dropped first, so indices never refer to programs from an earlier set of
    // sources.
    programs.clear();
    for (int i = 0; i < count; ++i)
        programs.push_back(std::make_unique<juce::OpenGLGraphicsContextCustomShader>(juce::String(sources[i])));
}

void GlDraw::release() { programs.clear(); }

juce::Result GlDraw::check_compilation(juce::LowLevelGraphicsContext& g)
{
    for (size_t i = 0; i < programs.size(); ++i)
    {
        const juce::Result result = programs[i]->checkCompilation(g);
        // Reports only the first failure, by zero-based index: if the third program fails, the
        // message names program 2 and later ones are not checked.
        if (result.failed())
            return juce::Result::fail("program " + juce::String((int) i) + ": " + result.getErrorMessage());
    }
    return juce::Result::ok();
}

namespace
{
void set_uniforms(juce::OpenGLShaderProgram& program, const GlDrawItem& item)
{
    for (size_t i = 0; i < item.uniform_count; ++i)
    {
        const GlUniform& u = item.uniforms[i];
        switch (u.size)
        {
            // Any size other than 1, 2 or 3 takes the four-float form.
            case 1: program.setUniform(u.name, u.v[0]); break;
            case 2: program.setUniform(u.name, u.v[0], u.v[1]); break;
            case 3: program.setUniform(u.name, u.v[0], u.v[1], u.v[2]); break;
            default: program.setUniform(u.name, u.v[0], u.v[1], u.v[2], u.v[3]); break;
        }
    }
}
}

void GlDraw::execute(const GlDrawList& list, juce::LowLevelGraphicsContext& g)
{
    for (const GlDrawItem& item : list)
    {
        // The negative test comes first, so the cast to size_t never turns -1 into a huge index;
        // items outside the set are passed over.
        if (item.program < 0 || static_cast<size_t>(item.program) >= programs.size())
            continue;
        juce::OpenGLGraphicsContextCustomShader& program = *programs[static_cast<size_t>(item.program)];
        const GlDrawItem* drawn = &item;
        // The callback is replaced before each fill, so when the program activates inside fillRect
        // it sets the uniforms of the item being drawn.
        program.onShaderActivated = [drawn](juce::OpenGLShaderProgram& p) { set_uniforms(p, *drawn); };
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        program.fillRect(g, item.area);
    }
}
