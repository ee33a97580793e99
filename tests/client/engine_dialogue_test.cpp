// The client's side of UCI and UCCI: handshakes, squares in both rank styles, info and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/engine_dialogue.h"
#include "core_fixture.h"
#include "rules/position.h"

namespace {

// Passes each line to Receive in order and gathers every command the dialogue asks to send back
// into one vector; the events Receive returns are dropped, so tests that need an event call
// Receive themselves.
std::vector<std::string> Feed(EngineDialogue& d, const std::vector<std::string>& lines) {
  std::vector<std::string> sent;
  for (const std::string& line : lines) d.Receive(line, sent);
  return sent;
}

// A zero move gives the empty string, so a missing move compares equal to "" in the cases below;
// the buffer's text is used only for a nonzero move.
std::string Text(MoveSlot m) {
  char text[5];
  MoveToText(m, text);
  return m ? text : "";
}

class DialogueTest : public CoreTest {};

// Ranks from one widen the text at the far edge: a0a9 becomes a1a10, five characters, and ReadMove
// maps h3e3 back to h2e2; SetOption finds the engine's own spelling of the option, "hash" giving
// "Hash".
TEST_F(DialogueTest, AUciEngineOfManyGamesIsAskedForXiangqiAndWritesRanksFromOne) {
  EngineDialogue d;
  EXPECT_EQ(d.Open(), "uci");
  const std::vector<std::string> sent =
      Feed(d, {"id name Many Games 1.0", "option name UCI_Variant type combo default chess var xiangqi",
               "option name Hash type spin default 16 min 1 max 1024", "uciok"});
  // Both commands come out of the four fed lines, with the variant set before isready is asked.
  EXPECT_EQ(sent, (std::vector<std::string>{"setoption name UCI_Variant value xiangqi", "isready"}));
  std::vector<std::string> none;
  EXPECT_EQ(d.Receive("readyok", none).kind, EngineDialogue::Event::Ready);
  EXPECT_EQ(d.Name(), "Many Games 1.0");
  EXPECT_EQ(d.Protocol(), EngineProtocol::Uci);
  EXPECT_EQ(d.Ranks(), RankStyle::FromOne);
  EXPECT_EQ(d.SetOption("hash", "64"), "setoption name Hash value 64");
  EXPECT_EQ(d.MoveText(MoveFromText("h2e2")), "h3e3");
  EXPECT_EQ(d.MoveText(MoveFromText("a0a9")), "a1a10");
  EXPECT_EQ(Text(d.ReadMove("h3e3")), "h2e2");
  // The FEN gains " - - 0 1" and each move is written in the engine's rank style, so h9g7 goes out
  // as h10g8.
  EXPECT_EQ(d.PositionCommand("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
                              {MoveFromText("h2e2"), MoveFromText("h9g7")}),
            "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves h3e3 h10g8");
  GoClock clock{60000, 55000, 1000, 1000};
  EXPECT_EQ(d.GoCommand(clock), "go wtime 60000 btime 55000 winc 1000 binc 1000");
  clock.infinite = true;
  // Infinite drops every clock field from the command.
  EXPECT_EQ(d.GoCommand(clock), "go infinite");
}

TEST_F(DialogueTest, AnEngineSilentToUciIsTriedWithUcciAndItsMillisecondsAreUsed) {
  EngineDialogue d;
  d.Open();
  // A second call returns nothing, so the caller never sends ucci twice.
  EXPECT_EQ(d.TryUcci(), "ucci");
  EXPECT_EQ(d.TryUcci(), "");  // once
  const std::vector<std::string> sent = Feed(d, {"id name Old One", "option usemillisec type check default false", "ucciok"});
  EXPECT_EQ(sent, (std::vector<std::string>{"setoption usemillisec true", "isready"}));
  Feed(d, {"readyok"});
  ASSERT_TRUE(d.IsReady());
  EXPECT_EQ(d.Protocol(), EngineProtocol::Ucci);
  EXPECT_EQ(d.Ranks(), RankStyle::FromZero);
  GoClock clock{60000, 55000, 1000, 2000, 0, false};
  // In UCCI the clock's second time and increment are sent as the engine's own and the first pair
  // as the opponent's.
  EXPECT_EQ(d.GoCommand(clock), "go time 55000 increment 2000 opptime 60000 oppincrement 1000");
  clock.ponder = true;
  clock.infinite = true;
  // With ponder and infinite set, no times are sent at all.
  EXPECT_EQ(d.GoCommand(clock), "go ponder depth infinite");
}

TEST_F(DialogueTest, ReportsAndAnswersAreReadWhateverTheirOrder) {
  EngineDialogue d;
  d.Open();
  Feed(d, {"uciok", "readyok"});
  struct Case {
    const char* line;
    EngineDialogue::Event::Kind kind;
    const char* move;  // the answer's move, or the report's first move
    int score;
  };
  // A pv inside info string or a currmove line is not a report; bestmove with an off-board file
  // (j) or a word glued to the move still counts as an answer but carries no move; empty and
  // unknown lines give no event. The mate score is kept as the raw -3.
  const Case cases[] = {
      {"info depth 12 seldepth 20 multipv 2 score cp -35 nodes 123456 nps 1000 time 250 pv h2e2 h9g7",
       EngineDialogue::Event::Report, "h2e2", -35},
      {"info score mate -3 depth 9 pv a0a1", EngineDialogue::Event::Report, "a0a1", -3},
      {"info string hello pv h2e2", EngineDialogue::Event::None, "", 0},
      {"info currmove h2e2 currmovenumber 1", EngineDialogue::Event::None, "", 0},
      {"bestmove h2e2 ponder h9g7", EngineDialogue::Event::Answer, "h2e2", 0},
      {"bestmove (none)", EngineDialogue::Event::Answer, "", 0},
      {"nobestmove", EngineDialogue::Event::Answer, "", 0},
      {"bestmove j0j1", EngineDialogue::Event::Answer, "", 0},
      {"bestmove h2e2extra", EngineDialogue::Event::Answer, "", 0},
      {"", EngineDialogue::Event::None, "", 0},
      {"garbage words", EngineDialogue::Event::None, "", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sent;
    const EngineDialogue::Event e = d.Receive(c.line, sent);
    EXPECT_EQ(e.kind, c.kind) << c.line;
    if (e.kind == EngineDialogue::Event::Answer) EXPECT_EQ(Text(e.answer.move), c.move) << c.line;
    if (e.kind == EngineDialogue::Event::Report) {
      EXPECT_EQ(e.report.pv.empty() ? "" : Text(e.report.pv[0]), std::string(c.move)) << c.line;
      EXPECT_EQ(e.report.score, c.score) << c.line;
    }
  }
  std::vector<std::string> sent;
  // Words after the ponder move are read too: draw sets offersDraw while resigns stays false.
  const EngineDialogue::Event e = d.Receive("bestmove h2e2 ponder h9g7 draw", sent);
  EXPECT_EQ(Text(e.answer.ponder), "h9g7");
  EXPECT_TRUE(e.answer.offersDraw);
  EXPECT_FALSE(e.answer.resigns);
}

// Each dialogue learns its style from the first move that only one style can write: rank 10 exists
// only from one, rank 0 only from zero; fromOne then reads h3e3 as h2e2 with the learnt style.
TEST_F(DialogueTest, TheRankStyleIsLearntFromAMoveOnlyOneStyleWrites) {
  EngineDialogue fromOne, fromZero;
  for (EngineDialogue* d : {&fromOne, &fromZero}) {
    d->Open();
    Feed(*d, {"uciok", "readyok"});
  }
  EXPECT_EQ(Text(fromOne.ReadMove("a10a9")), "a9a8");
  EXPECT_EQ(fromOne.Ranks(), RankStyle::FromOne);
  EXPECT_EQ(Text(fromOne.ReadMove("h3e3")), "h2e2");
  EXPECT_EQ(Text(fromZero.ReadMove("a0a1")), "a0a1");
  EXPECT_EQ(fromZero.Ranks(), RankStyle::FromZero);
  // a0a10 needs rank 0 and rank 10 at once, so it reads as no move.
  EXPECT_EQ(fromZero.ReadMove("a0a10"), 0u);  // both styles in one move: none
}

}  // namespace
