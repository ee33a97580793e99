// The client against the scripted engine as a real process: moves arrive, faults are reported
// once, and no process is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "client/engine_process.h"
#include "core_fixture.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

constexpr const char* Opening = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// One QCoreApplication serves the whole test binary, built on the first call; argc and argv are
// static because Qt keeps referring to them for the application's lifetime.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "client_process_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// Polls done and runs the Qt event loop for up to 10 ms between checks, so the process's output
// can be delivered to the callbacks; returns false once more than ms milliseconds (20 s by
// default) have passed.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Signal 0 sends nothing and only asks whether the process exists; ESRCH means it does not, and a
// pid of zero or less also counts as gone.
bool ProcessGone(qint64 pid) { return pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH); }

std::string Text(MoveSlot m) {
  char text[5];
  MoveToText(m, text);
  return m ? text : "";
}

class ClientProcessTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    App();
  }

  // Starts the fake engine with a script and waits for its handshake (or a failure).
  void StartEngine(const std::string& script) {
    // Every callback only records into the fixture's fields, which each test resets before reusing
    // them.
    EngineProcess::Callbacks c;
    c.ready = [this] { ready = true; };
    c.report = [this](const EngineReport& r) { reports.push_back(r); };
    c.answer = [this](const EngineAnswer& a) { answer = a; };
    c.failed = [this](const std::string& m) { failures.push_back(m); };
    engine = std::make_unique<EngineProcess>(c);
    ASSERT_TRUE(engine->Start(std::string(FAKE_ENGINE) + " " + script));
  }

  std::unique_ptr<EngineProcess> engine;
  bool ready = false;
  std::vector<EngineReport> reports;
  std::optional<EngineAnswer> answer;
  std::vector<std::string> failures;
};

// The position carries one move, so the fake engine answers with its second reply, h9g7; under uci
// it writes h10g8, which the dialogue turns back into h9g7.
TEST_F(ClientProcessTest, EachProtocolPlaysItsMovesIntoThisBoardsSquares) {
  for (const char* script : {"uci", "ucci"}) {
    ready = false;
    answer.reset();
    failures.clear();
    StartEngine(script);
    ASSERT_TRUE(WaitFor([&] { return ready || !failures.empty(); })) << script;
    ASSERT_TRUE(ready) << script << ": " << failures.front();
    engine->Send(engine->Dialogue().PositionCommand(Opening, {MoveFromText("h2e2")}));
    engine->Go(GoClock{60000, 60000, 1000, 1000, 0, false}, 2000);
    ASSERT_TRUE(WaitFor([&] { return answer.has_value() || !failures.empty(); })) << script;
    ASSERT_TRUE(answer.has_value()) << script << ": " << failures.front();
    EXPECT_EQ(Text(answer->move), "h9g7") << script << ": " << answer->text;
    EXPECT_FALSE(reports.empty());
    // The pid is read before the reset, because destroying the EngineProcess is what must end the
    // process.
    const qint64 pid = engine->ProcessId();
    engine.reset();
    EXPECT_TRUE(ProcessGone(pid)) << script;
    EXPECT_TRUE(failures.empty()) << script << ": " << failures.front();
  }
}

TEST_F(ClientProcessTest, FaultsAreReportedOnceAndLeaveNoProcess) {
  struct Case {
    const char* script;
    bool handshakes;
    const char* failure;  // "" when the answer comes
  };
  // Scripts: dies exits with code 3 at its first go, silent never answers go, mute answers neither
  // handshake, and illegal answers with a move that is not on the board.
  const Case cases[] = {
      {"dies", true, "引擎已退出"},
      {"silent", true, "引擎超时没有走棋"},
      {"mute", false, "引擎没有应答(uci/ucci)"},
      {"illegal", true, ""},
  };
  for (const Case& c : cases) {
    ready = false;
    answer.reset();
    failures.clear();
    StartEngine(c.script);
    ASSERT_TRUE(WaitFor([&] { return ready || !failures.empty(); }, 30000)) << c.script;
    EXPECT_EQ(ready, c.handshakes) << c.script;
    if (ready) {
      engine->Send(engine->Dialogue().PositionCommand(Opening, {}));
      engine->Go(GoClock{60000, 60000, 0, 0, 0, true}, 100);
      ASSERT_TRUE(WaitFor([&] { return answer.has_value() || !failures.empty(); }, 30000)) << c.script;
    }
    // A fault must reach the failed callback exactly once, with this exact text.
    if (*c.failure) {
      ASSERT_EQ(failures.size(), 1u) << c.script;
      EXPECT_EQ(failures[0], c.failure) << c.script;
    } else {
      // The move is read as the engine wrote it; the game's rules refuse it.
      ASSERT_TRUE(answer.has_value()) << c.script;
      // The fake engine writes e1e5 with ranks from one, which reads back as e0e4.
      EXPECT_EQ(Text(answer->move), "e0e4") << c.script;
    }
    const qint64 pid = engine->ProcessId();
    engine.reset();
    EXPECT_TRUE(ProcessGone(pid)) << c.script;
  }
}

TEST_F(ClientProcessTest, AProgramThatCannotStartIsAFailure) {
  StartEngine("uci");
  engine.reset();
  EngineProcess::Callbacks c;
  c.failed = [this](const std::string& m) { failures.push_back(m); };
  engine = std::make_unique<EngineProcess>(c);
  failures.clear();
  // Start returns true for a missing program; the failure arrives later through the event loop,
  // while an empty command line is refused at once with false.
  ASSERT_TRUE(engine->Start("/nonexistent/engine --flag"));
  ASSERT_TRUE(WaitFor([&] { return !failures.empty(); }));
  EXPECT_EQ(failures[0], "引擎无法启动");
  EXPECT_FALSE(engine->Start(""));
}

}  // namespace

namespace {

constexpr const char* FairyStockfish = "/usr/games/fairy-stockfish";

TEST_F(ClientProcessTest, FairyStockfishIsAskedForXiangqiAndAnswersALegalMove) {
  // Skipped unless the program at that path is executable.
  if (::access(FairyStockfish, X_OK) != 0) GTEST_SKIP() << FairyStockfish << " is not installed";
  StartEngine(FairyStockfish);
  ASSERT_TRUE(WaitFor([&] { return ready || !failures.empty(); })) << "no handshake";
  ASSERT_TRUE(ready) << failures.front();
  EXPECT_EQ(engine->Dialogue().Protocol(), EngineProtocol::Uci);
  EXPECT_EQ(engine->Dialogue().Ranks(), RankStyle::FromOne);
  SetPositionFromFen(Opening, false);
  uint32_t first = MoveFromText("h2e2");
  // The position is set up locally with h2e2 played, so the reply can be checked as a legal move
  // for the side now to move; the assertion expects false from MakeMove for this legal first move.
  ASSERT_FALSE(MakeMove(&first));
  engine->Send(engine->Dialogue().PositionCommand(Opening, {MoveFromText("h2e2")}));
  engine->Go(GoClock{0, 0, 0, 0, 200, true}, 200);
  ASSERT_TRUE(WaitFor([&] { return answer.has_value() || !failures.empty(); }));
  ASSERT_TRUE(answer.has_value()) << failures.front();
  uint32_t reply = answer->move;
  EXPECT_TRUE(reply && IsPlayerMoveValid(reply, Position, Position.SideToMove, true)) << answer->text;
  const qint64 pid = engine->ProcessId();
  engine.reset();
  EXPECT_TRUE(ProcessGone(pid));
}

}  // namespace
