/*
 * Gathers one instance of each of sixteen shaper types into a single object, and use() is the only
 * way to reach it. Every type is an instantiation of dsp::shape::FncFiniteAsym over a shape
 * function. The aliases let code name a shaper's type as well as read the shared instance. Because
 * the default constructor is private and use() returns a function-local static, all members are
 * built together the first time any caller reaches use(). They live until the program ends.
 */
#pragma once

#include "mfx/dsp/shape/FncFiniteAsym.h"
#include "mfx/dsp/shape/FncLin0.h"
#include "mfx/dsp/shape/FncScale.h"
#include "mfx/dsp/shape/WsAsinh.h"
#include "mfx/dsp/shape/WsAsym2.h"
#include "mfx/dsp/shape/WsAtan.h"
#include "mfx/dsp/shape/WsBreakBase.h"
#include "mfx/dsp/shape/WsLopsided.h"
#include "mfx/dsp/shape/WsOvershootAsym.h"
#include "mfx/dsp/shape/WsProgClipper.h"
#include "mfx/dsp/shape/WsPuncherA.h"
#include "mfx/dsp/shape/WsPuncherB.h"
#include "mfx/dsp/shape/WsSmartE.h"
#include "mfx/dsp/shape/WsTanh.h"

#include <ratio>

namespace mfx
{
namespace pi
{
namespace cdsp
{

// The tabulated waveshapers of the distortion effects, built once per
// process. Effects call use() (typically in their constructor) and then
// read the tables through the members or their types.
class ShaperBag
{
public:
    using ShaperTanh      = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::WsTanh, 4>;
    using ShaperAtan      = dsp::shape::FncFiniteAsym<-20, 20, dsp::shape::WsAtan, 2>;
    using ShaperAsinh     = dsp::shape::FncFiniteAsym<-256, 256, dsp::shape::WsAsinh, 1>;
    using ShaperAsinhS4   = dsp::shape::FncFiniteAsym<-20, 20, dsp::shape::FncScale<dsp::shape::WsAsinh, std::ratio<1, 4>>, 2>;
    using ShaperProgClip1 = dsp::shape::FncFiniteAsym<-20, 20, dsp::shape::WsProgClipper<std::ratio<2, 4>, std::ratio<4, 1>, std::ratio<2, 1>, std::ratio<175, 100>>, 2>;
    using ShaperProgClip2 = dsp::shape::FncFiniteAsym<-20, 20, dsp::shape::WsProgClipper<std::ratio<3, 4>, std::ratio<10, 1>, std::ratio<0, 1>, std::ratio<39, 10>>, 2>;
    using ShaperPuncherB0 = dsp::shape::FncFiniteAsym<-20, 20, dsp::shape::WsPuncherB<0>, 2>;
    using ShaperPuncherB1 = dsp::shape::FncFiniteAsym<-20, 20, dsp::shape::WsPuncherB<1>, 2>;
    using ShaperPuncherA  = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::WsPuncherA, 4>;
    using ShaperOvershoot = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::WsOvershootAsym, 4>;
    using ShaperLopsided  = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::WsLopsided, 4>;
    using ShaperSmartE1   = dsp::shape::FncFiniteAsym<-16, 16, dsp::shape::WsSmartE<std::ratio<-86, 100>, std::ratio<1, 1>>, 4>;
    using ShaperSmartE2   = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::WsSmartE<std::ratio<-86, 100>, std::ratio<2, 1>>, 4>;
    using ShaperTanhLin   = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::FncLin0<dsp::shape::WsTanh, std::ratio<1, 2>>, 4>;
    using ShaperBreakLin  = dsp::shape::FncFiniteAsym<-8, 8, dsp::shape::FncLin0<dsp::shape::WsBreakBase, std::ratio<3, 4>>, 4>;
    using ShaperAsym2     = dsp::shape::FncFiniteAsym<-256, 8, dsp::shape::WsAsym2, 2>;

    // The first call pays for default-constructing every member below. Later calls only return the
    // same reference.
    static ShaperBag& use();
    virtual ~ShaperBag() = default;

    // The members are public and are constructed in declaration order, from _s_tanh down to
    // _s_asym2, when the bag is built.
    ShaperTanh _s_tanh;
    ShaperAtan _s_atan;
    ShaperAsinh _s_asinh;
    ShaperAsinhS4 _s_asinh_s4;
    ShaperProgClip1 _s_prog_clip_1;
    ShaperProgClip2 _s_prog_clip_2;
    ShaperPuncherB0 _s_puncher_b0;
    ShaperPuncherB1 _s_puncher_b1;
    ShaperPuncherA _s_puncher_a;
    ShaperOvershoot _s_overshoot;
    ShaperLopsided _s_lopsided;
    ShaperSmartE1 _s_smart_e1;
    ShaperSmartE2 _s_smart_e2;
    ShaperTanhLin _s_tanh_lin;
    ShaperBreakLin _s_break_lin;
    ShaperAsym2 _s_asym2;

private:
    // Private, so use() is the only place a bag is default-constructed.
    ShaperBag() = default;
};

} // namespace cdsp
} // namespace pi
} // namespace mfx
