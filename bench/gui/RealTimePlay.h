#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

class VornAudioProcessor;

namespace RealTimePlay
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr double kRunSeconds = 4.0;
constexpr double kWarmUpSeconds = 0.5;

struct AudioThreadFigures
{
    double mean_us = 0.0;
    double longest_us = 0.0;
    long blocks = 0;
};

double seconds_of(clockid_t clock);

// The processor playing a sine at real-time pace on its own thread, transport
// running, each block's thread CPU time measured after a warm-up, while
// `message_loop` runs on the calling (message) thread.
AudioThreadFigures play(VornAudioProcessor& processor, const std::function<void()>& message_loop);

// The figures as the benchmark's counters.
void report(benchmark::State& state, const AudioThreadFigures& audio);
}   // namespace RealTimePlay
