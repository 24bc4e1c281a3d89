#pragma once

#include <cstddef>
#include <limits>

// Numbers that many engine tests share.
constexpr double kRate = 44100.0;   // the sample rate the engine tests run at
constexpr int kBlock = 64;          // one sub-block of the engine
constexpr size_t kSamples = kBlock;
constexpr double kPi = 3.14159265358979323846;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Slot 10 of the built-in structure (element "PR11") is a plain knob at 0.5.
constexpr int kKnobSlot = 10;

// Effect kinds the engine tests build: Volume, and Norvale Wah, a library
// kind with two driven parameters like the recording plug-in.
constexpr int kVolume = 6;
constexpr int kWah = 86;
