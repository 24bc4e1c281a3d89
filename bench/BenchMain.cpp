#include "BenchMain.h"

#include "support/TempUserFolder.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

int run_benchmarks(int argc, char** argv)
{
    TempUserFolder user_folder;
    // JUCE shuts down on return, before the program's static objects go:
    // its last singletons still refer to some of them.
    juce::ScopedJuceInitialiser_GUI juce_init;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
