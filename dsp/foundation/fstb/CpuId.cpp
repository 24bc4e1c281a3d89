/*
 * Fills the feature flags from the CPUID instruction. Standard leaf 1 is always read. Leaf 7 and
 * extended leaf 0x80000001 are read only when the reported maximum leaf reaches them. On other
 * processors nothing is queried and every flag stays false.
 */
#include "fstb/CpuId.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace fstb
{

namespace
{

struct Regs
{
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
};

// Sub-leaf 0 for every query.
Regs query(unsigned int leaf)
{
    Regs r;
#if defined(__x86_64__) || defined(__i386__)
    // Leaf 7 keeps its feature bits in sub-leaf 0, so the sub-leaf is passed explicitly.
    __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
#else
    (void) leaf;
#endif
    return r;
}

bool bit(unsigned int reg, int pos)
{
    return ((reg >> pos) & 1u) != 0;
}

} // namespace

CpuId::CpuId()
{
#if defined(__x86_64__) || defined(__i386__)
    // Leaf 0 reports the highest standard leaf in eax.
    const unsigned int max_leaf = query(0).eax;

    const Regs l1 = query(1);
    _mmx_flag    = bit(l1.edx, 23);
    _sse_flag    = bit(l1.edx, 25);
    _sse2_flag   = bit(l1.edx, 26);
    _sse3_flag   = bit(l1.ecx, 0);
    _ssse3_flag  = bit(l1.ecx, 9);
    _cx16_flag   = bit(l1.ecx, 13);
    _ecx16_flag  = bit(l1.ecx, 16);
    _sse41_flag  = bit(l1.ecx, 19);
    _sse42_flag  = bit(l1.ecx, 20);
    _popcnt_flag = bit(l1.ecx, 23);
    _avx_flag    = bit(l1.ecx, 28);
    _f16c_flag   = bit(l1.ecx, 29);

    if (max_leaf >= 7)
    {
        const Regs l7 = query(7);
        _bmi1_flag    = bit(l7.ebx, 3);
        _avx2_flag    = bit(l7.ebx, 5);
        _bmi2_flag    = bit(l7.ebx, 8);
        _avx512f_flag = bit(l7.ebx, 16);
    }

    // Leaf 0x80000000 reports the highest extended leaf in eax.
    const unsigned int max_ext_leaf = query(0x80000000u).eax;
    if (max_ext_leaf >= 0x80000001u)
    {
        const Regs le = query(0x80000001u);
        _ext_ecx31_flag = bit(le.ecx, 31);
        _sse4a_flag     = bit(le.ecx, 6);
        _fma4_flag      = bit(le.ecx, 16);
        // _isse_flag holds when either SSE or this extended bit is reported.
        _isse_flag      = _sse_flag || bit(le.edx, 22);
    }
#endif
}

} // namespace fstb
