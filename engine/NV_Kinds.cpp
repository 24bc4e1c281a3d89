#include "engine/NV_Kinds.h"

#include "dsp/effects/colorme/ColorMe.h"
#include "dsp/effects/colorme/ColorMeDesc.h"
#include "dsp/effects/cpx/Compex.h"
#include "dsp/effects/cpx/CompexDesc.h"
#include "dsp/effects/dclip/DiodeClipper.h"
#include "dsp/effects/dclip/DiodeClipperDesc.h"
#include "dsp/effects/dist1/DistoSimple.h"
#include "dsp/effects/dist1/DistoSimpleDesc.h"
#include "dsp/effects/dist2/Disto2x.h"
#include "dsp/effects/dist2/Disto2xDesc.h"
#include "dsp/effects/dist3/Dist3.h"
#include "dsp/effects/dist3/Dist3Desc.h"
#include "dsp/effects/distapf/DistApf.h"
#include "dsp/effects/distapf/DistApfDesc.h"
#include "dsp/effects/distpwm/DistoPwm.h"
#include "dsp/effects/distpwm/DistoPwmDesc.h"
#include "dsp/effects/distpwm2/DistoPwm2.h"
#include "dsp/effects/distpwm2/DistoPwm2Desc.h"
#include "dsp/effects/dly1/Delay.h"
#include "dsp/effects/dly1/DelayDesc.h"
#include "dsp/effects/dtone1/DistTone.h"
#include "dsp/effects/dtone1/DistToneDesc.h"
#include "dsp/effects/flancho/Flancho.h"
#include "dsp/effects/flancho/FlanchoDesc.h"
#include "dsp/effects/freqsh/FreqShiftDesc.h"
#include "dsp/effects/freqsh/FrequencyShifter.h"
#include "dsp/effects/fv/Freeverb.h"
#include "dsp/effects/fv/FreeverbDesc.h"
#include "dsp/effects/hcomb/HyperComb.h"
#include "dsp/effects/hcomb/HyperCombDesc.h"
#include "dsp/effects/lpfs/Squeezer.h"
#include "dsp/effects/lpfs/SqueezerDesc.h"
#include "dsp/effects/moog1/MoogLpf.h"
#include "dsp/effects/moog1/MoogLpfDesc.h"
#include "dsp/effects/nzbl/VivizOdadud.h"
#include "dsp/effects/nzbl/VivizOdadudDesc.h"
#include "dsp/effects/nzcl/ZevozOzeduver.h"
#include "dsp/effects/nzcl/ZevozOzeduverDesc.h"
#include "dsp/effects/phase1/Phaser.h"
#include "dsp/effects/phase1/PhaserDesc.h"
#include "dsp/effects/phase2/Phaser2.h"
#include "dsp/effects/phase2/Phaser2Desc.h"
#include "dsp/effects/psh1/PitchShift1.h"
#include "dsp/effects/psh1/PitchShift1Desc.h"
#include "dsp/effects/rirev/VevidEdov.h"
#include "dsp/effects/rirev/VevidEdovDesc.h"
#include "dsp/effects/spkem/SpeakerEmu.h"
#include "dsp/effects/spkem/SpeakerEmuDesc.h"
#include "dsp/effects/trem1/Tremolo.h"
#include "dsp/effects/trem1/TremoloDesc.h"
#include "dsp/effects/tremh/HarmTrem.h"
#include "dsp/effects/tremh/HarmTremDesc.h"
#include "dsp/effects/wah1/Wah.h"
#include "dsp/effects/wah1/WahDesc.h"
#include "dsp/effects/wah2/Wah2.h"
#include "dsp/effects/wah2/Wah2Desc.h"
#include "shapes/StraightforwardPaths.h"

namespace
{

template <class Plugin>
std::unique_ptr<mfx::piapi::PluginInterface> make_plugin()
{
    return std::make_unique<Plugin>();
}

template <class Desc>
std::unique_ptr<mfx::piapi::PluginDescInterface> make_desc()
{
    return std::make_unique<Desc>();
}

// A kind whose slot parameters 0 .. driven - 1 drive the plug-in's parameters one to one.
template <class Plugin, class Desc>
constexpr NV_KindConfig wired(int driven)
{
    NV_KindConfig config;
    config.make_plugin = make_plugin<Plugin>;
    config.make_desc = make_desc<Desc>;
    config.driven = driven;
    return config;
}

// The ladder runs its two channels in one loop, unless made for a test
// that compares the loop with one ladder at a time.
std::unique_ptr<mfx::piapi::PluginInterface> make_moog_lpf()
{
    return std::make_unique<mfx::pi::moog1::MoogLpf>(StraightforwardPaths::active());
}

// The ladder filter. Its Mode knob has an eleventh mode the filter lacks,
// so the knob reads as its unit's mode labels; the side-chain switch stays
// off, as the slot has no side-chain input; a fast cutoff sweep also sends
// where it ends; and the ladder, which saturates, gets a tenth of the level.
constexpr NV_KindConfig moog_lpf()
{
    NV_KindConfig config = wired<mfx::pi::moog1::MoogLpf, mfx::pi::moog1::MoogLpfDesc>(mfx::pi::moog1::Param_NBR_ELT);
    config.make_plugin = make_moog_lpf;
    config.unit_labelled = 1;
    config.held_at_zero = mfx::pi::moog1::Param_SC_FM;
    config.leap_param = mfx::pi::moog1::Param_CUTOFF;
    config.plugin_level = 0.1f;
    config.moog_modes = true;
    return config;
}

constexpr NV_KindConfig kCompexConfig = wired<mfx::pi::cpx::Compex, mfx::pi::cpx::CompexDesc>(mfx::pi::cpx::Param_NBR_ELT);
constexpr NV_KindConfig kDistoSimpleConfig =
    wired<mfx::pi::dist1::DistoSimple, mfx::pi::dist1::DistoSimpleDesc>(mfx::pi::dist1::Param_NBR_ELT);
constexpr NV_KindConfig kMoogLpfConfig = moog_lpf();
constexpr NV_KindConfig kColorMeConfig =
    wired<mfx::pi::colorme::ColorMe, mfx::pi::colorme::ColorMeDesc>(mfx::pi::colorme::Param_NBR_ELT);
constexpr NV_KindConfig kDiodeClipperConfig =
    wired<mfx::pi::dclip::DiodeClipper, mfx::pi::dclip::DiodeClipperDesc>(mfx::pi::dclip::Param_NBR_ELT);
constexpr NV_KindConfig kDistApfConfig =
    wired<mfx::pi::distapf::DistApf, mfx::pi::distapf::DistApfDesc>(mfx::pi::distapf::Param_NBR_ELT);
constexpr NV_KindConfig kDist3Config =
    wired<mfx::pi::dist3::Dist3, mfx::pi::dist3::Dist3Desc>(mfx::pi::dist3::Param_NBR_ELT);
constexpr NV_KindConfig kDisto2xConfig =
    wired<mfx::pi::dist2::Disto2x, mfx::pi::dist2::Disto2xDesc>(mfx::pi::dist2::Param_NBR_ELT);
constexpr NV_KindConfig kDistoPwmConfig =
    wired<mfx::pi::distpwm::DistoPwm, mfx::pi::distpwm::DistoPwmDesc>(mfx::pi::distpwm::Param_NBR_ELT);
constexpr NV_KindConfig kDelayConfig = wired<mfx::pi::dly1::Delay, mfx::pi::dly1::DelayDesc>(mfx::pi::dly1::Param_NBR_ELT);
// Its slot has knobs for the first three of its parameters only; the
// others keep the plug-in's construction values.
constexpr NV_KindConfig kDistoPwm2Config = wired<mfx::pi::distpwm2::DistoPwm2, mfx::pi::distpwm2::DistoPwm2Desc>(3);
constexpr NV_KindConfig kDistToneConfig =
    wired<mfx::pi::dtone1::DistTone, mfx::pi::dtone1::DistToneDesc>(mfx::pi::dtone1::Param_NBR_ELT);
// The noise reducers: every plug-in parameter has its knob.
constexpr NV_KindConfig kVivizOdadudConfig =
    wired<mfx::pi::nzbl::VivizOdadud, mfx::pi::nzbl::VivizOdadudDesc>(mfx::pi::nzbl::Param_NBR_ELT);
constexpr NV_KindConfig kZevozOzeduverConfig =
    wired<mfx::pi::nzcl::ZevozOzeduver, mfx::pi::nzcl::ZevozOzeduverDesc>(mfx::pi::nzcl::kNbrParams);

// A kind whose plug-in keeps running while the slot is fully dry: its LFOs
// or its reverb tail go on.
template <class Plugin, class Desc>
constexpr NV_KindConfig wired_always_running(int driven)
{
    NV_KindConfig config = wired<Plugin, Desc>(driven);
    config.dry_wet_zero_exit = false;
    return config;
}

constexpr NV_KindConfig kFlanchoConfig =
    wired_always_running<mfx::pi::flancho::Flancho, mfx::pi::flancho::FlanchoDesc>(mfx::pi::flancho::Param_NBR_ELT);
constexpr NV_KindConfig kFreeverbConfig =
    wired_always_running<mfx::pi::fv::Freeverb, mfx::pi::fv::FreeverbDesc>(mfx::pi::fv::Param_NBR_ELT);
constexpr NV_KindConfig kFreqShiftConfig =
    wired<mfx::pi::freqsh::FrequencyShifter, mfx::pi::freqsh::FreqShiftDesc>(mfx::pi::freqsh::Param_NBR_ELT);

// The modulation effects, every plug-in parameter on a knob of its own
constexpr NV_KindConfig kHarmTremConfig =
    wired<mfx::pi::tremh::HarmTrem, mfx::pi::tremh::HarmTremDesc>(mfx::pi::tremh::Param_NBR_ELT);
constexpr NV_KindConfig kPhaserConfig =
    wired<mfx::pi::phase1::Phaser, mfx::pi::phase1::PhaserDesc>(mfx::pi::phase1::Param_NBR_ELT);
constexpr NV_KindConfig kPhaser2Config =
    wired<mfx::pi::phase2::Phaser2, mfx::pi::phase2::Phaser2Desc>(mfx::pi::phase2::Param_NBR_ELT);
constexpr NV_KindConfig kVevidEdovConfig =
    wired<mfx::pi::rirev::VevidEdov, mfx::pi::rirev::VevidEdovDesc>(mfx::pi::rirev::Param_NBR_ELT);
constexpr NV_KindConfig kTremoloConfig =
    wired<mfx::pi::trem1::Tremolo, mfx::pi::trem1::TremoloDesc>(mfx::pi::trem1::Param_NBR_ELT);

// The wahs and the pitch shifter, both parameters on knobs
constexpr NV_KindConfig kWahConfig = wired<mfx::pi::wah1::Wah, mfx::pi::wah1::WahDesc>(mfx::pi::wah1::Param_NBR_ELT);
constexpr NV_KindConfig kWah2Config = wired<mfx::pi::wah2::Wah2, mfx::pi::wah2::Wah2Desc>(mfx::pi::wah2::Param_NBR_ELT);
constexpr NV_KindConfig kPitchShiftConfig =
    wired<mfx::pi::psh1::PitchShift1, mfx::pi::psh1::PitchShift1Desc>(mfx::pi::psh1::Param_NBR_ELT);

// The comb bank keeps ringing at Dry/Wet 0. Its slot has knobs for the
// global parameters and voices 0 to 3 only.
constexpr NV_KindConfig hyper_comb()
{
    NV_KindConfig config = wired<mfx::pi::hcomb::HyperComb, mfx::pi::hcomb::HyperCombDesc>(
        mfx::pi::hcomb::HyperCombDesc::get_voice_param(4, mfx::pi::hcomb::ParamVoice_POLARITY));
    config.dry_wet_zero_exit = false;
    return config;
}

constexpr NV_KindConfig kHyperCombConfig = hyper_comb();
constexpr NV_KindConfig kSpeakerEmuConfig =
    wired<mfx::pi::spkem::SpeakerEmu, mfx::pi::spkem::SpeakerEmuDesc>(mfx::pi::spkem::Param_NBR_ELT);
constexpr NV_KindConfig kSqueezerConfig =
    wired<mfx::pi::lpfs::Squeezer, mfx::pi::lpfs::SqueezerDesc>(mfx::pi::lpfs::Param_NBR_ELT);

constexpr NV_KindConfig kConfigs[NV_Kinds::kLastType - NV_Kinds::kFirstType + 1] = {
    kColorMeConfig,              // 60 Color Me
    kCompexConfig,               // 61 Compex
    kDelayConfig,                // 62 Delay
    kDiodeClipperConfig,         // 63 Diode Clipper
    kDist3Config,                // 64 Dist 3
    kDistApfConfig,              // 65 Dist APF
    kDisto2xConfig,              // 66 Disto 2X
    kDistoPwmConfig,             // 67 Disto PWM
    kDistoPwm2Config,            // 68 Disto PWM 2
    kDistoSimpleConfig,          // 69 Disto Simple
    kDistToneConfig,             // 70 Dist Tone
    kFlanchoConfig,              // 71 Flancho
    kFreeverbConfig,             // 72 Freeverb
    kFreqShiftConfig,            // 73 Frequency Shifter
    kHarmTremConfig,             // 74 Harmonic Tremolo
    kHyperCombConfig,            // 75 Zuriv Udav (Hypercomb)
    kMoogLpfConfig,              // 76 Moog LPF
    kVivizOdadudConfig,          // 77 Viviz Odadud
    kZevozOzeduverConfig,        // 78 Zevoz Ozeduver
    kPhaserConfig,               // 79 Phaser
    kPhaser2Config,              // 80 Phaser 2
    kPitchShiftConfig,           // 81 Pitch Shifter
    kVevidEdovConfig,            // 82 Vevid Edov
    kSpeakerEmuConfig,           // 83 Speaker Emulator
    kSqueezerConfig,             // 84 Squeezer
    kTremoloConfig,              // 85 Tremolo
    kWahConfig,                  // 86 Wah
    kWah2Config,                 // 87 Wah 2
};

}   // namespace

const NV_KindConfig* NV_Kinds::row(int type)
{
    return is_library_type(type) ? &kConfigs[type - kFirstType] : nullptr;
}
