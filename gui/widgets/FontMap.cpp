/*
 * Turns a requested font family and style into one of the embedded faces, and hands out that
 * face's font file. face_for settles italics first, then scans a table of known family names, and
 * otherwise falls back to DejaVu Sans. data and size look the face up in a second table that runs
 * parallel to the Face enum. Nothing is loaded here: the caller builds a typeface from the
 * returned bytes.
 */
#include "gui/widgets/FontMap.h"

#include "OndrixFonts.h"

#include <array>

namespace
{
using Face = FontMap::Face;

// One family name, with the faces used for its regular and its bold style.
struct FamilyRow
{
    const char* family;
    Face regular;
    Face bold;
};

// Families not listed here are drawn in DejaVu Sans.
constexpr std::array<FamilyRow, 21> kFamilyFaces{ {
    { "Verdana", Face::DejaVuSans, Face::DejaVuSansBold },
    { "Tahoma", Face::DejaVuSans, Face::DejaVuSansBold },
    { "Helvetica", Face::DejaVuSans, Face::DejaVuSansBold },
    { "Geneva", Face::DejaVuSans, Face::DejaVuSansBold },
    { "Lucida Grande", Face::DejaVuSans, Face::DejaVuSansBold },
    { "DejaVu Sans", Face::DejaVuSans, Face::DejaVuSansBold },
    { "Arial", Face::LiberationSans, Face::LiberationSansBold },
    { "Liberation Sans", Face::LiberationSans, Face::LiberationSansBold },
    // Both are heavy display faces: the bold cut is the nearest free match.
    { "Arial Black", Face::LiberationSansBold, Face::LiberationSansBold },
    { "Impact", Face::LiberationSansBold, Face::LiberationSansBold },
    { "Times New Roman", Face::LiberationSerif, Face::LiberationSerifBold },
    { "Times", Face::LiberationSerif, Face::LiberationSerifBold },
    { "Georgia", Face::LiberationSerif, Face::LiberationSerifBold },
    { "Serif", Face::LiberationSerif, Face::LiberationSerifBold },
    { "Liberation Serif", Face::LiberationSerif, Face::LiberationSerifBold },
    { "Courier New", Face::LiberationMono, Face::LiberationMonoBold },
    { "Courier", Face::LiberationMono, Face::LiberationMonoBold },
    { "Monaco", Face::LiberationMono, Face::LiberationMonoBold },
    { "Menlo", Face::LiberationMono, Face::LiberationMonoBold },
    { "Monospace", Face::LiberationMono, Face::LiberationMonoBold },
    { "Liberation Mono", Face::LiberationMono, Face::LiberationMonoBold },
} };

// The address of an embedded font file and its length in bytes.
struct FaceData
{
    const char* data;
    int size;
};

// In the order of FontMap::Face.
const std::array<FaceData, FontMap::kFaceCount> kFaceData{ {
    { OndrixFonts::DejaVuSans_ttf, OndrixFonts::DejaVuSans_ttfSize },
    { OndrixFonts::DejaVuSansBold_ttf, OndrixFonts::DejaVuSansBold_ttfSize },
    { OndrixFonts::LiberationSansRegular_ttf, OndrixFonts::LiberationSansRegular_ttfSize },
    { OndrixFonts::LiberationSansBold_ttf, OndrixFonts::LiberationSansBold_ttfSize },
    { OndrixFonts::LiberationSansItalic_ttf, OndrixFonts::LiberationSansItalic_ttfSize },
    { OndrixFonts::LiberationSansBoldItalic_ttf, OndrixFonts::LiberationSansBoldItalic_ttfSize },
    { OndrixFonts::LiberationSerifRegular_ttf, OndrixFonts::LiberationSerifRegular_ttfSize },
    { OndrixFonts::LiberationSerifBold_ttf, OndrixFonts::LiberationSerifBold_ttfSize },
    { OndrixFonts::LiberationMonoRegular_ttf, OndrixFonts::LiberationMonoRegular_ttfSize },
    { OndrixFonts::LiberationMonoBold_ttf, OndrixFonts::LiberationMonoBold_ttfSize },
} };
}

FontMap::Face FontMap::face_for(const juce::String& family, bool bold, bool italic)
{
    // Italic ignores the family entirely. Any italic request, even for a serif or mono family,
    // gets Liberation Sans italic or Liberation Sans bold italic.
    if (italic)
        return bold ? Face::LiberationSansBoldItalic : Face::LiberationSansItalic;
    // This is a linear, case-insensitive scan in which the first match wins, so "tahoma" and
    // "TAHOMA" both give DejaVu Sans. A family missing from the table falls through to the default
    // below.
    for (const FamilyRow& row : kFamilyFaces)
        if (family.equalsIgnoreCase(row.family))
            return bold ? row.bold : row.regular;
    return bold ? Face::DejaVuSansBold : Face::DejaVuSans;
}

// The enum value is used directly as the index. kFaceData must therefore list the faces in exactly
// the enum's order, or a face would get another face's font file.
const void* FontMap::data(Face face) { return kFaceData[(size_t) face].data; }

int FontMap::size(Face face) { return kFaceData[(size_t) face].size; }
