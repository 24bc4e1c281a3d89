#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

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

// Another program's window can be destroyed between listing the root's
// children and asking about one of them. Xlib's default handler would end the
// process on that BadWindow (which handler is installed depends on which
// JUCE copies have come and gone, the plug-in's among them); while this
// lives, such errors only make the call fail.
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

struct TopLevel
{
    Window window;
    juce::Rectangle<int> bounds;
};

// The root's viewable children, from the bottom of the stack up.
std::vector<TopLevel> viewable_top_levels(Display* display)
{
    std::vector<TopLevel> found;
    const TolerateXErrors tolerate(display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            found.push_back({ children[i], { attributes.x, attributes.y, attributes.width, attributes.height } });
    }
    XFree(children);
    return found;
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

bool ScreenGrab::covered(juce::Component& component)
{
    auto* peer = component.getPeer();
    Display* display = peer != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        return false;
    const auto ours = (Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    const std::vector<TopLevel> windows = viewable_top_levels(display);
    XCloseDisplay(display);
    const auto at = std::find_if(windows.begin(), windows.end(), [ours](const TopLevel& w) { return w.window == ours; });
    return at != windows.end() && std::any_of(at + 1, windows.end(), [at](const TopLevel& w) {
               return w.bounds.intersects(at->bounds);
           });
}

void ScreenGrab::raise(juce::Component& component)
{
    auto* peer = component.getPeer();
    Display* display = peer != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        return;
    XRaiseWindow(display, (Window) (juce::pointer_sized_uint) peer->getNativeHandle());
    XSync(display, False);
    XCloseDisplay(display);
}

bool ScreenGrab::write_png(const juce::Image& image, const juce::File& file)
{
    if (! image.isValid() || ! file.getParentDirectory().createDirectory())
        return false;
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream(image, stream);
}

int ScreenGrab::viewable_top_level_windows()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    const int viewable = (int) viewable_top_levels(display).size();
    XCloseDisplay(display);
    return viewable;
}
