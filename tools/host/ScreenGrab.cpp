#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>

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
// about one of them, and a window partly off the screen answers XGetImage
// with BadMatch. Xlib's default handler would end the process from under its
// threads on such an error; while this lives, an error on our own connection
// only makes its call fail. Errors on the process's other connections (JUCE's,
// the plug-in copy's) go on to the handler that was there before.
class TolerateXErrors
{
public:
    explicit TolerateXErrors(Display* display_) : display(display_)
    {
        previous = XSetErrorHandler(handle);
        own_display.store(display);
        previous_handler.store(previous);
    }
    ~TolerateXErrors()
    {
        XSync(display, False);   // errors of our requests arrive before the handler goes
        XSetErrorHandler(previous);
        own_display.store(nullptr);
    }
    TolerateXErrors(const TolerateXErrors&) = delete;
    TolerateXErrors& operator=(const TolerateXErrors&) = delete;

private:
    static int handle(Display* from, XErrorEvent* event)
    {
        const XErrorHandler earlier = previous_handler.load();
        if (from == own_display.load() || earlier == nullptr)
            return 0;
        return earlier(from, event);
    }

    static inline std::atomic<Display*> own_display { nullptr };
    static inline std::atomic<XErrorHandler> previous_handler { nullptr };
    Display* display;
    XErrorHandler previous = nullptr;
};

juce::String size_text(int width, int height) { return juce::String(width) + "x" + juce::String(height); }

// The screen the window is on, in words.
juce::String screen_text(const XWindowAttributes& attributes)
{
    return "the screen is " + size_text(WidthOfScreen(attributes.screen), HeightOfScreen(attributes.screen))
           + " at depth " + juce::String(DefaultDepthOfScreen(attributes.screen));
}

// The part of the window that lies on its screen, in the window's coordinates.
juce::Rectangle<int> part_on_screen(Display* display, Window window, const XWindowAttributes& attributes)
{
    int root_x = 0, root_y = 0;
    Window child = 0;
    if (XTranslateCoordinates(display, window, attributes.root, 0, 0, &root_x, &root_y, &child) == 0)
        return {};
    const juce::Rectangle<int> screen(-root_x, -root_y, WidthOfScreen(attributes.screen),
                                      HeightOfScreen(attributes.screen));
    return screen.getIntersection({ attributes.width, attributes.height });
}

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

// One colour channel of the screen's pixels, read at 8 bits whatever its
// width there (5 or 6 bits at depth 16, 10 at depth 30).
class Channel
{
public:
    explicit Channel(unsigned long mask_) : mask(mask_), shift(shift_of(mask_)), most(mask_ >> shift_of(mask_)) {}

    juce::uint8 of(unsigned long pixel) const
    {
        return most == 0 ? 0 : (juce::uint8) (((pixel & mask) >> shift) * 255 / most);
    }

private:
    unsigned long mask;
    int shift;
    unsigned long most;
};

juce::Image to_juce_image(XImage& x_image)
{
    juce::Image image(juce::Image::ARGB, x_image.width, x_image.height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const Channel red(x_image.red_mask), green(x_image.green_mask), blue(x_image.blue_mask);
    for (int y = 0; y < x_image.height; ++y)
        for (int x = 0; x < x_image.width; ++x)
        {
            const unsigned long p = XGetPixel(&x_image, x, y);
            pixels.setPixelColour(x, y, juce::Colour(red.of(p), green.of(p), blue.of(p)));
        }
    return image;
}

// What the screen shows of `window`; `why` tells why there is nothing, or
// that only part of the window is on the screen.
juce::Image grab(Display* display, Window window, juce::String& why)
{
    const TolerateXErrors tolerate(display);
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
    {
        why = "the X server shows no window to grab";
        return {};
    }
    const juce::String window_size = "the window is " + size_text(attributes.width, attributes.height);
    if (attributes.visual->c_class != TrueColor)
    {
        why = window_size + ", " + screen_text(attributes) + ": its colours are no true colours the tool reads";
        return {};
    }
    const juce::Rectangle<int> shown = part_on_screen(display, window, attributes);
    XImage* x_image = shown.isEmpty() ? nullptr
                                      : XGetImage(display, window, shown.getX(), shown.getY(), (unsigned) shown.getWidth(),
                                                  (unsigned) shown.getHeight(), AllPlanes, ZPixmap);
    if (x_image == nullptr)
    {
        why = window_size + ", " + screen_text(attributes) + ": the X server gave no image of it";
        return {};
    }
    juce::Image image = to_juce_image(*x_image);
    XDestroyImage(x_image);
    if (shown.getWidth() != attributes.width || shown.getHeight() != attributes.height)
        why = window_size + ", " + screen_text(attributes) + ": it shows " + size_text(shown.getWidth(), shown.getHeight())
              + " of it";
    return image;
}
}

juce::Image ScreenGrab::window_of(juce::Component& component, juce::String* report)
{
    juce::String why;
    juce::Image image;
    auto* peer = component.getPeer();
    // A connection of our own: JUCE's is shared with its message loop.
    Display* display = peer != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        why = peer == nullptr ? "the window is not on the desktop" : "no X display can be opened";
    else
    {
        image = grab(display, (Window) (juce::pointer_sized_uint) peer->getNativeHandle(), why);
        XCloseDisplay(display);
    }
    if (report != nullptr)
        *report = why;
    return image;
}

juce::String ScreenGrab::display_problem()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return "no X display can be opened (DISPLAY is \"" + juce::SystemStats::getEnvironmentVariable("DISPLAY", {})
               + "\")";
    XVisualInfo info {};
    bool true_colours = false;
    for (const int depth : { 32, 24, 16 })
        true_colours = true_colours || XMatchVisualInfo(display, DefaultScreen(display), depth, TrueColor, &info) != 0;
    const Screen* screen = DefaultScreenOfDisplay(display);
    const juce::String problem = true_colours
        ? juce::String()
        : "the X display's screen is " + size_text(WidthOfScreen(screen), HeightOfScreen(screen)) + " at depth "
              + juce::String(DefaultDepthOfScreen(screen)) + ", with no true colours of depth 16, 24 or 32 to show"
              + " a window in (an X server started with -screen 0 1920x1080x24 has them)";
    XCloseDisplay(display);
    return problem;
}

bool ScreenGrab::viewable(juce::Component& component)
{
    auto* peer = component.getPeer();
    Display* display = peer != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr)
        return false;
    bool shown = false;
    {
        const TolerateXErrors tolerate(display);
        XWindowAttributes attributes {};
        shown = XGetWindowAttributes(display, (Window) (juce::pointer_sized_uint) peer->getNativeHandle(), &attributes)
                    != 0
                && attributes.map_state == IsViewable;
    }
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
