#pragma once

// Numbers that many effect tests share.
namespace ondrix_test
{

constexpr double kFs = 44100;  // the sample rate the effect tests run at
constexpr int kBlk = 64;       // the engine's sub-block, the block length effects run in

} // namespace ondrix_test
