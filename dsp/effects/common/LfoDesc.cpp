/*
 * Registers the shared LFO-shape descriptors at consecutive global indices from a base, so every
 * modulation effect gets the same ranges, labels and display.
 */
#include "dsp/effects/common/LfoDesc.h"

#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace common
{

namespace
{

using param::HelperDispNum;

// Percent parameters run from 0 to 1 internally and use the percent display preset.
void add_percent(ParamDescSet& desc_set, int index, const char* name)
{
    auto desc = std::make_shared<param::TplLin>(0, 1, name, "%", 0, "%5.1f");
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    desc_set.put_glob_param(index, desc);
}

// Enums carry their item labels and no unit.
void add_enum(ParamDescSet& desc_set, int index, const char* labels, const char* name)
{
    desc_set.put_glob_param(index, std::make_shared<param::TplEnum>(labels, name, ""));
}

} // namespace

// Indices come from base plus LfoParam, so the call order here does not set the layout. Slots base
// through base + 10 must lie within the descriptor set.
void LfoDesc::add(ParamDescSet& desc_set, int base, SnhName snh_name)
{
    // The order of the waveform items matches the type table in LfoSection::conv_waveform_to_type.
    add_enum(desc_set, base + LfoParam_WAVEFORM,
        "Sine\nTriangle\nSquare\nSaw\nParabola\nBiphase\nN-Phase\nVarislope\nNoise", "W\nWavef\nWaveform");
    // snh_name changes only the capitalization of the two longest names.
    add_percent(desc_set, base + LfoParam_SNH, (snh_name == SnhName::TITLE)
        ? "SnH\nSplHold\nSample & Hold\nSample And Hold"
        : "SnH\nSplHold\nSample & hold\nSample and hold");
    add_percent(desc_set, base + LfoParam_SMOOTH, "Sm\nSmooth\nSmoothing");
    add_percent(desc_set, base + LfoParam_CHAOS, "C\nChaos\nChaos amt\nChaos amount");
    add_percent(desc_set, base + LfoParam_PH_DIST_AMT,
        "PDA\nPhDistA\nPhDistAmt\nPhase dist amt\nPhase dist amount\nPhase distortion amount");
    add_percent(desc_set, base + LfoParam_PH_DIST_OFS,
        "PDO\nPhDistO\nPhDistOfs\nPhase dist ofs\nPhase dist offset\nPhase distortion offset");
    add_enum(desc_set, base + LfoParam_SIGN, "Normal\nInvert", "Si\nSign");
    add_enum(desc_set, base + LfoParam_POLARITY, "Bipolar\nUnipolar", "Po\nPolar\nPolarity");
    add_percent(desc_set, base + LfoParam_VAR1, "V1\nVar 1\nVariation 1");
    add_percent(desc_set, base + LfoParam_VAR2, "V2\nVar 2\nVariation 2");

    // Phase is stored as 0 to 1 of a period and displayed scaled by 360; for example, 0.25 shows
    // as 90 degrees.
    auto phase = std::make_shared<param::TplLin>(0, 1, "PS\nPh set\nPhase set", "°", 0, "%3.0f");
    phase->use_disp_num().set_scale(360);
    desc_set.put_glob_param(base + LfoParam_PHASE_SET, phase);
}

} // namespace common
} // namespace pi
} // namespace mfx
