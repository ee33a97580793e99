#pragma once
// Builds the core's tables once per test program, from the shipped evaluation script.
#include <gtest/gtest.h>

#include "eval/core_setup.h"

inline void EnsureCoreTables() {
  static const bool ready = SetUpCore(JB_DATA "/PosVal.txt");
  ASSERT_TRUE(ready) << "data/PosVal.txt must load";
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureCoreTables(); }
};
