#include "client/engine_process.h"

#include <QStringList>

#include "common/shown_text.h"

EngineProcess::EngineProcess(Callbacks callbacks) : callbacks_(std::move(callbacks)) {
  handshake_.setSingleShot(true);
  watchdog_.setSingleShot(true);
  QObject::connect(&handshake_, &QTimer::timeout, [this] {
    // No answer to uci: perhaps a UCCI engine; after that, none at all.
    const std::string ucci = dialogue_.TryUcci();
    if (ucci.empty()) return Fail(MarkText("Engines", "引擎没有应答(uci/ucci)"));
    Send(ucci);
    handshake_.start(HandshakeMs);
  });
  QObject::connect(&watchdog_, &QTimer::timeout, [this] { Fail(MarkText("Engines", "引擎超时没有走棋")); });
}

EngineProcess::~EngineProcess() { End(); }

bool EngineProcess::Start(const std::string& commandLine) {
  QStringList words = QProcess::splitCommand(QString::fromStdString(commandLine));
  if (words.isEmpty()) return false;
  const QString program = words.takeFirst();
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] { ReadLines(); });
  QObject::connect(process_.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Fail(MarkText("Engines", "引擎无法启动"));
  });
  QObject::connect(process_.get(), &QProcess::finished, [this](int, QProcess::ExitStatus) {
    ReadLines();
    Fail(MarkText("Engines", "引擎已退出"));
  });
  process_->start(program, words);
  Send(dialogue_.Open());
  handshake_.start(HandshakeMs);
  return true;
}

bool EngineProcess::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

qint64 EngineProcess::ProcessId() const { return process_ ? process_->processId() : 0; }

void EngineProcess::Send(const std::string& line) {
  if (!Running() || line.empty()) return;
  process_->write((line + "\n").c_str());
}

void EngineProcess::Go(const GoClock& clock, int64_t expectedMs) {
  Send(dialogue_.GoCommand(clock));
  if (clock.infinite || clock.ponder) watchdog_.stop();
  else watchdog_.start(int(std::min<int64_t>(expectedMs, 24 * 3600 * 1000)) + AnswerGraceMs);
}

void EngineProcess::Stop() {
  Send("stop");
  // A stopped think answers at once.
  watchdog_.start(AnswerGraceMs);
}

void EngineProcess::PonderHit(int64_t expectedMs) {
  Send("ponderhit");
  watchdog_.start(int(std::min<int64_t>(expectedMs, 24 * 3600 * 1000)) + AnswerGraceMs);
}

void EngineProcess::End() {
  handshake_.stop();
  watchdog_.stop();
  if (!process_) return;
  QProcess* p = process_.get();
  QObject::disconnect(p, nullptr, nullptr, nullptr);
  if (p->state() != QProcess::NotRunning) {
    p->write("quit\n");
    p->closeWriteChannel();
    if (!p->waitForFinished(300)) {
      p->kill();
      p->waitForFinished(1000);
    }
  }
  process_.reset();
}

void EngineProcess::ReadLines() {
  if (!process_) return;
  pending_ += process_->readAllStandardOutput().toStdString();
  size_t end;
  while ((end = pending_.find('\n')) != std::string::npos) {
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    std::vector<std::string> send;
    const EngineDialogue::Event e = dialogue_.Receive(line, send);
    for (const std::string& s : send) Send(s);
    switch (e.kind) {
      case EngineDialogue::Event::Ready:
        handshake_.stop();
        if (callbacks_.ready) callbacks_.ready();
        break;
      case EngineDialogue::Event::Report:
        if (callbacks_.report) callbacks_.report(e.report);
        break;
      case EngineDialogue::Event::Answer:
        watchdog_.stop();
        if (callbacks_.answer) callbacks_.answer(e.answer);
        break;
      default:
        break;
    }
    if (!process_) return;  // a callback ended the engine
  }
  // A line that never ends is no protocol.
  if (pending_.size() > (1 << 20)) pending_.clear();
}

void EngineProcess::Fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  handshake_.stop();
  watchdog_.stop();
  if (callbacks_.failed) callbacks_.failed(message);
}
