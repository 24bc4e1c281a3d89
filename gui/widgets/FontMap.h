#pragma once

#include <juce_core/juce_core.h>

// Which embedded face draws a font family the editor asks for. The editor
// names the families of its original platform ("Verdana", "Arial", ...);
// each maps to a free face carried inside the plug-in, so text looks the
// same on every system and nothing is looked up on the user's machine.
class FontMap
{
public:
    enum class Face
    {
        DejaVuSans,
        DejaVuSansBold,
        LiberationSans,
        LiberationSansBold,
        LiberationSansItalic,
        LiberationSansBoldItalic,
        LiberationSerif,
        LiberationSerifBold,
        LiberationMono,
        LiberationMonoBold,
    };
    static constexpr int kFaceCount = 10;

    // The face for a family name (any case) and style; unknown families fall
    // back to DejaVu Sans, and every italic style is drawn in Liberation Sans.
    static Face face_for(const juce::String& family, bool bold, bool italic);

    // The embedded font file of a face.
    static const void* data(Face face);
    static int size(Face face);
};
