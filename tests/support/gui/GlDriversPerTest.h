#pragma once

#include "GlDrivers.h"

#include <gtest/gtest.h>

// Keeps Mesa's driver loaded once a test has loaded it. A whole suite runs in
// one process: a test whose display closed would otherwise unload the driver
// and its LLVM under a render thread that a later test starts, and the next
// load starts LLVM again in a process that already ran it (a crash seen under
// load). One load per process, as a DAW has it.
class GlDriversPerTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo&) override { keep_gl_drivers_loaded(); }

    // Registers the listener with GoogleTest, which owns it.
    static void install() { ::testing::UnitTest::GetInstance()->listeners().Append(new GlDriversPerTest()); }
};
