/*
 * Forwards rate changes and sub-blocks to the library adapter, handing over Dry/Wet's values by
 * the index fixed at construction.
 */
#include "engine/FX_LibraryKind.h"

FX_LibraryKind::FX_LibraryKind(const NV_KindConfig& config, int dry_wet, double rate)
    : adapter(config, rate), dry_wet_index(dry_wet)
{
}

void FX_LibraryKind::set_Samplerate(double rate)
{
    adapter.set_Samplerate(rate);
}

void FX_LibraryKind::process(const FX_Block& b)
{
    adapter.filter(b.left, b.right, b.params, b.params[dry_wet_index], b.on, b.count);
}
