#pragma once

#include "gui/gl/GlDrawList.h"

#include <juce_opengl/juce_opengl.h>

#include <memory>
#include <vector>

// The fragment programs of one OpenGL view, and the execution of its draw
// lists with them. Render thread only: create when the context is created,
// release when it closes.
class GlDraw
{
public:
    // Builds one program per source, in order; JUCE compiles each on first use.
    void create(const char* const* sources, int count);
    void release();
    bool ready() const { return ! programs.empty(); }
    int count() const { return static_cast<int>(programs.size()); }

    // Compiles and links every program now, since JUCE otherwise compiles
    // lazily and a program that fails then draws nothing without a word.
    // Returns the first failure, naming the program's index.
    juce::Result check_compilation(juce::LowLevelGraphicsContext& g);

    // Clears the frame's colour, depth and stencil to black at `alpha`.
    static void clear_frame(float alpha);

    // Fills each item's rectangle with its program, blending source-alpha
    // over one-minus-source-alpha; items naming no program are skipped.
    void execute(const GlDrawList& list, juce::LowLevelGraphicsContext& g);

private:
    std::vector<std::unique_ptr<juce::OpenGLGraphicsContextCustomShader>> programs;
};
