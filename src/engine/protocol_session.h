#pragma once
// One conversation with a GUI or match tool in UCCI or UCI: the first command chooses the
// protocol. The think runs on its own thread, so stop, ponderhit, isready and quit are
// answered while it runs. Every bad line gets one "info string" and changes nothing, but for
// a refused position: until the next one is accepted, go answers that it has no move.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/protocol_time.h"
#include "search/strength.h"
#include "rules/types.h"

enum class Dialect { None, Ucci, Uci };

class ProtocolSession {
 public:
  using Writer = std::function<void(const std::string& line)>;
  struct Config {
    bool threaded = true;  // false: go thinks on the caller's thread and never holds its answer
    int depthCap = 0;      // deepest iteration any go may ask for; 0 for no cap
    int hashCap = 0;       // largest hash table in MB a setoption may ask for; 0 for no cap
  };

  ProtocolSession(Writer out, Config config);
  ~ProtocolSession();

  // Handles one command line; false once the session has ended (quit).
  bool HandleLine(std::string_view line);
  // Ends a running think as stop does and waits for its answer.
  void Finish();
  // Waits for a running think to end by itself; one that would wait for stop or ponderhit
  // is stopped.
  void WaitForThink();

  Dialect dialect() const { return dialect_; }

  // One "info string" line, in turn with everything else the session writes.
  void Info(const std::string& text);

  using Tokens = std::vector<std::string>;

 private:
  void Send(const std::string& line);

  // Commands.
  void Identify();
  void SetOption(const Tokens& tokens);
  bool ApplyOption(const std::string& name, const std::string& value, bool hasValue);
  void SetPosition(const Tokens& tokens);
  std::string ReadPosition(const Tokens& tokens);  // an error text when refused
  void BanMoves(const Tokens& tokens);
  void Go(const Tokens& tokens);
  void PonderHit(const Tokens& tokens);
  void Stop();
  void Probe();
  void NewGame();

  // Sets up FEN and moves; an error text (and the previous position restored) when it fails.
  std::string SetUpPosition(const std::string& fen, const std::vector<std::string>& moves);
  bool ParseMoves(const Tokens& tokens, size_t from, std::vector<MoveSlot>& out, std::string& error) const;

  void StartThink(int maxDepth, bool timed, bool ponder, bool infinite);
  void RunThink(int maxDepth);
  void JoinThink();
  void SendBestMove(int32_t score);
  void OnThinkMessage(int message, int lParam);

  Writer out_;
  Config config_;
  Dialect dialect_ = Dialect::None;
  std::mutex outputMutex_;

  // The position as the GUI gave it.
  bool positionSet_ = false;
  bool positionRefused_ = false;  // the last position or fen line was refused
  std::string fen_;
  std::vector<std::string> moveTexts_;
  std::vector<MoveSlot> banned_;

  // Options.
  bool useMillisec_ = false;  // UCCI times are in seconds unless this is set
  int32_t hashMegabytes_ = 32;
  // Playing level: UCI_LimitStrength with UCI_Elo, or UCCI's level; full strength by default.
  bool limitStrength_ = false;
  int32_t elo_ = MaxLevelElo;
  int32_t ucciLevel_ = 8;
  int64_t moveOverheadMs_ = MoveOverheadMs;  // the MoveOverhead option

  // The think.
  std::thread thread_;
  std::mutex stateMutex_;
  std::condition_variable wake_;
  bool thinking_ = false;
  bool holdAnswer_ = false;   // go infinite or go ponder: the answer waits for stop or ponderhit
  bool pondering_ = false;
  bool drawOffered_ = false;
  std::atomic<bool> stopRequested_{false};
  int engineSide_ = 0;
  std::string lastInfo_;  // depth, score and line of the last info line sent
};

// jadeboard-engine without arguments: reads commands from standard input until quit or its end.
int RunProtocol();
