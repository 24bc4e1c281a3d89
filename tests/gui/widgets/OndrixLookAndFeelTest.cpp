/*
 * Tests for OndrixLookAndFeel's font mapping, its scoped installation as JUCE's default look, and
 * its popup menu on a real desktop window. getTypefaceForFont maps each requested family and style
 * to an embedded face: a name match ignores case, italic styles go to Liberation Sans, and unknown
 * families fall back to DejaVu Sans Book. ScopedDefault objects nest, and the look stays the
 * default until the last one ends. The on-screen test shows a menu through NativeUiServices, grabs
 * the popup's pixels, then dismisses the menu and waits for its callback.
 */
#include "gui/widgets/OndrixLookAndFeel.h"

#include "ScreenGrab.h"
#include "MessagePump.h"
#include "gui/platform/NativeUiServices.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

TEST(FontMap, EachFamilyAndStyleIsDrawnInItsEmbeddedFace)
{
    const struct
    {
        const char* family;
        const char* style;
        const char* face;
        const char* face_style;
    } cases[] = {
        { "Verdana", "Regular", "DejaVu Sans", "Book" },
        { "Tahoma", "Regular", "DejaVu Sans", "Book" },
        { "Verdana", "Bold", "DejaVu Sans", "Bold" },
        { "verdana", "Regular", "DejaVu Sans", "Book" },
        { "Arial", "Regular", "Liberation Sans", "Regular" },
        { "Arial", "Bold", "Liberation Sans", "Bold" },
        { "Arial Black", "Regular", "Liberation Sans", "Bold" },
        { "Impact", "Regular", "Liberation Sans", "Bold" },
        { "Verdana", "Italic", "Liberation Sans", "Italic" },
        { "Times New Roman", "Bold Italic", "Liberation Sans", "Bold Italic" },
        { "Times New Roman", "Regular", "Liberation Serif", "Regular" },
        { "Courier New", "Bold", "Liberation Mono", "Bold" },
        { "No Such Family", "Regular", "DejaVu Sans", "Book" },
    };
    OndrixLookAndFeel look;
    for (const auto& c : cases)
    {
        // The style is set by name after construction, so a case such as "Bold Italic" reaches the
        // look as the typeface style string.
        const juce::Font font = juce::Font(c.family, 12.0f, juce::Font::plain).withTypefaceStyle(c.style);
        const juce::Typeface::Ptr face = look.getTypefaceForFont(font);
        // ASSERT stops at the first family with no face, since the checks below would dereference
        // a null pointer.
        ASSERT_NE(face, nullptr) << c.family;
        EXPECT_EQ(face->getName(), c.face) << c.family << " " << c.style;
        EXPECT_EQ(face->getStyle(), c.face_style) << c.family << " " << c.style;
    }
}

TEST(FontMap, JuceGenericFamiliesFollowTheLooksDefaults)
{
    OndrixLookAndFeel look;
    // Each generic name is resolved through the look directly, with no ScopedDefault installed.
    const auto name_of = [&look](const juce::String& family) {
        return look.getTypefaceForFont(juce::Font(family, 12.0f, juce::Font::plain))->getName();
    };
    EXPECT_EQ(name_of(juce::Font::getDefaultSansSerifFontName()), "DejaVu Sans");
    EXPECT_EQ(name_of(juce::Font::getDefaultSerifFontName()), "Liberation Serif");
    EXPECT_EQ(name_of(juce::Font::getDefaultMonospacedFontName()), "Liberation Mono");
}

TEST(OndrixLookAndFeel, IsJucesDefaultWhileAnyEditorHoldsIt)
{
    const auto is_ondrix = [] { return dynamic_cast<OndrixLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr; };
    // Checked first, so a look left installed by an earlier test fails here instead of passing the
    // nested checks by chance.
    ASSERT_FALSE(is_ondrix());
    {
        OndrixLookAndFeel::ScopedDefault first;
        {
            OndrixLookAndFeel::ScopedDefault second;
            EXPECT_TRUE(is_ondrix());
            // Once installed as the default, a plain juce::Font also resolves its face through the
            // look: Verdana comes back as DejaVu Sans.
            EXPECT_EQ(juce::Font("Verdana", 14.0f, juce::Font::plain).getTypefacePtr()->getName(), "DejaVu Sans");
        }
        // The inner scope's end must not remove the look while the outer scope still holds it.
        EXPECT_TRUE(is_ondrix());
    }
    // When the last holder goes, JUCE's default reverts to a look that is not OndrixLookAndFeel.
    EXPECT_FALSE(is_ondrix());
}

TEST(OndrixLookAndFeelOnScreen, AnOpenPopupMenuShowsThePopupBackground)
{
    OndrixLookAndFeel::ScopedDefault look;
    juce::Component owner;
    DesktopWindow window(owner, 300, 200);
    // The test stops here if the window never maps, since every later check reads the screen.
    ASSERT_TRUE(window.wait_until_shown());

    juce::PopupMenu menu;
    for (const char* item : { "First", "Second", "Third" })
        menu.addItem(item, [] {});
    NativeUiServices services;
    int result = -1;
    // open_popup runs the lambda and returns the component of the menu that opened; the target
    // area puts the menu at screen point 150, 150.
    juce::Component* popup = window.open_popup([&] {
        services.show_menu(menu, juce::PopupMenu::Options().withTargetScreenArea({ 150, 150, 1, 1 }),
                           [&result](int id) { result = id; });
    });
    ASSERT_NE(popup, nullptr);
    // The grab reads the popup's window from the screen, so it shows what was actually drawn
    // there.
    const juce::Image shown = ScreenGrab::window_of(*popup);
    // The image is saved before the checks so a failing run still leaves a picture to inspect.
    save_png(shown, "popup_menu");
    ASSERT_TRUE(shown.isValid());
    // Most of a menu of short items is background around the glyphs.
    EXPECT_GT(PixelProbe::share_near(shown, shown.getBounds(), juce::Colour(OndrixLookAndFeel::kPopupBackground), 4),
              0.6f);

    juce::PopupMenu::dismissAllActiveMenus();
    // Dismissing the menu runs the result callback with 0; the pump waits up to 2000 ms for it.
    EXPECT_TRUE(pump_until([&result] { return result == 0; }, 2000));
}
