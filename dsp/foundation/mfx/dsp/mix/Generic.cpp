#include "mfx/dsp/mix/Generic.h"

namespace mfx
{
namespace dsp
{
namespace mix
{

#define MFX_DSP_MIX_DEFINE_PTR(name) decltype(&Fpu::name) Generic::name = nullptr;
MFX_DSP_MIX_KERNEL_LIST(MFX_DSP_MIX_DEFINE_PTR)
#undef MFX_DSP_MIX_DEFINE_PTR

void Generic::setup()
{
    use_instance();
}

void Generic::setup_fpu()
{
#define MFX_DSP_MIX_SET_PTR(name) name = &Fpu::name;
    MFX_DSP_MIX_KERNEL_LIST(MFX_DSP_MIX_SET_PTR)
#undef MFX_DSP_MIX_SET_PTR
}

Generic::Generic()
{
    setup_fpu();
    _ready = true;
}

// The table is filled by the constructor of a function-local static, which
// the language runs exactly once even when several threads race here.
Generic& Generic::use_instance()
{
    static Generic instance;
    return instance;
}

}  // namespace mix
}  // namespace dsp
}  // namespace mfx
