#include "dsp/effects/psh1/PitchShift1Desc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace psh1
{

namespace
{

constexpr double kSemitonesPerOctave = 12;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

} // namespace

PitchShift1Desc::PitchShift1Desc()
: EffectDesc(Param_NBR_ELT, 1, { "psh1", "Pitch shifter\nPitch sh", { "pitch-shift" } })
{
    // Shown in semitones; the unit string is the one the plug-in has always shown.
    auto pitch = std::make_shared<param::TplLin>(-1, 1, "Pitch\nPtch\nP", "%", 0, "%+6.2f");
    pitch->use_disp_num().set_scale(kSemitonesPerOctave, 0, false);
    _desc_set.put_glob_param(Param_PITCH, pitch);

    _desc_set.put_glob_param(Param_WIN_DUR, std::make_shared<TplLog>(
        0.01, 0.32, "Window duration\nWin duration\nWin dur\nW dur\nWD", "ms", HelperDispNum::Preset_MILLI, 0, "%5.1f"));
}

} // namespace psh1
} // namespace pi
} // namespace mfx
