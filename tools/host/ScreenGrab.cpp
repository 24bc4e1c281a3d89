#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
int shift_of(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A window can be destroyed between listing the root's children and asking
// about one of them: our process's own windows live on other connections
// (JUCE's, the plug-in copy's), whose queued requests another thread, the
// OpenGL one among them, may send at any moment. Xlib's default handler would
// end the process on that BadWindow (which handler is installed depends on
// which JUCE copies have come and gone); while this lives, such errors only
// make the call fail.
class TolerateXErrors
{
public:
    explicit TolerateXErrors(Display* display_) : display(display_), previous(XSetErrorHandler(ignore)) {}
    ~TolerateXErrors()
    {
        XSync(display, False);   // errors of our requests arrive before the handler goes
        XSetErrorHandler(previous);
    }
    TolerateXErrors(const TolerateXErrors&) = delete;
    TolerateXErrors& operator=(const TolerateXErrors&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* display;
    XErrorHandler previous;
};

// How many of the root's children are viewable.
int count_viewable_top_levels(Display* display)
{
    int viewable = 0;
    const TolerateXErrors tolerate(display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return viewable;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            ++viewable;
    }
    XFree(children);
    return viewable;
}

juce::Image to_juce_image(XImage& x_image)
{
    juce::Image image(juce::Image::ARGB, x_image.width, x_image.height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const int red = shift_of(x_image.red_mask), green = shift_of(x_image.green_mask), blue = shift_of(x_image.blue_mask);
    for (int y = 0; y < x_image.height; ++y)
        for (int x = 0; x < x_image.width; ++x)
        {
            const unsigned long p = XGetPixel(&x_image, x, y);
            pixels.setPixelColour(x, y, juce::Colour((juce::uint8) ((p & x_image.red_mask) >> red),
                                                     (juce::uint8) ((p & x_image.green_mask) >> green),
                                                     (juce::uint8) ((p & x_image.blue_mask) >> blue)));
        }
    return image;
}
}

juce::Image ScreenGrab::window_of(juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};
    // A connection of our own: JUCE's is shared with its message loop.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    const auto window = (Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    juce::Image image;
    XWindowAttributes attributes;
    XSync(display, False);
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
    {
        if (XImage* x_image = XGetImage(display, window, 0, 0, (unsigned) attributes.width,
                                        (unsigned) attributes.height, AllPlanes, ZPixmap))
        {
            image = to_juce_image(*x_image);
            XDestroyImage(x_image);
        }
    }
    XCloseDisplay(display);
    return image;
}

bool ScreenGrab::viewable(juce::Component& component)
{
    auto* peer = component.getPeer();
    Display* display = peer != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        return false;
    XWindowAttributes attributes {};
    const bool shown = XGetWindowAttributes(display, (Window) (juce::pointer_sized_uint) peer->getNativeHandle(),
                                            &attributes)
                    != 0
                    && attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return shown;
}

bool ScreenGrab::write_png(const juce::Image& image, juce::OutputStream& stream)
{
    juce::PNGImageFormat png;
    return image.isValid() && png.writeImageToStream(image, stream);
}

int ScreenGrab::viewable_top_level_windows()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    const int viewable = count_viewable_top_levels(display);
    XCloseDisplay(display);
    return viewable;
}
