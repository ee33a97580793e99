#pragma once
// The conversation with an outside engine over UCI or UCCI, without the process: lines in,
// lines out. It finds the protocol (uci first, then ucci), reads the options, asks for xiangqi
// where the engine plays several games, translates squares (a0..i9, or the a1..i10 some UCI
// engines use), and reads info and bestmove lines into moves of this program's board. Every
// move it hands on is still to be checked legal by the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/types.h"

enum class EngineProtocol { Unknown, Uci, Ucci };
// Ranks as written by the engine: 0..9 from Red's side, or 1..10.
enum class RankStyle { FromZero, FromOne };

struct EngineOption {
  std::string name, type, defaultValue, min, max;
};

// One search report of the engine (an info line with a line of moves or a score).
struct EngineReport {
  int depth = 0;
  int multiPv = 1;
  bool hasScore = false;
  bool mate = false;
  int score = 0;  // centipawns from the side to move, or moves to mate (negative: being mated)
  uint64_t nodes = 0;
  int64_t timeMs = 0;
  std::vector<MoveSlot> pv;  // as far as its moves could be read
};

// The engine's answer to go.
struct EngineAnswer {
  MoveSlot move = 0;    // 0: no move (nobestmove, bestmove (none), or text that is no move)
  MoveSlot ponder = 0;
  bool resigns = false;
  bool offersDraw = false;
  std::string text;     // the line as the engine sent it
};

// The game's clocks for go: milliseconds.
struct GoClock {
  int64_t redMs = 0, blackMs = 0, redIncMs = 0, blackIncMs = 0;
  int64_t moveTimeMs = 0;  // a fixed time per move instead of clocks, when positive
  bool redToMove = true;
  bool infinite = false;
  bool ponder = false;
};

class EngineDialogue {
 public:
  struct Event {
    enum Kind { None, Ready, Report, Answer, Failure } kind = None;
    EngineReport report;
    EngineAnswer answer;
    std::string message;
  };

  // The first line to send.
  std::string Open();
  // After no answer to "uci" in time: the line that tries UCCI, or "" when it was tried.
  std::string TryUcci();
  // One line from the engine; what to send in reply is appended to `send`.
  Event Receive(std::string_view line, std::vector<std::string>& send);

  EngineProtocol Protocol() const { return protocol_; }
  bool IsReady() const { return ready_; }
  const std::string& Name() const { return name_; }
  const std::vector<EngineOption>& Options() const { return options_; }
  const EngineOption* FindOption(std::string_view name) const;
  RankStyle Ranks() const { return ranks_; }

  // setoption for an option the engine has (its own spelling); "" when it has none.
  std::string SetOption(std::string_view name, const std::string& value) const;
  // "position fen <FEN> moves ..." for the game from its first position.
  std::string PositionCommand(const std::string& fen, const std::vector<MoveSlot>& moves) const;
  std::string GoCommand(const GoClock& clock) const;

  std::string MoveText(MoveSlot move) const;
  // A move in the engine's writing; 0 when it is none. Learns the rank style from ranks that
  // only one style writes (0, or 10).
  MoveSlot ReadMove(std::string_view text);

 private:
  EngineProtocol protocol_ = EngineProtocol::Unknown;
  bool triedUcci_ = false;
  bool ready_ = false;
  bool millisec_ = false;  // UCCI: times in milliseconds once the engine took usemillisec
  std::string name_;
  std::vector<EngineOption> options_;
  RankStyle ranks_ = RankStyle::FromZero;
  bool ranksKnown_ = false;

  void ReadOption(std::string_view line);
  EngineReport ReadInfo(std::string_view line);
  EngineAnswer ReadBestMove(std::string_view line);
  void Handshake(std::vector<std::string>& send);
};
