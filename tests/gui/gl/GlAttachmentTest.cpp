// An OpenGL view attaches its context only where the display can give it,
// and says why in a plate painted in software where it cannot or where its
// context never draws; checked on what the X server shows.
#include "gui/gl/GlAttachment.h"

#include "MessagePump.h"
#include "ScreenGrab.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/platform/GlDisplayCheck.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "gui/platform/WindowViewability.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeClock.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/ScreenWait.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 240;

// A view with a context and no renderer, painting nothing through it, as the
// views do: its context never reports a frame.
struct BlankView : juce::Component
{
    BlankView()
    {
        setSize(kWidth, kHeight);
        context.setComponentPaintingEnabled(false);
    }
    juce::OpenGLContext context;
    GlAttachment attachment{ *this, context };
};

// The view attached (as far as the display check lets it) and shown in a
// window; the context goes before the window, as an editor's does.
struct ShownView
{
    ShownView()
    {
        view.attachment.attach();
        window = std::make_unique<DesktopWindow>(view, kWidth, kHeight);
    }
    ~ShownView() { view.attachment.detach(); }

    BlankView view;
    std::unique_ptr<DesktopWindow> window;
};

// The plate's inside, left of its centred texts, and its rim: present in
// what the X server shows of the view.
bool shows_plate(const juce::Image& image, juce::Rectangle<int> view)
{
    const juce::Rectangle<int> plate = GlNotice::plate_in(view).toNearestInt();
    const juce::Rectangle<int> inside = plate.reduced(4, 12).withWidth(12);
    return image.isValid() && PixelProbe::share_near(image, inside, juce::Colour(GlNotice::kPlate), 4) > 0.95f
           && PixelProbe::bounding_box(image, juce::Colour(GlNotice::kRim), 24).expanded(2).contains(plate.reduced(2));
}

// What the X server shows of the window once it shows the plate over the
// view; an invalid image when it never does.
juce::Image grab_plate(DesktopWindow& window, juce::Component& view)
{
    juce::Image shown;
    if (pump_until([&] { return shows_plate(shown = ScreenGrab::window_of(window), view.getBoundsInParent()); },
                   kScreenWaitMs))
        return shown;
    return {};
}

// Steps the editor's clock a watch at a time, watching after each step,
// until `done` or `most_ms` of stepped time.
uint32_t step_until(FakeClock& clock, GlAttachment& attachment, uint32_t most_ms, const std::function<bool()>& done)
{
    uint32_t stepped = 0;
    while (stepped < most_ms && ! done())
    {
        clock.advance(GlAttachment::kWatchEveryMs);
        stepped += GlAttachment::kWatchEveryMs;
        attachment.watch();
    }
    return stepped;
}
}

TEST(GlAttachmentGlRender, ADisplayThatLacksOpenGlGetsThePlateInPlaceOfTheContext)
{
    const juce::String lacks = "This display's X server has no GLX, the extension OpenGL draws through.";
    GlDisplayCheck::override_for_tests(&lacks);
    ShownView shown_view;
    GlDisplayCheck::override_for_tests(nullptr);
    BlankView& view = shown_view.view;
    ASSERT_TRUE(shown_view.window->wait_until_shown());

    EXPECT_FALSE(view.attachment.attached());
    EXPECT_FALSE(view.context.isAttached());
    EXPECT_EQ(view.attachment.notice().reason(), lacks);
    EXPECT_EQ(view.getComponentAt(kWidth / 2, kHeight / 2), &view.attachment.notice()) << "the view takes the pointer";
    const juce::Image shown = grab_plate(*shown_view.window, view);
    EXPECT_TRUE(shown.isValid()) << "no plate on the screen";
    save_png(shown, "gl_attachment_lacks");

    view.setSize(kWidth / 2, kHeight * 2);
    EXPECT_EQ(view.attachment.notice().getBounds(), view.getLocalBounds()) << "the plate does not follow the view";
}

// The wait counts only time the view shows; a frame at any time before its
// end keeps the context, and a context given up leaves the plate on screen.
TEST(GlAttachmentGlRender, AContextWithoutAFrameIsGivenUpOnlyAfterTheViewShowedItsWait)
{
    struct Case
    {
        const char* name;
        std::optional<uint32_t> frame_at_ms;
        bool hidden;
        bool given_up;
    };
    const Case cases[] = {
        { "never a frame", std::nullopt, false, true },
        { "a slow first frame", 7000, false, false },
        { "a hidden window", std::nullopt, true, false },
    };
    const juce::String can;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        const bool hidden = c.hidden;
        if (hidden)
            WindowViewability::override_for_tests(&hidden);
        GlDisplayCheck::override_for_tests(&can);
        ShownView shown_view;
        GlDisplayCheck::override_for_tests(nullptr);
        BlankView& view = shown_view.view;
        ASSERT_TRUE(shown_view.window->wait_until_shown());
        ASSERT_TRUE(view.context.isAttached());

        const uint32_t before_end = GlAttachment::kFirstFrameWithinMs - GlAttachment::kWatchEveryMs;
        if (c.frame_at_ms)
        {
            step_until(clock, view.attachment, *c.frame_at_ms, [] { return false; });
            view.attachment.frame_drawn();
        }
        step_until(clock, view.attachment, before_end - c.frame_at_ms.value_or(0), [] { return false; });
        EXPECT_TRUE(view.attachment.attached()) << "given up before its time";

        const uint32_t stepped = step_until(clock, view.attachment, 3 * GlAttachment::kFirstFrameWithinMs,
                                            [&] { return ! view.attachment.attached(); });
        WindowViewability::override_for_tests(nullptr);
        EXPECT_EQ(! view.attachment.attached(), c.given_up) << "after " << stepped << " ms more";
        if (! c.given_up)
            continue;
        EXPECT_FALSE(view.context.isAttached());
        EXPECT_TRUE(view.attachment.notice().reason().contains("drew nothing in 10 seconds"));
        const juce::Image shown = grab_plate(*shown_view.window, view);
        EXPECT_TRUE(shown.isValid()) << "no plate on the screen";
        save_png(shown, "gl_attachment_given_up");
    }
}

// The front panel and the curve editor attach only through the check.
TEST(GlAttachmentGlRender, BothOpenGlViewsAskTheDisplayFirst)
{
    const juce::String lacks = "This display's X server has no GLX, the extension OpenGL draws through.";
    GlDisplayCheck::override_for_tests(&lacks);
    VORN_OPENGL_FINAL_FX panel;
    VORN_SG_EDITOR_CURVE_GL curve(nullptr, nullptr, { 1234, 5678 });
    GlDisplayCheck::override_for_tests(nullptr);
    EXPECT_FALSE(panel.context().isAttached());
    EXPECT_EQ(panel.attachment().notice().reason(), lacks);
    EXPECT_FALSE(curve.context().isAttached());
    EXPECT_EQ(curve.attachment().notice().reason(), lacks);
}

TEST(GlAttachmentGlRender, ThisDisplayGivesTheContext) { EXPECT_EQ(GlDisplayCheck::ask_display(), ""); }

// On a display whose X server offers no OpenGL (own-display --no-glx).
TEST(GlAttachmentWithoutGlx, TheDisplayIsFoundLackingAndTheViewShowsWhy)
{
    EXPECT_EQ(GlDisplayCheck::ask_display(), "This display's X server has no GLX, the extension OpenGL draws through.");
    ShownView shown_view;
    ASSERT_TRUE(shown_view.window->wait_until_shown());
    EXPECT_FALSE(shown_view.view.context.isAttached());
    EXPECT_TRUE(shown_view.view.attachment.notice().reason().contains("no GLX"));
    EXPECT_TRUE(grab_plate(*shown_view.window, shown_view.view).isValid()) << "no plate on the screen";
}
