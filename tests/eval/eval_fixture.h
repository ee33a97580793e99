#pragma once
// A core test that may change evaluation parameters and options: everything it touches is
// put back after each test.
#include <cstring>

#include "core_fixture.h"
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/fen.h"

class EvalTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    savedParams_ = EvalParams;
    savedHalf_ = FineEvalMarginHalf;
    savedSixteenth_ = FineEvalMarginSixteenth;
    std::memcpy(savedPawnBonus_, EndgamePawnBonus, sizeof savedPawnBonus_);
    savedComplexity_ = EvalComplexity;
  }
  void TearDown() override {
    EvalParams = savedParams_;
    FineEvalMarginHalf = savedHalf_;
    FineEvalMarginSixteenth = savedSixteenth_;
    std::memcpy(EndgamePawnBonus, savedPawnBonus_, sizeof savedPawnBonus_);
    EvalComplexity = savedComplexity_;
  }

  // Sets up the position and its phase, as a think would.
  static void Load(const char* fen, bool upsideDown = false) {
    SetPositionFromFen(fen, upsideDown);
    ComputeGamePhase();
  }

  // A window no margin can reach.
  static int WideEvaluate(int& units) { return Evaluate(-1000000, 1000000, units); }

 private:
  EvalParamSet savedParams_;
  int32_t savedHalf_, savedSixteenth_;
  int32_t savedPawnBonus_[6];
  uint8_t savedComplexity_;
};
