/*
 * Registers the modelled wah's two global parameters: a plain pedal position and an enumerated
 * model type.
 */
#include "dsp/effects/wah2/Wah2Desc.h"

#include "mfx/pi/param/Simple.h"
#include "mfx/pi/param/TplEnum.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace wah2
{

namespace
{

constexpr int kFlagsPos = 1;

} // namespace

Wah2Desc::Wah2Desc()
: EffectDesc(Param_NBR_ELT, 1, { "wah2", "Wah-wah (CryBaby)", { "eq:filter" } })
{
    auto pos = std::make_shared<param::Simple>("Position\nPos");
    pos->set_flags(kFlagsPos);
    _desc_set.put_glob_param(Param_POS, pos);

    // The names follow the row order of Wah2's model table, so the enum index selects the matching
    // row.
    _desc_set.put_glob_param(Param_TYPE, std::make_shared<param::TplEnum>(
        "GCB-95\nV-847\nOriginal\nBrassel\nVocal\nExtreme", "Type", "", 0, "%s"));
}

} // namespace wah2
} // namespace pi
} // namespace mfx
