#pragma once
// A fresh game for each test, with the message box and the host's seams recorded.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "core_fixture.h"
#include "record/record_seams.h"
#include "rules/fen.h"
#include "rules/position.h"

struct ShownMessage {
  std::string text;
  std::string title;
  bool operator==(const ShownMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ShownMessage& m) {
  return os << "[" << m.title << "] " << m.text;
}

class RecordTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    previousHandler_ = SetMessageHandler([this](std::string_view text, std::string_view title, MessageIcon, bool yesNo) {
      messages.push_back({std::string(text), std::string(title)});
      asked.push_back(yesNo);
      framesAtBox.push_back(frames);
      return answer;
    });
    GameFlowSeams seams;
    seams.playSound = [this](MoveSound s) { sounds.push_back(s); };
    seams.drawFrame = [this] { ++frames; };
    seams.haltEngine = [this] { ++halts; };
    seams.resumePondering = [this] { ++ponderStarts; };
    previousSeams_ = SetGameFlowSeams(std::move(seams));
    NewGamePosition();
  }
  void TearDown() override {
    SetMessageHandler(std::move(previousHandler_));
    SetGameFlowSeams(std::move(previousSeams_));
  }

  static uint32_t M(const char* text) { return MoveFromText(text); }

  std::vector<ShownMessage> messages;
  std::vector<bool> asked;        // per message: a Yes/No question rather than a statement
  std::vector<int> framesAtBox;   // per message: frames drawn before it was shown
  int frames = 0;
  std::vector<MoveSound> sounds;
  bool answer = false;
  int halts = 0;
  int ponderStarts = 0;

 private:
  MessageHandler previousHandler_;
  GameFlowSeams previousSeams_;
};

// A record test with a scratch folder of its own for saved files.
class RecordFileTest : public RecordTest {
 protected:
  explicit RecordFileTest(const char* folder) : folderName_(folder) {}
  void SetUp() override {
    RecordTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / (folderName_ + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    RecordTest::TearDown();
  }
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;

 private:
  std::string folderName_;
};
