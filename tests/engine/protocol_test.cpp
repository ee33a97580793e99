// Scripted conversations with the protocol front end, in-process: what a GUI sends and what
// it must read back, for UCCI and UCI, including the lines a GUI should never send.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/commands.h"
#include "engine/protocol_answer.h"
#include "engine/protocol_session.h"
#include "engine/protocol_time.h"
#include "engine/speed_test.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/search_threads.h"
#include "search/think_options.h"
#include "search/think_report.h"

namespace {

// A session whose output lines are kept; Expect waits for the next line matching a pattern.
class Conversation {
 public:
  Conversation()
      : session_(
            [this](const std::string& line) {
              std::lock_guard<std::mutex> lock(mutex_);
              lines_.push_back(line);
              arrived_.notify_all();
            },
            {}) {}
  ~Conversation() { session_.Finish(); }

  bool Say(const std::string& line) { return session_.HandleLine(line); }

  // The first line from the read position on that matches; "" (and a test failure) when none
  // comes within a generous time. Lines before it are passed over.
  std::string Expect(const std::string& pattern) {
    const std::regex re(pattern);
    std::unique_lock<std::mutex> lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
      for (; read_ < lines_.size(); ++read_)
        if (std::regex_match(lines_[read_], re)) return lines_[read_++];
      if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout) {
        ADD_FAILURE() << "no line matching \"" << pattern << "\"; last line: "
                      << (lines_.empty() ? "(none)" : lines_.back());
        return "";
      }
    }
  }

  // The very next line, which must match; "" (and a test failure) otherwise.
  std::string ExpectNext(const std::string& pattern) {
    const std::regex re(pattern);
    std::unique_lock<std::mutex> lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(60), [this] { return read_ < lines_.size(); })) {
      ADD_FAILURE() << "no line at all where \"" << pattern << "\" was due";
      return "";
    }
    const std::string line = lines_[read_++];
    if (std::regex_match(line, re)) return line;
    ADD_FAILURE() << "\"" << line << "\" where \"" << pattern << "\" was due";
    return "";
  }

  // Waits for the think to end, then the lines written since the read position.
  std::vector<std::string> Rest() {
    session_.WaitForThink();
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> rest(lines_.begin() + long(read_), lines_.end());
    read_ = lines_.size();
    return rest;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> lines_;
  size_t read_ = 0;
  ProtocolSession session_;
};

class ProtocolTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SetThinkOptDefaults();
    BookEnabled = 1;  // a script may have switched the book off
    SetSearchThreadCount(1);
  }
};

// ---- Scripts: a line to send (or none), then the line to wait for (or none) ----

struct Step {
  const char* say;
  const char* expect;
  bool next = false;  // the expected line is the very next one, not any later one
};
struct Script {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

constexpr const char* AnyMove = "[a-i][0-9][a-i][0-9]";
const std::string BestMove = std::string("bestmove ") + AnyMove + "( ponder " + AnyMove + ")?";
// The start position's moves in the book, banned; and the answer that none of them is.
const std::string BanTheBook = "banmoves h2e2 b2e2 g0e2 c0e2 c3c4 g3g4 b0c2 h0g2 b2f2 h2d2 b2d2 h2f2 e3e4";
const std::string NotFromTheBook =
    std::string("bestmove (?!h2e2|b2e2|g0e2|c0e2|c3c4|g3g4|b0c2|h0g2|b2f2|h2d2|b2d2|h2f2|e3e4)") + AnyMove + ".*";

const Script Scripts[] = {
    {"UciStart",
     {{"uci", "id name Jadeboard"},
      {nullptr, "option name Hash type spin default 32 min 1 max 4096"},
      {nullptr, "option name OwnBook type check default false"},
      {nullptr, "option name MoveOverhead type spin default 100 min 0 max 5000"},
      {nullptr, "option name Threads type spin default 1 min 1 max 64"},
      {nullptr, "option name NullMove type check default true"},
      {nullptr, "option name LateMoveReduction type check default true"},
      {nullptr, "option name LmrDivisor type spin default 225 min 100 max 1000"},
      {nullptr, "uciok"},
      {"isready", "readyok"}}},
    {"UciGoDepth",
     {{"uci", "uciok"},
      {"ucinewgame", nullptr},
      {"position startpos moves h2e2 h9g7", nullptr},
      {"go depth 3", "info depth 1 seldepth \\d+ score cp -?\\d+ nodes \\d+ nps \\d+ hashfull \\d+ time \\d+ pv .*"},
      {nullptr, "info depth 3 .*"},
      {nullptr, BestMove.c_str()}}},
    {"UciFenForms",
     {{"uci", "uciok"},
      {"position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1", nullptr},
      {"go depth 2", "info depth 2 .* pv [a-i][5-9][a-i][0-9].*"},
      {nullptr, BestMove.c_str()},
      {"position fen rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w", nullptr},
      {"go depth 2", "info depth 2 .* pv [a-i][0-4][a-i][0-9].*"}}},
    {"UciMoveTimeAndClocks",
     {{"uci", "uciok"},
      {"position startpos", nullptr},
      {"go movetime 150", BestMove.c_str()},
      {"go wtime 3000 btime 3000 winc 100 binc 100", BestMove.c_str()},
      {"go wtime 3000 btime 3000 movestogo 5", BestMove.c_str()},
      {"go nodes 20000", BestMove.c_str()}}},
    {"UciInfiniteThenStop",
     {{"uci", "uciok"},
      {"position startpos moves b2e2", nullptr},
      {"go infinite", "info depth 4 .*"},
      {"isready", "readyok"},
      {"stop", BestMove.c_str()}}},
    {"UciPonderHit",
     {{"uci", "uciok"},
      {"position startpos moves h2e2 h9g7", nullptr},
      {"go ponder wtime 2000 btime 2000 winc 20 binc 20", "info depth 3 .*"},
      {"ponderhit", BestMove.c_str()}}},
    {"UciPonderThenStop",
     {{"uci", "uciok"},
      {"position startpos moves h2e2 h9g7", nullptr},
      {"go ponder wtime 2000 btime 2000", "info depth 3 .*"},
      {"stop", BestMove.c_str()}}},
    {"UciNoLegalMove",
     {{"uci", "uciok"}, {"position fen 3k5/9/9/9/9/9/9/9/r8/r3K4 w - - 0 1", nullptr}, {"go depth 3", "bestmove \\(none\\)"}}},
    {"UciOneLegalMove",
     {{"uci", "uciok"}, {"position fen 3ak4/9/9/9/4C4/9/9/9/4A4/3K1R3 b", nullptr}, {"go infinite", nullptr},
      {"stop", "bestmove e9e8"}}},
    {"UciSearchMoves",
     {{"uci", "uciok"}, {"position startpos", nullptr}, {"go depth 3 searchmoves a3a4", "bestmove a3a4.*"}}},
    {"UciOptions",
     {{"uci", "uciok"},
      {"setoption name Hash value 16", nullptr},
      {"setoption name NullMove value false", nullptr},
      {"setoption name EvalComplexity value 1", nullptr},
      {"setoption name Clear Hash", nullptr},
      {"setoption name MoveOverhead value 200", nullptr},
      {"isready", "readyok"},
      {"setoption name MoveOverhead value -5", "info string option moveoverhead takes a number of ms .*"},
      {"setoption name Hash value 999999", "info string option hash takes .*"},
      {"setoption name EvalComplexity value 7", "info string option evalcomplexity takes .*"},
      {"setoption name NullMove value maybe", "info string option nullmove takes true or false.*"},
      {"setoption name LateMoveReduction value false", nullptr},
      {"setoption name lmrdivisor value 99", "info string option lmrdivisor takes .*"},
      {"setoption name Nope value 1", "info string unknown option \"nope\""},
      {"setoption Hash 16", "info string setoption needs \"name\""}}},
    // Several search threads: the think still answers with one move and one set of reports.
    {"UciThreads",
     {{"uci", "uciok"},
      {"setoption name Threads value 3", nullptr},
      {"position startpos moves h2e2 h9g7", nullptr},
      {"go depth 6", "info depth 6 seldepth \\d+ score cp -?\\d+ nodes \\d+ nps \\d+ .*"},
      {nullptr, BestMove.c_str()},
      {"setoption name Threads value 0", "info string option threads takes a number of threads from 1 to 64, not \"0\""},
      {"setoption name Threads value 65", "info string option threads takes .*"},
      {"go nodes 20000", BestMove.c_str()}}},
    {"UcciThreads",
     {{"ucci", "ucciok"},
      {"setoption threads 2", nullptr},
      {"position startpos", nullptr},
      {"go depth 5", "info depth 5 score -?\\d+ time \\d+ nodes \\d+ nps \\d+ pv( [a-i][0-9][a-i][0-9])+"},
      {nullptr, BestMove.c_str()},
      {"setoption threads many", "info string option threads takes .*"}}},
    {"UciStrengthOptions",
     {{"uci", "option name UCI_LimitStrength type check default false"},
      {nullptr, "option name UCI_Elo type spin default 2650 min 800 max 2650", true},
      {nullptr, "uciok"},
      {"setoption name UCI_Elo value 799", "info string option uci_elo takes a number from 800 to 2650, not \"799\""},
      {"setoption name UCI_Elo value 2651", "info string option uci_elo takes a number from 800 to 2650, .*"},
      {"setoption name UCI_LimitStrength value sometimes", "info string option uci_limitstrength takes true or false.*"},
      {"setoption name level value 3", "info string unknown option \"level\""},
      {"isready", "readyok", true}}},
    {"UciMultiPvOption",
     {{"uci", "option name MultiPV type spin default 1 min 1 max 10"},
      {"setoption name MultiPV value 11", "info string option multipv takes a number from 1 to 10, not \"11\""}}},
    {"UcciMultiPvOption",
     {{"ucci", "option multipv type spin default 1 min 1 max 10"},
      {"setoption multipv 0", "info string option multipv takes a number from 1 to 10, not \"0\""}}},
    {"UcciLevelOption",
     {{"ucci", "option newgame type button"},
      {nullptr, "option level type spin default 8 min 1 max 8", true},
      {nullptr, "ucciok"},
      {"setoption level 0", "info string option level takes a number from 1 to 8, not \"0\""},
      {"setoption level 9", "info string option level takes a number from 1 to 8, not \"9\""},
      {"setoption level x", "info string option level takes .*"},
      {"setoption uci_elo 1200", "info string unknown option \"uci_elo\""},
      {"isready", "readyok", true}}},
    {"UciBadLines",
     {{"hello", "info string the first command must be ucci or uci, not \"hello\""},
      {"uci", "uciok"},
      {"frobnicate", "info string unknown command \"frobnicate\""},
      {"position fen xyz w", "info string bad FEN: .*; go answers no move until a position is accepted"},
      {"position startpos moves h2e2 e0e5", "info string illegal move \"e0e5\" at ply 2; .*"},
      {"position startpos moves h2e2 zz", "info string malformed move \"zz\" at ply 2; .*"},
      {"position sideways", "info string position needs startpos or fen.*"},
      {"position startpos", nullptr},
      {"go depth abc", "info string go: depth needs a number from 1, not \"abc\"; searching without it"},
      {"stop", nullptr},
      {"ponderhit", "info string ponderhit without a ponder search"}}},
    {"UciGoWithoutPosition",
     {{"uci", "uciok"}, {"go depth 2", "info string go without a position: searching the start position"},
      {nullptr, BestMove.c_str()}}},
    {"UcciStart",
     {{"ucci", "id name Jadeboard"},
      {nullptr, "option usemillisec type check default false"},
      {nullptr, "option hashsize type spin min 0 max 4096 default 32"},
      {nullptr, "option usebook type check default false"},
      {nullptr, "option moveoverhead type spin default 100 min 0 max 5000"},
      {nullptr, "option threads type spin default 1 min 1 max 64"},
      {nullptr, "option nullmove type check default true"},
      {nullptr, "ucciok"},
      {"isready", "readyok"}}},
    {"UcciGoDepthAndTime",
     {{"ucci", "ucciok"},
      {"position startpos moves h2e2 h9g7", nullptr},
      {"go depth 3", "info depth 3 score -?\\d+ time \\d+ nodes \\d+ nps \\d+ pv( [a-i][0-9][a-i][0-9])+"},
      {nullptr, "info time \\d+ nodes \\d+"},
      {nullptr, BestMove.c_str()},
      {"go time 3 increment 0", BestMove.c_str()},
      {"setoption usemillisec true", nullptr},
      {"go time 3000 movestogo 10 opptime 3000", BestMove.c_str()}}},
    {"UcciBanMoves",
     {{"ucci", "ucciok"},
      // Black's king, checked along its file, has two squares: with one banned it takes the other.
      {"position fen 4k4/9/9/9/9/9/9/9/4R4/4K4 b", nullptr},
      {"banmoves e9d9", nullptr},
      {"go depth 3", "bestmove e9f9.*"},
      {"banmoves e9f9", nullptr},
      {"go depth 3", "bestmove e9d9.*"},
      {"banmoves e0e5", "info string banmoves: \"e0e5\" is not a legal move here; no move is banned"}}},
    {"UcciProbeAfterSearch",
     {{"ucci", "ucciok"}, {"setoption newgame", nullptr}, {"position startpos", nullptr}, {"probe", "pophash"},
      {"go depth 4", BestMove.c_str()}, {"probe", "pophash bestmove .* depth \\d+"}}},
    {"UcciResignAndDraw",
     {{"ucci", "ucciok"},
      // Whatever Black plays, the rook from b1 mates on rank 9.
      {"position fen 4k4/R8/9/9/9/9/p8/9/1R7/5K3 b", nullptr},
      {"go depth 3", "bestmove [a-i][0-9][a-i][0-9]( ponder \\S+)? resign"},
      // A rook down, the engine accepts the offered draw.
      {"position fen 3ak4/9/9/9/9/9/9/R8/9/3K5 b", nullptr},
      {"go draw depth 3", "bestmove [a-i][0-9][a-i][0-9]( ponder \\S+)? draw"}}},
    {"UcciNoBestMoveAndBye",
     {{"ucci", "ucciok"}, {"position fen 3k5/9/9/9/9/9/9/9/r8/r3K4 w", nullptr}, {"go depth 2", "nobestmove"},
      {"quit", "bye"}}},

    // A fixed time per move ends the think by itself; movetime is in ms, whatever usemillisec says.
    {"UcciMoveTime",
     {{"ucci", "ucciok"},
      {"setoption usebook false", nullptr},
      {"position startpos moves h2e2 h9g7", nullptr},
      {"go movetime 300", BestMove.c_str()},
      {"go time 3000 opptime 3000 movetime 2970", BestMove.c_str()},
      {"setoption usemillisec true", nullptr},
      {"go time 3000 opptime 3000 movetime 2970", BestMove.c_str()}}},

    // A position line without its keyword, as some adapters send it; Black is to move.
    {"UciBareFen",
     {{"uci", "uciok"},
      {"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves h2e2", nullptr},
      {"go depth 2", "info depth 2 .* pv [a-i][5-9][a-i][0-9].*"},
      {nullptr, "bestmove [a-i][5-9][a-i][0-9].*"}}},
    {"UcciBareFen",
     {{"ucci", "ucciok"},
      {"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r - - 0 1 moves h2e2 h9g7", nullptr},
      {"go depth 2", "info depth 2 score .* pv [a-i][0-4][a-i][0-9].*"},
      {nullptr, "bestmove [a-i][0-4][a-i][0-9].*"}}},

    // After a refused position the GUI's game is unknown: no move from any other position.
    {"UciRefusedPositionIsNotSearched",
     {{"uci", "uciok"},
      {"position startpos moves h2e2", nullptr},
      {"fen xyz w moves h2e2", "info string bad FEN: .*"},
      {"go depth 2", "info string go: the last position was refused; there is no position to search", true},
      {nullptr, "bestmove \\(none\\)", true},
      {"position startpos moves h2e2 h9g7 e2e9", "info string illegal move \"e2e9\" at ply 3; .*", true},
      {"go wtime 1000 btime 1000", "info string go: the last position was refused; .*", true},
      {nullptr, "bestmove \\(none\\)", true},
      {"position sideways", "info string position needs startpos or fen.*", true},
      {"go infinite", "info string go: the last position was refused; .*", true},
      {nullptr, "bestmove \\(none\\)", true},
      {"position startpos moves h2e2", nullptr},
      {"go depth 2", "bestmove [a-i][5-9][a-i][0-9].*"}}},
    {"UcciRefusedPositionIsNotSearched",
     {{"ucci", "ucciok"},
      {"position startpos", nullptr},
      {"position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w moves h2h8",
       "info string illegal move .*"},
      {"go depth 2", "info string go: the last position was refused; .*", true},
      {nullptr, "nobestmove", true},
      {"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", nullptr},
      {"go depth 2", BestMove.c_str()}}},

    // Adapters read only the line with the PV.
    {"UcciInfoLineCarriesTheCounts",
     {{"ucci", "ucciok"},
      {"position startpos moves h2e2", nullptr},
      {"go depth 4", "info depth 4 score -?\\d+ time \\d+ nodes \\d+ nps \\d+ pv( [a-i][0-9][a-i][0-9])+"},
      {nullptr, BestMove.c_str()}}},

    // Mates as each protocol's GUIs read them: Red mates with b1b9; Black is mated in two.
    {"UciMateScores",
     {{"uci", "uciok"},
      {"position fen 3k5/R8/9/9/9/9/9/9/1R7/4K4 w", nullptr},
      {"go depth 3", "info depth \\d+ .* score mate 1 .* pv b1b9.*"},
      {nullptr, "bestmove b1b9.*"},
      {"ucinewgame", nullptr},
      {"position fen 4k4/R8/9/9/9/9/p8/9/1R7/5K3 b", nullptr},
      {"go depth 3", "info depth 3 .* score mate -2 .*"},
      {nullptr, BestMove.c_str()}}},
    {"UcciMateScores",
     {{"ucci", "ucciok"},
      {"position fen 3k5/R8/9/9/9/9/9/9/1R7/4K4 w", nullptr},
      {"go depth 3", "info depth \\d+ score 29999 .* pv b1b9.*"},
      {nullptr, "bestmove b1b9.*"},
      {"setoption newgame", nullptr},
      {"position fen 4k4/R8/9/9/9/9/p8/9/1R7/5K3 b", nullptr},
      {"go depth 3", "info depth 3 score -29996 .*"},
      {nullptr, "bestmove .* resign"}}},

    // A stop that comes at once: the answer is still searched (the rook takes the rook) and
    // honours searchmoves and banmoves.
    {"UciStopAtOnce",
     {{"uci", "uciok"},
      {"position fen r3k4/9/9/9/9/9/9/9/9/R2K5 w", nullptr},
      {"go infinite", nullptr},
      {"stop", "bestmove a0a9.*"},
      {"go", nullptr},
      {"stop", "bestmove a0a9.*"},
      {"go infinite searchmoves d0d1", nullptr},
      {"stop", "bestmove d0d1.*"},
      {"go ponder searchmoves a0a1 a0a2 wtime 1000 btime 1000", nullptr},
      {"stop", "bestmove a0a[12].*"}}},
    {"UcciStopAtOnce",
     {{"ucci", "ucciok"},
      {"position fen r3k4/9/9/9/9/9/9/9/9/R2K5 w", nullptr},
      {"go", nullptr},
      {"stop", "bestmove a0a9.*"},
      {"banmoves a0a9", nullptr},
      {"go", nullptr},
      {"stop", "bestmove (?!a0a9)[a-i][0-9][a-i][0-9].*"},
      {"banmoves a0a9", nullptr},
      {"go time 5 increment 0", nullptr},
      {"stop", "bestmove (?!a0a9)[a-i][0-9][a-i][0-9].*"}}},

    // A go word that cannot be read is passed over; the rest is read, and a think without a
    // readable limit still ends.
    {"UciGoWordsPassedOver",
     {{"uci", "uciok"},
      {"setoption name OwnBook value false", nullptr},
      {"position startpos moves h2e2", nullptr},
      {"go movestogo 0 wtime 1000 btime 1000", BestMove.c_str()},
      {"go foo wtime 1000 btime 1000", "info string go: unknown word \"foo\"; searching without it"},
      {nullptr, BestMove.c_str()},
      {"go depth 0", "info string go: depth needs a number from 1, not \"0\"; searching without it"},
      {nullptr, "info string go: no limit could be read; thinking for 1000 ms"},
      {nullptr, BestMove.c_str()},
      {"go searchmoves zz depth 5", "info string go: searchmoves: \"zz\" is not a move; searching without it"},
      {nullptr, "info depth 5 .*"},
      {nullptr, BestMove.c_str()},
      {"go wtime 1000 btime lots", "info string go: btime needs a number of ms, not \"lots\"; .*"},
      {nullptr, "info string go: no limit could be read; .*"},
      {nullptr, BestMove.c_str()}}},
    {"UcciGoWordsPassedOver",
     {{"ucci", "ucciok"},
      {"setoption usebook false", nullptr},
      {"position startpos moves h2e2", nullptr},
      {"go time -0.5 increment 0", BestMove.c_str()},
      {"go movestogo 0 time 1 increment 0", BestMove.c_str()},
      {"go time 1 depth 0", "info string go: depth needs .*"},
      {nullptr, BestMove.c_str()},
      {"go time", "info string go: time needs a time; searching without it"},
      {nullptr, "info string go: no limit could be read; .*"},
      {nullptr, BestMove.c_str()}}},

    // The engine searches from the first move unless the GUI asks for its book.
    {"UciSearchesWithoutItsBookByDefault",
     {{"uci", "uciok"},
      {"position startpos", nullptr},
      {"go wtime 6000 btime 6000", "info depth 1 .*"},
      {nullptr, BestMove.c_str()}}},
    {"UcciSearchesWithoutItsBookByDefault",
     {{"ucci", "ucciok"},
      {"position startpos", nullptr},
      {"go time 6 increment 0", "info depth 1 .*"},
      {nullptr, BestMove.c_str()}}},
    // The book answers only with a move the GUI allows.
    {"UcciBookHonoursBans",
     {{"ucci", "ucciok"},
      {"setoption usebook true", nullptr},
      {"position startpos", nullptr},
      {BanTheBook.c_str(), nullptr},
      {"go time 6 increment 0", NotFromTheBook.c_str()}}},
    {"UciBookHonoursSearchMoves",
     {{"uci", "uciok"},
      {"setoption name OwnBook value true", nullptr},
      {"position startpos", nullptr},
      {"go wtime 6000 btime 6000 searchmoves a3a4", "bestmove a3a4.*"},
      {"go wtime 6000 btime 6000 searchmoves a3a4 i3i4", "bestmove (a3a4|i3i4).*"}}},
};

class ScriptTest : public ProtocolTest, public ::testing::WithParamInterface<Script> {};

TEST_P(ScriptTest, AnswersAsAGuiExpects) {
  Conversation c;
  for (const Step& step : GetParam().steps) {
    if (step.say) c.Say(step.say);
    if (step.expect)
      EXPECT_NE(step.next ? c.ExpectNext(step.expect) : c.Expect(step.expect), "")
          << "after \"" << (step.say ? step.say : "") << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Conversations, ScriptTest, ::testing::ValuesIn(Scripts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Always a legal answer ----

bool LegalIn(const std::string& fen, const std::vector<std::string>& moves, const std::string& move) {
  SetPositionFromFen(fen.c_str(), false);
  for (const std::string& m : moves) MakeMove(MoveFromText(m.c_str()));
  const MoveSlot slot = MoveFromText(move.c_str());
  BoardArrays board = static_cast<const BoardArrays&>(Position);
  return slot && IsPlayerMoveValid(slot, board, Position.SideToMove, true);
}

TEST_F(ProtocolTest, AStopThatArrivesAtOnceStillGetsALegalMove) {
  const std::string start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
  const char* positions[] = {"position startpos moves h2e2 h9g7 h0g2",
                             "position fen 3ak4/9/9/9/4C4/9/9/9/4A4/3K1R3 b"};
  for (const char* position : positions) {
    for (const char* go : {"go infinite", "go wtime 10 btime 10", "go movetime 1", "go ponder wtime 100 btime 100"}) {
      Conversation c;
      c.Say("uci");
      c.Say(position);
      c.Say(go);
      c.Say("stop");
      const std::string answer = c.Expect("bestmove .*");
      ASSERT_GE(answer.size(), 13u) << go;
      const std::string move = answer.substr(9, 4);
      c.Rest();
      if (std::string(position).find("startpos") != std::string::npos)
        EXPECT_TRUE(LegalIn(start, {"h2e2", "h9g7", "h0g2"}, move)) << position << " / " << go << ": " << answer;
      else
        EXPECT_EQ(move, "e9e8") << go;
    }
  }
}

// The answer in place of one the think did not leave, or left but the GUI does not allow:
// the hash table's move, else a move looked at one ply deep, never a banned one.
TEST_F(ProtocolTest, AnAnswerInPlaceOfTheThinksIsLookedAtAndAllowed) {
  ASSERT_TRUE(EnsureEngineReady());
  BookEnabled = 0;
  const char* fen = "r3k4/9/9/9/9/9/9/9/9/R2K5 w";  // the rook takes the rook
  const struct {
    const char* name;
    std::vector<std::string> banned;  // "all" bans every legal move, "all but X" every one but X
    const char* published;
    const char* hashMove;
    const char* answer;  // nullptr: any move but a0a9
  } cases[] = {
      {"NothingPublished", {}, nullptr, nullptr, "a0a9"},
      {"PublishedKept", {}, "d0d1", nullptr, "d0d1"},
      {"PublishedIllegal", {}, "e0e1", nullptr, "a0a9"},
      {"PublishedBanned", {"d0d1"}, "d0d1", nullptr, "a0a9"},
      {"BestBanned", {"a0a9"}, nullptr, nullptr, nullptr},
      {"HashMoveFirst", {}, nullptr, "a0a5", "a0a5"},
      {"HashMoveBanned", {"a0a5"}, nullptr, "a0a5", "a0a9"},
      {"OnlyOneAllowed", {"all but d0d1"}, "a0a9", "a0a9", "d0d1"},
      {"EverythingBanned", {"all"}, nullptr, nullptr, "a0a9"},
  };
  for (const auto& c : cases) {
    SetPositionFromFen(fen, false);
    ClearHashTable();
    SearchLimits = ThinkLimits{};
    MoveSlot all[MaxSideMoves];
    const int n = GenerateAllMoves(Position.SideToMove, all);
    for (const std::string& ban : c.banned) {
      if (ban.compare(0, 3, "all") != 0) {
        SearchLimits.banned[SearchLimits.bannedCount++] = MoveFromText(ban.c_str());
        continue;
      }
      const MoveSlot spared = ban.size() > 8 ? MoveFromText(ban.substr(8).c_str()) : 0;
      for (int i = 0; i < n; ++i)
        if (!SameMove(all[i], spared)) SearchLimits.banned[SearchLimits.bannedCount++] = all[i] & 0xFFFF;
    }
    if (c.hashMove) {
      StopThinking = 0;
      HashStore(3, 0, HashExact, MoveFromText(c.hashMove));
      StopThinking = 1;
    }
    const MoveSlot answer = ChooseAnswerMove(c.published ? MoveFromText(c.published) : 0);
    char text[5] = "";
    if (answer) MoveToText(answer, text);
    if (c.answer) {
      EXPECT_STREQ(text, c.answer) << c.name;
    } else {
      EXPECT_STRNE(text, "a0a9") << c.name;
      EXPECT_TRUE(LegalIn(fen, {}, text)) << c.name << ": " << text;
    }
  }
  SearchLimits = ThinkLimits{};
  BookEnabled = 1;
}

// ---- Several lines ----

// Each line of moves legal in turn from the position after `played`.
bool LineLegalIn(const std::string& fen, const std::vector<std::string>& played, const std::string& line) {
  SetPositionFromFen(fen.c_str(), false);
  for (const std::string& m : played) MakeMove(MoveFromText(m.c_str()));
  BoardArrays board = static_cast<const BoardArrays&>(Position);
  size_t at = 0;
  while (at < line.size()) {
    const std::string text = line.substr(at, 4);
    at += 5;
    uint32_t slot = MoveFromText(text.c_str());
    if (!slot || !IsPlayerMoveValid(slot, board, board.SideToMove, true)) return false;
    MakeMoveOnBoard(&slot, board);
    board.SideToMove ^= 1;
  }
  return true;
}

// MultiPV 3 over either protocol: after every iteration three lines, led by three different
// moves, each legal to its end; the answer is the first line's move.
TEST_F(ProtocolTest, MultiPvReportsDistinctLegalLinesAtEveryDepth) {
  const std::string start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
  const std::vector<std::string> played = {"h2e2", "h9g7"};
  const struct {
    const char* name;
    std::vector<const char*> setup;
  } dialects[] = {
      {"Uci", {"uci", "setoption name OwnBook value false", "setoption name MultiPV value 3"}},
      {"Ucci", {"ucci", "setoption usebook false", "setoption multipv 3"}},
  };
  const std::regex info("info depth (\\d+) .*multipv (\\d+) score .* pv (.*)");
  for (const auto& d : dialects) {
    Conversation c;
    for (const char* line : d.setup) c.Say(line);
    c.Say("position startpos moves h2e2 h9g7");
    c.Say("go depth 4");
    const std::vector<std::string> lines = c.Rest();
    struct Found {
      int depth, rank;
      std::string pv;
    };
    std::vector<Found> found;
    std::string answer;
    for (const std::string& line : lines) {
      std::smatch m;
      if (std::regex_match(line, m, info)) found.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3]});
      if (line.rfind("bestmove ", 0) == 0) answer = line.substr(9, 4);
    }
    // The reports after each iteration: a run of lines ranked 1, 2, 3.
    int deepest = 0;
    std::string lastBest;
    for (size_t i = 0; i + 2 < found.size(); ++i) {
      if (found[i].rank != 1 || found[i + 1].rank != 2 || found[i + 2].rank != 3) continue;
      const int depth = found[i].depth;
      // The last depth is reported again at the end of the think.
      EXPECT_TRUE(depth == deepest + 1 || (depth == deepest && depth == 4)) << d.name << " depth " << depth;
      std::vector<std::string> firsts;
      for (size_t k = i; k < i + 3; ++k) {
        EXPECT_EQ(found[k].depth, depth) << d.name;
        EXPECT_TRUE(LineLegalIn(start, played, found[k].pv)) << d.name << " depth " << depth << ": " << found[k].pv;
        firsts.push_back(found[k].pv.substr(0, 4));
      }
      EXPECT_NE(firsts[0], firsts[1]) << d.name << " depth " << depth;
      EXPECT_NE(firsts[0], firsts[2]) << d.name << " depth " << depth;
      EXPECT_NE(firsts[1], firsts[2]) << d.name << " depth " << depth;
      deepest = depth;
      lastBest = firsts[0];
    }
    EXPECT_EQ(deepest, 4) << d.name;
    EXPECT_EQ(answer, lastBest) << d.name;
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const Found& f) { return f.rank > 3; }), 0) << d.name;
  }
}

// The position before a refused one is not the GUI's game: no answer comes from it, and the
// next accepted line is searched as sent.
TEST_F(ProtocolTest, APositionRefusedIsNotAnsweredFromTheOneBefore) {
  Conversation c;
  c.Say("uci");
  c.Say("position startpos moves h2e2");
  c.Say("position startpos moves h2e2 h9g7 e2e9");  // the cannon has no screen
  c.Expect("info string illegal move \"e2e9\" at ply 3; go answers no move until a position is accepted");
  c.Say("go depth 2");
  EXPECT_EQ(c.Expect("bestmove .*"), "bestmove (none)");
  c.Say("position startpos moves h2e2 h9g7");
  c.Say("go depth 2");
  const std::string answer = c.Expect("bestmove .*");
  EXPECT_TRUE(LegalIn("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {"h2e2", "h9g7"},
                      answer.substr(9, 4)))
      << answer;
}

// A GUI game of 300 plies and more: the record keeps the recent plies, the answers stay legal.
TEST_F(ProtocolTest, AVeryLongMoveListIsAccepted) {
  std::string moves = "position startpos moves";
  const char* shuffle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int ply = 0; ply < 420; ++ply) moves += std::string(" ") + shuffle[ply % 4];
  Conversation c;
  c.Say("uci");
  c.Say(moves);
  c.Say("go depth 3");
  const std::string answer = c.Expect("bestmove .*");
  EXPECT_TRUE(LegalIn("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {}, answer.substr(9, 4)))
      << answer;
  for (const std::string& line : c.Rest()) EXPECT_EQ(line.find("info string"), std::string::npos) << line;
}

// The level the GUI sets is the one the search runs at, and it answers with a legal move.
TEST_F(ProtocolTest, TheStrengthOptionsReachTheSearch) {
  const struct {
    const char* dialect;
    std::vector<const char*> options;
    int level;
  } cases[] = {
      {"uci", {}, 8},
      {"uci", {"setoption name UCI_Elo value 800"}, 8},  // the Elo counts only with the limit on
      {"uci", {"setoption name UCI_LimitStrength value true"}, 8},
      {"uci", {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 800"}, 1},
      {"uci", {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1520"}, 4},
      {"uci",
       {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1000",
        "setoption name UCI_LimitStrength value false"},
       8},
      {"ucci", {}, 8},
      {"ucci", {"setoption level 1"}, 1},
      {"ucci", {"setoption level 5"}, 5},
      {"ucci", {"setoption level 2", "setoption level 0"}, 2},  // a refused value leaves the level
  };
  for (const auto& k : cases) {
    Conversation c;
    c.Say(k.dialect);
    std::string where = k.dialect;
    for (const char* option : k.options) {
      c.Say(option);
      where += std::string(" / ") + option;
    }
    c.Say("position startpos moves h2e2 h9g7");
    c.Say("go depth 3");
    const std::string answer = c.Expect("bestmove .*");
    c.Rest();
    EXPECT_EQ(int(SearchLimits.level), k.level) << where;
    ASSERT_GE(answer.size(), 13u) << where;
    const std::string start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    EXPECT_TRUE(LegalIn(start, {"h2e2", "h9g7"}, answer.substr(9, 4))) << where << ": " << answer;
  }
}

// A speed test measures the full search even when a game has left a playing level set, and
// gives the level back afterwards.
TEST_F(ProtocolTest, ASpeedTestIgnoresThePlayingLevel) {
  ASSERT_TRUE(EnsureEngineReady());
  const std::string folder = std::string(JADEBOARD_DATA_DIR) + "/speedtest";
  const std::vector<std::string> names = {ListSpeedTestFiles(folder).at(0)};
  uint64_t nodes[2] = {};
  for (int level : {0, 1}) {
    SearchLimits = ThinkLimits{};
    SearchLimits.level = uint8_t(level);
    ClearHashTable();
    const SpeedTestResult result = RunSpeedTest(folder, names, SpeedTestFixedDepth(4), [](const char*) {});
    ASSERT_EQ(result.searched, 1) << level;
    nodes[level] = result.nodes;
    EXPECT_EQ(int(SearchLimits.level), level);
  }
  EXPECT_EQ(nodes[1], nodes[0]) << "the speed test ran at the weakest level";
  SearchLimits = ThinkLimits{};
}

TEST_F(ProtocolTest, QuitEndsTheSessionEvenWhileThinking) {
  Conversation c;
  c.Say("ucci");
  c.Say("position startpos");
  c.Say("go infinite");
  EXPECT_FALSE(c.Say("quit"));
  c.Expect("bestmove .*");
  c.Expect("bye");
}

// ---- Time plans ----

struct PlanCase {
  const char* name;
  ClockInput clock;
  bool timed;
  int32_t soft, hard;
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

TimeManager Manager30() {
  TimeManager m;
  m.MovesToGo = 30;
  m.HardFactor = 2.5f;
  return m;
}

// Reserve = 12 increments (none when the GUI counts moves to go); spare = remaining - reserve
// - overhead (100 unless given); budget = spare / moves to go (twice 30 for a clock without
// increment) + increment - overhead; hard = min(budget x 2.5, max(spare / 4 + increment -
// overhead, budget), remaining - overhead - remaining / 20); soft = min(budget, hard); at least 1.
const PlanCase PlanCases[] = {
    {"NoClock", {}, false, 0, 0},
    {"MoveTime", {-1, 0, 0, 1000}, true, 900, 900},
    {"MoveTimeBelowTheOverhead", {-1, 0, 0, 10}, true, 1, 1},
    {"TwoMinutesAndASecond", {120000, 1000, 0, -1}, true, 4496, 11240},
    {"TenSecondsAndATenth", {10000, 100, 0, -1}, true, 290, 725},
    // At or below the reserve a move spends its increment less the overhead.
    {"AtTheReserve", {12000, 1000, 0, -1}, true, 900, 900},
    {"LastSecond", {1000, 100, 0, -1}, true, 1, 1},
    {"AlmostOut", {200, 100, 0, -1}, true, 1, 1},
    {"SuddenDeath", {60000, 0, 0, -1}, true, 898, 2245},
    {"MovesToGoFromTheGui", {60000, 0, 2, -1}, true, 29850, 29850},
    {"OneMoveToGo", {5000, 0, 1, -1}, true, 4650, 4650},
    {"NothingLeft", {0, 0, 0, -1}, true, 1, 1},
    // A loaded machine: the longer overhead comes off every move's share.
    {"LongOverhead", {5000, 1000, 0, -1, 300}, true, 700, 700},
    {"MoveTimeLongOverhead", {-1, 0, 0, 1000, 300}, true, 700, 700},
    {"OverheadBeyondTheLimit", {-1, 0, 0, 9000, 99999}, true, 4000, 4000},
};

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, KeepsTheClockInHand) {
  const PlanCase& c = GetParam();
  const TimePlan plan = PlanThinkTime(c.clock, Manager30());
  EXPECT_EQ(plan.timed, c.timed);
  EXPECT_EQ(plan.soft, c.soft);
  EXPECT_EQ(plan.hard, c.hard);
  if (c.clock.remaining > 0) EXPECT_LT(plan.hard, c.clock.remaining) << "the limit leaves time on the clock";
}

INSTANTIATE_TEST_SUITE_P(Clocks, PlanTest, ::testing::ValuesIn(PlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
