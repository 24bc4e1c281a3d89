/*
 * Builds the vowel filter's parameter descriptors in the order of the Param enum, with each
 * vowel's type and set placed by get_vowel_param.
 */
#include "dsp/effects/colorme/ColorMeDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/Simple.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplInt.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace colorme
{

namespace
{

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

} // namespace

// Declares Param_NBR_ELT parameters and one input; the name strings hold newline-separated
// variants of decreasing length.
ColorMeDesc::ColorMeDesc()
: EffectDesc(Param_NBR_ELT, 1, { "colorme", "Color Me\nColorMe\nColMe", { "eq:filter", "vocal" } })
{
    auto morph = std::make_shared<param::Simple>("Vowel morphing\nMorphing\nMorph\nMor");
    morph->set_flags(1);
    _desc_set.put_glob_param(Param_MORPH, morph);

    // Resonance and Q map 1 to 100 on a log scale; resonance is shown as a gain in dB, so 100
    // displays as +40 dB.
    _desc_set.put_glob_param(Param_RESO, std::make_shared<TplLog>(
        1, 100, "Formant resonance\nFormant reso\nReso\nRes", "dB",
        HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    _desc_set.put_glob_param(Param_Q, std::make_shared<TplLog>(
        1, 100, "Formant selectivity\nFormant Q\nQ", "", HelperDispNum::Preset_PLAIN, 0, "%5.1f"));

    _desc_set.put_glob_param(Param_TRANSP, std::make_shared<param::TplLin>(
        -12, 12, "Formant transpose\nFormant transp\nTranspose\nTransp\nTrn", "semitones", 0, "%+5.1f"));

    // The integer ranges match the engine: two or three formants, since the table has three, and
    // two to four vowels, matching NBR_VOWELS_MAX.
    _desc_set.put_glob_param(Param_NBR_FORMANTS, std::make_shared<param::TplInt>(
        2, 3, "Number of formants\nN formants\nFormants\nFrm", "", 0, "%.0f"));

    _desc_set.put_glob_param(Param_NBR_VOWELS, std::make_shared<param::TplInt>(
        2, 4, "Number of vowels\nN vowels\nVowels\nVow", "", 0, "%.0f"));

    // Type labels follow the table's vowel order and set labels follow its first index. vowel + 1
    // fills %d, so names count from 1 while get_vowel_param counts from 0; "Vowel 3 type" is index
    // 6 + 2 * 2 = 10.
    for (int vowel = 0; vowel < NBR_VOWELS_MAX; ++vowel)
    {
        _desc_set.put_glob_param(get_vowel_param(vowel, VowelParam_TYPE), std::make_shared<param::TplEnum>(
            "i\né\nè\na\nu\neu\nœ\nou\nau\no", "Vowel %d type\nV %d type\nV%dT", "", vowel + 1, "%s"));
        _desc_set.put_glob_param(get_vowel_param(vowel, VowelParam_SET), std::make_shared<param::TplEnum>(
            "Call\nGD\nG&A", "Vowel %d set\nV %d set\nV%dS", "", vowel + 1, "%s"));
    }
}

} // namespace colorme
} // namespace pi
} // namespace mfx
