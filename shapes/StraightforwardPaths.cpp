/*
 * Counts live StraightforwardPaths objects in one process-wide atomic counter; active() reports
 * whether that count is above zero.
 */
#include "shapes/StraightforwardPaths.h"

#include <atomic>

namespace
{
std::atomic<int> straightforward_paths_alive { 0 };
}

StraightforwardPaths::StraightforwardPaths() { straightforward_paths_alive.fetch_add(1); }

StraightforwardPaths::~StraightforwardPaths() { straightforward_paths_alive.fetch_sub(1); }

bool StraightforwardPaths::active() { return straightforward_paths_alive.load() > 0; }
