/*
 * Builds a process-wide table of kernel pointers for 16-byte-aligned buffers. setup() constructs
 * one static instance whose constructor copies Generic's table and, if the CPU reports SSE,
 * replaces entries with the aligned Simd kernels. setup_unaligned() copies Generic's table without
 * going through the instance.
 */
#include "mfx/dsp/mix/Align.h"

#include "fstb/CpuId.h"
#include "fstb/DataAlign.h"
#include "mfx/dsp/mix/Generic.h"
#include "mfx/dsp/mix/Simd.h"

namespace mfx
{
namespace dsp
{
namespace mix
{

// Each pointer has the type of the Fpu function of the same name and stays null until a setup
// call.
#define MFX_DSP_MIX_DEFINE_PTR(name) decltype(&Fpu::name) Align::name = nullptr;
MFX_DSP_MIX_KERNEL_LIST(MFX_DSP_MIX_DEFINE_PTR)
#undef MFX_DSP_MIX_DEFINE_PTR

void Align::setup()
{
    use_instance();
}

void Align::setup_unaligned()
{
    Generic::setup();
// Rewrites every entry, so calling it after setup() drops the Simd kernels. A later setup() does
// not bring them back, since the instance is built only once.
#define MFX_DSP_MIX_COPY_PTR(name) name = Generic::name;
    MFX_DSP_MIX_KERNEL_LIST(MFX_DSP_MIX_COPY_PTR)
#undef MFX_DSP_MIX_COPY_PTR
}

Align::Align()
{
    // Generic's table goes in first, so entries with no Simd counterpart keep a valid kernel.
    setup_unaligned();
    const fstb::CpuId cpu;
    if (cpu._sse_flag)
    {
        setup_simd();
    }
    _ready = true;
}

// Filled once by the constructor of a function-local static (thread-safe).
Align& Align::use_instance()
{
    static Align instance;
    return instance;
}

void Align::setup_simd()
{
    using S = Simd<fstb::DataAlign<true>, fstb::DataAlign<true>>;

    scale_1_v              = &S::scale_1_v;
    scale_1_vlr            = &S::scale_1_vlr;
    scale_1_vlrauto        = &S::scale_1_vlrauto;
    scale_2_v              = &S::scale_2_v;
    scale_2_vlr            = &S::scale_2_vlr;
    copy_1_1               = &S::copy_1_1;
    copy_1_1_v             = &S::copy_1_1_v;
    copy_1_1_vlr           = &S::copy_1_1_vlr;
    copy_1_1_vlrauto       = &S::copy_1_1_vlrauto;
    copy_2_1               = &S::copy_2_1;
    copy_2_2_vlrauto       = &S::copy_2_2_vlrauto;
    copy_xfade_2_1_vlrauto = &S::copy_xfade_2_1_vlrauto;
    copy_mat_2_2_vlrauto   = &S::copy_mat_2_2_vlrauto;
    copy_2_2i              = &S::copy_2_2i;
    copy_2i_1              = &S::copy_2i_1;
    copy_2i_2              = &S::copy_2i_2;
    mix_1_1                = &S::mix_1_1;
    mix_1_1_v              = &S::mix_1_1_v;
    mix_1_1_vlrauto        = &S::mix_1_1_vlrauto;
    mix_2_1                = &S::mix_2_1;
    mix_mat_2_2_v          = &S::mix_mat_2_2_v;
    clear                  = &S::clear;
    add_sub_ip_2_2         = &S::add_sub_ip_2_2;
    sum_square_n_1         = &S::sum_square_n_1;
    sum_square_n_1_v       = &S::sum_square_n_1_v;
}

}  // namespace mix
}  // namespace dsp
}  // namespace mfx
