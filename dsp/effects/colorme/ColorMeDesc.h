// Descriptor of the vowel filter.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace colorme
{

enum Param
{
    Param_MORPH = 0,  // Position along the active vowels, 0 (first) to 1 (last)
    Param_RESO,       // Peak gain of every formant, 1 to 100 (0 to 40 dB)
    Param_Q,          // Selectivity of every formant, 1 to 100
    Param_TRANSP,     // Shift of every formant, -12 to +12 semitones
    Param_NBR_FORMANTS,  // Formants per vowel, 2 or 3
    Param_NBR_VOWELS,    // Vowels morphed across, 2 to 4
    Param_VOW_BASE,      // Vowel k (0 to 3): its type at VOW_BASE + 2 k, its formant set just after

    Param_NBR_ELT = Param_VOW_BASE + 8
};

enum VowelParam
{
    VowelParam_TYPE = 0,  // "i", "é" ... "o"
    VowelParam_SET,       // Formant table the type is read from

    VowelParam_NBR_ELT
};

class ColorMeDesc : public common::EffectDesc
{
public:
    static constexpr int NBR_VOWELS_MAX = 4;

    ColorMeDesc();

    static int get_vowel_param(int vowel, VowelParam param)
    {
        return Param_VOW_BASE + vowel * VowelParam_NBR_ELT + param;
    }
};

} // namespace colorme
} // namespace pi
} // namespace mfx
