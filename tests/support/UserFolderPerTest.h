#pragma once

#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

// Empties the test program's user folder before every test, so each test
// starts as in a process of its own even when a whole suite runs in one.
class UserFolderPerTest : public ::testing::EmptyTestEventListener
{
public:
    explicit UserFolderPerTest(const TempUserFolder& user_folder) : folder(user_folder) {}

    void OnTestStart(const ::testing::TestInfo&) override { folder.empty(); }

    // Registers a listener for `folder` with GoogleTest, which owns it.
    static void install(const TempUserFolder& folder)
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new UserFolderPerTest(folder));
    }

private:
    const TempUserFolder& folder;
};
