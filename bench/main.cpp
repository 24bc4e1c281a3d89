/*
 * Hands the command line to run_benchmarks and returns its status.
 */
#include "BenchMain.h"

int main(int argc, char** argv)
{
    return run_benchmarks(argc, argv);
}
