// JUCE's X11 declarations and GLX, to ask the display as JUCE's OpenGL
// context will; compiled on its own (no unity build) so that the X and GLX
// headers stay here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/platform/GlDisplayCheck.h"

#include "gui/platform/XErrorShield.h"

#include <juce_opengl/juce_opengl.h>

#include <GL/glx.h>

#include <atomic>
#include <vector>

namespace
{
std::atomic<const juce::String*> override_answer{ nullptr };

#if JUCE_LINUX || JUCE_BSD
// The frame buffer JUCE's context chooses for the views, which keep its
// default pixel format.
std::vector<int> frame_buffer_attributes()
{
    const juce::OpenGLPixelFormat format;
    return { GLX_RENDER_TYPE,  GLX_RGBA_BIT,
             GLX_DOUBLEBUFFER, True,
             GLX_RED_SIZE,     format.redBits,
             GLX_GREEN_SIZE,   format.greenBits,
             GLX_BLUE_SIZE,    format.blueBits,
             GLX_ALPHA_SIZE,   format.alphaBits,
             GLX_DEPTH_SIZE,   format.depthBufferBits,
             GLX_STENCIL_SIZE, format.stencilBufferBits,
             None };
}

juce::String error_text(::Display* display, int code)
{
    char text[160] = {};
    juce::X11Symbols::getInstance()->xGetErrorText(display, code, text, (int) sizeof(text));
    return juce::String(text).trim();
}

// A context made and destroyed as JUCE's will be made: a server that allows
// none of this kind (indirect rendering asked of a server that takes none)
// answers with an error.
juce::String refusal(::Display* display, GLXFBConfig config, const XErrorShield::CheckTrap& trap)
{
    const GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    const int error = trap.first_error();
    if (context != nullptr)
        glXDestroyContext(display, context);
    if (context != nullptr && error == 0)
        return {};
    return "This display's X server refused the OpenGL context the editor asks for"
           + (error != 0 ? ": " + error_text(display, error) + "." : juce::String("."));
}

juce::String ask(::Display* display, const XErrorShield::CheckTrap& trap)
{
    int error_base = 0, event_base = 0;
    if (! glXQueryExtension(display, &error_base, &event_base))
        return "This display's X server has no GLX, the extension OpenGL draws through.";
    const std::vector<int> attributes = frame_buffer_attributes();
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, juce::X11Symbols::getInstance()->xDefaultScreen(display),
                                             attributes.data(), &count);
    if (configs == nullptr || count <= 0)
    {
        if (configs != nullptr)
            juce::X11Symbols::getInstance()->xFree(configs);
        return "This display's X server offers no OpenGL frame buffer of the kind the editor draws in "
               "(double-buffered, 8 bits a colour and alpha, a 16-bit depth buffer).";
    }
    juce::String answer = refusal(display, configs[0], trap);
    juce::X11Symbols::getInstance()->xFree(configs);
    return answer;
}
#endif
}

juce::String GlDisplayCheck::lacks()
{
    if (const juce::String* answer = override_answer.load())
        return *answer;
    static const juce::String kept = ask_display();
    return kept;
}

juce::String GlDisplayCheck::ask_display()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE's own connection, which its contexts use: the driver a check loads
    // stays loaded with it, and is never started twice in one process.
    auto* system = juce::XWindowSystem::getInstance();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return "The editor found no X display to draw on.";
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const XErrorShield::CheckTrap trap;
    return ask(display, trap);
#else
    return {};
#endif
}

void GlDisplayCheck::override_for_tests(const juce::String* answer) { override_answer.store(answer); }
