/*
 * Builds the descriptors of the Moog ladder effect's parameters, one per Param value, each
 * registered as a global parameter of the descriptor set. Two helpers build the layouts used
 * twice: a piecewise FM depth and a logarithmic frequency. Each name string holds
 * newline-separated forms, from the longest to the shortest.
 */
#include "dsp/effects/moog1/MoogLpfDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/Simple.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace moog1
{

namespace
{

// Category given to both frequency parameters, the cutoff and the self-FM low-pass.
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

// Linear from 0 to 1 over the lower half of the knob, logarithmic from 1
// to max over the upper half.
std::shared_ptr<TplPll> make_fm_amp(double max, const char* name)
{
    // The range runs from 0 to max and is shown in dB; callers pass 10 for the side chain and 100
    // for self-modulation, so knob 0.5 gives 1 in both cases.
    auto desc = std::make_shared<TplPll>(0, max, name, "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f");
    param::MapPiecewiseLinLog& map = desc->use_mapper();
    map.set_first_point(0);
    map.add_point(0.5, 1, false);
    map.add_point(1, max, true);
    return desc;
}

std::shared_ptr<TplLog> make_freq(const char* name, const char* format)
{
    // Logarithmic over 20 to 20480 Hz, ten octaves, so knob 0.5 falls on their geometric middle,
    // 640 Hz.
    auto desc = std::make_shared<TplLog>(20, 20480, name, "Hz", HelperDispNum::Preset_PLAIN, 0, format);
    desc->set_categ(kCategFreq);
    return desc;
}

} // namespace

MoogLpfDesc::MoogLpfDesc()
: EffectDesc(Param_NBR_ELT, 2, { "moog1", "Moog filter\nMoog flt\nMoogF", { "eq:filter" } })
{
    // Ten labels, as many as MoogLpf::NBR_MODES; the parameter's value is the label's index.
    _desc_set.put_glob_param(Param_MODE, std::make_shared<param::TplEnum>(
        "LP4\nLP2\nBP4\nBP2\nHP4\nHP2\nN4\nN2\nN2X\nPK", "Mode\nMo", "", 0, "%s"));

    // Three labels, matching MoogLpf's NBR_VARIANTS.
    _desc_set.put_glob_param(Param_VARIANT, std::make_shared<param::TplEnum>(
        "Standard\nQuantize\nFlip", "Variant\nVar", "", 0, "%s"));

    _desc_set.put_glob_param(Param_CUTOFF, make_freq(
        "Cutoff frequency\nCutoff freq\nCutoff\nFreq\nF", "%7.1f"));

    // Linear segments widen the region around the self-oscillation threshold of 1: knob 0.45 to
    // 0.75 covers only 0.9 to 1.05, while the last quarter spans 1.05 to 1.5.
    auto reso = std::make_shared<TplPll>(0, 1.5, "Resonance\nReso\nR", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f");
    param::MapPiecewiseLinLog& reso_map = reso->use_mapper();
    reso_map.set_first_point(0);
    reso_map.add_point(0.45, 0.9, false);
    reso_map.add_point(0.75, 1.05, false);
    reso_map.add_point(1, 1.5, false);
    _desc_set.put_glob_param(Param_RESO, reso);

    _desc_set.put_glob_param(Param_GAIN_COMP, std::make_shared<param::Simple>(
        "DC gain compensation\nGain compensation\nGain comp\nGComp\nGC"));

    _desc_set.put_glob_param(Param_SC_FM, std::make_shared<param::TplEnum>(
        "Off\nOn", "Side chain FM\nSideC FM\nScFM", "", 0, "%s"));

    _desc_set.put_glob_param(Param_SC_FM_AMP, make_fm_amp(10,
        "Side chain FM amplitude\nSide chain FM amp\nSideC FM amp\nScFM amp\nScA"));

    _desc_set.put_glob_param(Param_SELF_FM, std::make_shared<param::TplEnum>(
        "Off\nOn", "Self-FM\nSelFM\nSlFM", "", 0, "%s"));

    _desc_set.put_glob_param(Param_SELF_FM_AMP, make_fm_amp(100,
        "Self-FM amplitude\nSelf-FM amp\nSelFM amp\nSlFM amp\nSlA"));

    _desc_set.put_glob_param(Param_SELF_FM_LPF, make_freq(
        "Self-FM low-pass filter frequency\nSelf-FM LPF frequency\nSelf-FM LPF freq\n"
        "SelFM LP freq\nSelFM freq\nSlFm freq\nSlF", "%5.0f"));
}

} // namespace moog1
} // namespace pi
} // namespace mfx
