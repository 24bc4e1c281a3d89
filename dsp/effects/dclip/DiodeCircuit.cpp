/*
 * Setters only store a value and mark the coefficients stale. update_coefs runs at the start of
 * the next block, so several changes cost one recomputation. The block loops keep each circuit's
 * state in a local and write it back at the end.
 */
#include "dsp/effects/dclip/DiodeCircuit.h"


#include <initializer_list>

namespace mfx
{
namespace pi
{
namespace dclip
{

namespace
{

constexpr float kTwoPi = 6.2831855f;

} // namespace

void DiodeCircuit::set_sample_freq(float fs)
{
    _fo = fs;
    _dirty = true;
}

void DiodeCircuit::set_cutoff(float freq)
{
    // C = 1 / (2 pi R f): with R = 2200 ohms, a cutoff of 20480 Hz gives about 3.5 nF.
    _c = 1 / (R * kTwoPi * freq);
    _dirty = true;
}

void DiodeCircuit::set_diodes(const Diodes& diodes)
{
    _diodes = diodes;
    _dirty = true;
}

void DiodeCircuit::update_coefs()
{
    const float rc = R * _c;
    const float k = 1 / (1 + 2 * _fo * rc);
    _a = 1 / rc;
    _b = rc * k;

    // The negative side's terms carry the sign, so process_sample uses one formula for either
    // diode.
    _pos._p = _diodes._is_pos * R * k;
    _neg._p = -(_diodes._is_neg * R * k);
    _pos._q = 1 / (_diodes._n_pos * VT);
    _neg._q = -1 / (_diodes._n_neg * VT);
    _pos._g = fast_ln(_pos._q * _pos._p);
    _neg._g = fast_ln(_neg._q * _neg._p);
    _pos._w = _diodes._n_pos * VT;
    _neg._w = -(_diodes._n_neg * VT);

    _dirty = false;
}

void DiodeCircuit::process_block(float buf[], int nbr_spl)
{
    if (_dirty)
    {
        update_coefs();
    }
    float s = _s;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        buf[pos] = process_sample(buf[pos], s);
    }
    _s = s;
}

void DiodeCircuit::process_block_2(DiodeCircuit& c0, float buf0[], DiodeCircuit& c1, float buf1[], int nbr_spl)
{
    for (DiodeCircuit* c : { &c0, &c1 })
    {
        if (c->_dirty)
        {
            c->update_coefs();
        }
    }
    float s0 = c0._s;
    float s1 = c1._s;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        buf0[pos] = c0.process_sample(buf0[pos], s0);
        buf1[pos] = c1.process_sample(buf1[pos], s1);
    }
    c0._s = s0;
    c1._s = s1;
}

} // namespace dclip
} // namespace pi
} // namespace mfx
