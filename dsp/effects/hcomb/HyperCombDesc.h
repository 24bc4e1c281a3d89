// Descriptor of the comb bank: six global parameters, then five for each
// of its eight voices.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace hcomb
{

enum Param
{
    Param_TUNE = 0,     // Semitones added to every voice, -12 to 12
    Param_DURATION,     // Decay time to -60 dB, 0.01 to 100 s
    Param_VOLUME,       // Output amplitude, 0.01 to 1
    Param_FLT_FREQ,     // Loop filter frequency, 20 to 20480 Hz
    Param_FLT_RESO,     // Loop filter resonance, 0 to 1
    Param_FLT_DAMP,     // Loop damping above the filter frequency, 0 to 1

    Param_VOICE_BASE
};

enum ParamVoice
{
    ParamVoice_POLARITY = 0,  // Polarity enum
    ParamVoice_NOTE,          // MIDI note, 12 to 92
    ParamVoice_FINETUNE,      // Semitones, -1 to 1
    ParamVoice_DUR_MULT,      // Factor on the duration, 0.1 to 10
    ParamVoice_GAIN,          // Amplitude, 0.1 to 10

    ParamVoice_NBR_ELT
};

enum Polarity
{
    Polarity_OFF = 0,
    Polarity_POS,
    Polarity_NEG
};

class HyperCombDesc : public common::EffectDesc
{
public:
    static constexpr int NBR_VOICES = 8;
    static constexpr int NBR_PARAM = Param_VOICE_BASE + NBR_VOICES * ParamVoice_NBR_ELT;

    HyperCombDesc();

    static constexpr int get_voice_param(int voice, ParamVoice param) { return Param_VOICE_BASE + voice * ParamVoice_NBR_ELT + param; }

private:
    void add_voice(int voice);
};

} // namespace hcomb
} // namespace pi
} // namespace mfx
