// Categories of effect parameters. Every effect keeps all its parameters in
// the global category; the note category exists but stays empty.
#pragma once

namespace mfx
{
namespace piapi
{

enum ParamCateg : int
{
    ParamCateg_GLOBAL = 0,
    ParamCateg_NOTE,

    ParamCateg_NBR_ELT
};

} // namespace piapi
} // namespace mfx
