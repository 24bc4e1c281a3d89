#pragma once

// Runs the benchmarks the command line names, with JUCE (the editor, its
// timers and the hosted bundle need it) and a throw-away user folder, so
// that the processor's folders and preferences never land in the real home.
int run_benchmarks(int argc, char** argv);
