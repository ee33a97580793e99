#pragma once
// An outside engine's process, driven without ever blocking the window thread: it is started,
// asked for its protocol, and then given positions and go commands; what it says arrives
// through the callbacks on the window thread. A crash, an engine that never answers, or one
// whose process cannot start is reported once through `failed`; the process is always ended
// when this object goes.
#include <QProcess>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/engine_dialogue.h"

class EngineProcess {
 public:
  struct Callbacks {
    std::function<void()> ready;
    std::function<void(const EngineReport&)> report;
    std::function<void(const EngineAnswer&)> answer;
    // The message as written, marked in the "Engines" context: the shower translates it.
    std::function<void(const std::string&)> failed;
  };

  // How long the engine may take to name its protocol, and past a think's time to answer.
  static constexpr int HandshakeMs = 5000;
  static constexpr int AnswerGraceMs = 5000;

  explicit EngineProcess(Callbacks callbacks);
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  // Starts "PROGRAM [ARGS]" (quoted as a shell would); false when the line names no program.
  bool Start(const std::string& commandLine);
  bool Running() const;
  qint64 ProcessId() const;
  EngineDialogue& Dialogue() { return dialogue_; }

  void Send(const std::string& line);
  // go with the game's clock; an answer is due within `expectedMs` (plus grace) unless it is
  // an endless think (infinite or ponder), which waits for stop.
  void Go(const GoClock& clock, int64_t expectedMs);
  void Stop();
  // The pondered move was played: the think goes on as the engine's own, due within
  // `expectedMs` (plus grace).
  void PonderHit(int64_t expectedMs);
  // Ends the process: quit, then a kill when it does not go at once.
  void End();

 private:
  Callbacks callbacks_;
  EngineDialogue dialogue_;
  std::unique_ptr<QProcess> process_;
  QTimer handshake_, watchdog_;
  std::string pending_;
  bool failed_ = false;

  void ReadLines();
  void Fail(const std::string& message);
};
