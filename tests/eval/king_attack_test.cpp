#include <ostream>
#include <random>

#include "eval_fixture.h"
#include "random_play.h"

namespace {

struct AttackCase {
  const char* name;
  const char* fen;                        // Red attacks Black's king on e9
  int32_t* (*param)(EvalParamSet& e);     // a parameter that must enter the attacker's score, or null
  int factor;                             // how often it enters
  int units;                              // the attacker's count; -1 not checked
};
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

const AttackCase AttackCases[] = {
    // Both advisors home, king home: a cannon on the king's file with nothing between.
    {"HollowCannon", "3aka3/9/9/9/9/4C4/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.HollowCannonThreat[5]; }, 1, 2},
    {"HollowCannonNearer", "3aka3/9/9/4C4/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.HollowCannonThreat[3]; }, 1, 2},
    // The same cannon over the defender's knight on the palace centre.
    {"CentralCannonOverCentreKnight", "3aka3/4n4/9/9/9/4C4/9/9/9/3K5 w",
     [](EvalParamSet& e) { return &e.CentralCannonThreat[5]; }, 4, 1},
    {"CentralCannonOverPawn", "3aka3/9/9/4p4/9/4C4/9/9/9/3K5 w",
     [](EvalParamSet& e) { return &e.CentralCannonThreat[5]; }, 0, 1},
    // A cannon on the back rank, one screen from the king.
    {"BackRankCannonOverScreen", "C2aka3/9/9/9/9/9/9/9/9/3K5 w", nullptr, 0, 1},
    {"BackRankCannonCentreAdvisor", "C2ak4/4a4/9/9/9/9/9/9/9/3K5 w", nullptr, 0, 1},
    {"BackRankCannonDirect", "C3ka3/4a4/9/9/9/9/9/9/9/3K5 w", nullptr, 0, 1},
    // Advisors on the centre and one corner: the central cannon, and the door it keeps shut
    // when the attacker covers the empty corner.
    {"CentralCannonDoorCovered", "3ak4/4a4/9/9/9/4C4/9/5R3/9/3K5 w",
     [](EvalParamSet& e) { return &e.CannonDoorBonus; }, 1, -1},
    {"CentralCannonDoorOpen", "3ak4/4a4/9/9/9/4C4/9/9/9/3K5 w",
     [](EvalParamSet& e) { return &e.CannonDoorBonus; }, 0, 1},
    {"CentralCannonBesideCentreAdvisor", "3ak4/4a4/9/9/9/4C4/9/9/9/3K5 w",
     [](EvalParamSet& e) { return &e.CentralCannonThreat[5]; }, 1, 1},
    {"KingOnPalaceCentre", "3a1a3/4k4/9/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.CentreKingPenalty; }, 1, 0},
    // Rooks: two threatening ones against a defender short of advisors.
    {"TwoRooksOneAdvisor", "3ak4/2R3R2/9/9/9/9/9/9/9/3K5 w",
     [](EvalParamSet& e) { return &e.RooksVsAdvisorBonus[0]; }, 1, 4},
    {"TwoRooksOneAdvisorNotBoth", "3ak4/2R3R2/9/9/9/9/9/9/9/3K5 w",
     [](EvalParamSet& e) { return &e.RooksVsAdvisorBonus[1]; }, 0, 4},
    {"TwoRooksNoAdvisor", "4k4/2R3R2/9/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.RooksVsAdvisorBonus[1]; },
     1, 4},
    // On the flank the advisors cover, a rook counts once.
    {"RookOnCoveredFlank", "3ak4/2R1a4/9/9/9/9/9/9/9/3K5 w", nullptr, 0, 1},
    {"RookOnOpenFlank", "3ak4/4a1R2/9/9/9/9/9/9/9/3K5 w", nullptr, 0, 2},
    // A knight in the zone with four free legs.
    {"KnightFreeLegs", "3aka3/9/2N6/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.KnightLegBonus[4]; }, 1, 2},
    // The board's edge is no free leg.
    {"KnightOnTheEdge", "1N1aka3/9/9/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.KnightLegBonus[3]; }, 1, 2},
    // Zone count: a cannon in the zone on the king's row, advisors in no pattern or gone.
    {"ZoneCannonNoPattern", "C2ak4/9/3a5/9/9/9/9/9/9/3K5 w", nullptr, 0, 1},
    {"ZoneCannonNoAdvisors", "C3k4/9/9/9/9/9/9/9/9/3K5 w", nullptr, 0, 1},
    // An attacker without rooks, knights and cannons pays all three penalties.
    {"MissingRooks", "rn1aka3/9/7c1/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.MissingRooksPenalty; }, -1, 0},
    {"MissingKnights", "rn1aka3/9/7c1/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.MissingKnightsPenalty; }, -1,
     0},
    {"MissingCannons", "rn1aka3/9/7c1/9/9/9/9/9/9/3K5 w", [](EvalParamSet& e) { return &e.MissingCannonsPenalty; }, -1,
     0},
};

class KingAttackCaseTest : public EvalTest, public ::testing::WithParamInterface<AttackCase> {};

// Read as written Red attacks; read upside down Black attacks the same way.
TEST_P(KingAttackCaseTest, AttackerScoreAndCount) {
  const AttackCase& c = GetParam();
  for (bool upsideDown : {false, true}) {
    Load(c.fen, upsideDown);
    const uint8_t attacker = upsideDown ? Black : Red;
    uint16_t blackUnits, redUnits;
    const int before = KingAttack(attacker, blackUnits, redUnits);
    if (c.units >= 0) EXPECT_EQ(attacker == Red ? redUnits : blackUnits, c.units) << "upside down " << upsideDown;
    EXPECT_EQ(attacker == Red ? blackUnits : redUnits, 0) << "upside down " << upsideDown;
    uint16_t b2, r2;
    EXPECT_EQ(KingAttack(attacker ^ 1, b2, r2), -before);
    if (!c.param) continue;
    *c.param(EvalParams) += 1000;
    EXPECT_EQ(KingAttack(attacker, blackUnits, redUnits) - before, 1000 * c.factor) << "upside down " << upsideDown;
    *c.param(EvalParams) -= 1000;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, KingAttackCaseTest, ::testing::ValuesIn(AttackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The count bonus class: 0 to 2 nothing, 3 -> [1], 4 -> [2], 5-6 -> [3], 7-8 -> [4], 9 up -> [5].
int CountClass(int units) {
  if (units <= 2) return 0;
  if (units == 3) return 1;
  if (units == 4) return 2;
  if (units <= 6) return 3;
  if (units <= 8) return 4;
  return 5;
}

void ExpectCountBonusClasses(const char* fen) {
  uint16_t blackUnits, redUnits;
  const int before = KingAttack(Red, blackUnits, redUnits);
  for (int j = 0; j < 6; ++j) {
    EvalParams.AttackCountBonus[j] += 1000;
    uint16_t b, r;
    const int expected = 1000 * ((j && j == CountClass(redUnits)) - (j && j == CountClass(blackUnits)));
    EXPECT_EQ(KingAttack(Red, b, r) - before, expected) << fen << " entry " << j;
    EvalParams.AttackCountBonus[j] -= 1000;
  }
}

TEST_F(EvalTest, CountBonusFollowsTheCountClasses) {
  // Rooks, knights and a hollow cannon together count 10.
  Load("3aka3/2R3R2/2N3N2/9/9/4C4/9/9/9/3K5 w");
  uint16_t blackUnits, redUnits;
  KingAttack(Red, blackUnits, redUnits);
  EXPECT_GE(redUnits, 9);
  ExpectCountBonusClasses(WritePositionFen());

  std::mt19937 rng(23);
  bool seen[6] = {};
  for (int game = 0; game < 30; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 120 && PlayRandomMove(rng); ++ply) {
      KingAttack(Red, blackUnits, redUnits);
      seen[CountClass(redUnits)] = seen[CountClass(blackUnits)] = true;
      if (ply % 7 == 0) ExpectCountBonusClasses(WritePositionFen());
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(EvalTest, KingAttackSurvivesMissingKings) {
  for (const char* fen : {"9/9/9/9/9/4C4/9/9/9/3K5 w", "3aka3/9/9/9/9/4C4/9/9/9/9 w", "9/9/9/9/9/9/9/9/9/9 w"}) {
    Load(fen);
    uint16_t blackUnits, redUnits;
    KingAttack(Red, blackUnits, redUnits);
    EXPECT_EQ(blackUnits, 0) << fen;
  }
}

}  // namespace
