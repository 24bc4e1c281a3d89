/*
 * Declares the clipper's four global parameters: a logarithmic gain and cutoff, the diode shape as
 * a list of four names, and a pre-clip level. The pre-clip level uses a piecewise mapping
 * generated with logarithmic segments.
 */
#include "dsp/effects/dclip/DiodeClipperDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace dclip
{

namespace
{

constexpr int kCategFreq = 3;
constexpr int kPreclipSegments = 8;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

} // namespace

DiodeClipperDesc::DiodeClipperDesc()
: EffectDesc(Param_NBR_ELT, 1, {
    "dclip", "Diode clipper\nDiode clip\nD. clip\nDClip", { "distortion", "amp-simulator" } })
{
    _desc_set.put_glob_param(Param_GAIN, std::make_shared<TplLog>(
        0.1, 1000, "Distortion gain\nDist gain\nGain\nG", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    auto cutoff = std::make_shared<TplLog>(
        20, 20480,
        "Low-pass filter cutoff frequency\nLPF cutoff frequency\nLPF frequency\nLPF freq\nLPF",
        "Hz", HelperDispNum::Preset_PLAIN, 0, "%5.0f");
    // Only the cutoff is given this category.
    cutoff->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_CUTOFF, cutoff);

    // The name order must match the Shape enum and the rows of DiodeClipper::_diode_param_arr.
    _desc_set.put_glob_param(Param_SHAPE, std::make_shared<param::TplEnum>(
        "Sym-H\nAsym-H\nSym-S\nAsym-S", "Shape\nShp", ""));

    auto preclip = std::make_shared<TplPll>(
        1, 100, "Preclip level\nPreclip lvl\nPreclip\nPCl", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f");
    // The mapper is built from 8 segments across the 1 to 100 range.
    preclip->use_mapper().gen_log(kPreclipSegments);
    _desc_set.put_glob_param(Param_PRECLIP, preclip);
}

} // namespace dclip
} // namespace pi
} // namespace mfx
