/*
 * Builds the effect kind for a type number. Own types index a table of makers, and each maker
 * calls its class's constructor with the arguments it accepts. Any other type becomes a library
 * adapter when a library config is given, or null otherwise. The caller owns the returned state.
 */
#include "engine/FX_Kinds.h"

#include "engine/Cycler_FX_BitRed.h"
#include "engine/Cycler_FX_Delay.h"
#include "engine/Cycler_FX_Distortion.h"
#include "engine/Cycler_FX_Filter.h"
#include "engine/Cycler_FX_Flanger.h"
#include "engine/Cycler_FX_Freeverb.h"
#include "engine/Cycler_FX_OldFilter.h"
#include "engine/Cycler_FX_Phaser.h"
#include "engine/Cycler_FX_Reverb.h"
#include "engine/Cycler_FX_RingMod.h"
#include "engine/Cycler_FX_Vask.h"
#include "engine/Cycler_FX_Volume.h"
#include "engine/FX_Catalogue.h"
#include "engine/FX_LibraryKind.h"

#include <iterator>
#include <type_traits>

namespace
{

using OwnMaker = std::unique_ptr<FX_Kind> (*)(double sample_rate, const fast_Bezier* bezier);

template <class Kind>
std::unique_ptr<FX_Kind> make_own(double rate, const fast_Bezier* bezier)
{
    // The choice is made at compile time. A class with a (rate, bezier) constructor gets both, one
    // with a rate constructor gets the rate, and any other gets none, so a row needs no per-class
    // code.
    if constexpr (std::is_constructible_v<Kind, double, const fast_Bezier*>)
        return std::make_unique<Kind>(rate, bezier);
    else if constexpr (std::is_constructible_v<Kind, double>)
        return std::make_unique<Kind>(rate);
    else
        return std::make_unique<Kind>();
}

// One row per own kind, by type.
constexpr OwnMaker kOwnKinds[] = {
    make_own<Cycler_FX_Delay>,        // 0 Delay
    make_own<Cycler_FX_Filter>,       // 1 Filter
    make_own<Cycler_FX_Distortion>,   // 2 Distortion
    make_own<Cycler_FX_Flanger>,      // 3 Flanger/Chorus
    make_own<Cycler_FX_Phaser>,       // 4 Phaser
    make_own<Cycler_FX_Freeverb>,     // 5 Reverb
    make_own<Cycler_FX_Volume>,       // 6 Volume
    make_own<Cycler_FX_RingMod>,      // 7 Ring/Amp Mod
    make_own<Cycler_FX_BitRed>,       // 8 Bit/Samplerate
    make_own<Cycler_FX_OldFilter>,    // 9 OldFilter
    make_own<Cycler_FX_Reverb>,       // 10 MegaVerb
    make_own<Cycler_FX_Vask>,         // 11 Vask
};
// The count comes from the table, so adding a row widens the own range that make accepts.
constexpr int kOwnKindCount = static_cast<int>(std::size(kOwnKinds));

}   // namespace

std::unique_ptr<FX_Kind> FX_Kinds::make(int type, double rate, const NV_KindConfig* library,
                                        const fast_Bezier* bezier)
{
    // Types 0 to 11 are own kinds. Any other type, a negative one included, falls through to the
    // library path.
    if (type >= 0 && type < kOwnKindCount)
        return kOwnKinds[type](rate, bezier);
    if (library != nullptr)
        return std::make_unique<FX_LibraryKind>(*library, FX_Catalogue::get_dry_wet_index(type), rate);
    return nullptr;
}
