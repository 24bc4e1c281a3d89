/*
 * Provides the plug-in's look, and installs one shared instance as JUCE's default while any
 * ScopedDefault lives. Every font request goes through getTypefaceForFont. It renames JUCE's
 * generic families, asks FontMap for a face, and builds that face's typeface only once from the
 * embedded bytes, keeping it in the look for later requests.
 */
#include "gui/widgets/OndrixLookAndFeel.h"

#include <memory>

namespace
{
// Message thread only: editors open and close there.
int scopes = 0;
std::unique_ptr<OndrixLookAndFeel> shared_look;
}

OndrixLookAndFeel::OndrixLookAndFeel() { apply_popup_look(*this); }

void OndrixLookAndFeel::apply_popup_look(juce::LookAndFeel& look)
{
    look.setDefaultSansSerifTypefaceName(kDefaultSans);
    look.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(kPopupBackground));
    look.setColour(juce::PopupMenu::textColourId, juce::Colour(kPopupText));
    look.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(kPopupHighlight));
    look.setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(kPopupHighlightedText));
}

// JUCE names its generic families with placeholders; the look's own default
// names stand in for them.
juce::String OndrixLookAndFeel::family_of(const juce::Font& font) const
{
    const juce::String name = font.getTypefaceName();
    // A request for the default sans font becomes "Verdana", which FontMap draws in DejaVu Sans.
    if (name == juce::Font::getDefaultSansSerifFontName())
        return kDefaultSans;
    if (name == juce::Font::getDefaultSerifFontName())
        return "Serif";
    if (name == juce::Font::getDefaultMonospacedFontName())
        return "Monospace";
    return name;
}

juce::Typeface::Ptr OndrixLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    const FontMap::Face face = FontMap::face_for(family_of(font), font.isBold(), font.isItalic());
    juce::Typeface::Ptr& typeface = faces[(size_t) face];
    // Typefaces are cached by face, not by family: Verdana and Tahoma both resolve to DejaVu Sans
    // and share one typeface object.
    if (typeface == nullptr)
        typeface = juce::Typeface::createSystemTypefaceFor(FontMap::data(face), (size_t) FontMap::size(face));
    return typeface;
}

OndrixLookAndFeel::ScopedDefault::ScopedDefault()
{
    if (scopes++ == 0)
    {
        shared_look = std::make_unique<OndrixLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(shared_look.get());
        // Faces resolved through the previous look must not be reused.
        juce::Typeface::clearTypefaceCache();
    }
}

OndrixLookAndFeel::ScopedDefault::~ScopedDefault()
{
    if (--scopes == 0)
    {
        // The default is taken back before the shared look is destroyed, so JUCE never holds a
        // default that points to a freed look.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
        shared_look.reset();
    }
}
