// The jadeboard program run as a user runs it, with its boxes answered on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the pipe cannot be opened or the program does not exit normally; output
// holds standard output and standard error together.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// Unsets the locale variables and sets LANG so the program shows its Chinese texts however the
// machine is set. 2>&1 sends standard error, where the boxes are answered, into the same pipe.
ProgramRun RunProgram(const std::string& arguments) {
  ProgramRun run;
  // In Chinese, the texts as written, whatever the machine's locale.
  std::string command = std::string("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=zh_CN.UTF-8 ") + JB_PROGRAM + " " +
                        arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int status = pclose(pipe);
  // A run ended by a signal counts as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, giving each test its own root, which TearDown removes.
    // data_ is not created here, so the program must make it and copy its defaults into it.
    char pattern[] = "/tmp/jadeboard-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    data_ = root_ / "data";
    shot_ = root_ / "shot.png";
  }
  void TearDown() override { fs::remove_all(root_); }

  ProgramRun Screenshot() {
    // "--answer no" answers every box No, and the run saves its first frame to shot_.
    return RunProgram("--data-dir " + data_.string() + " --answer no --screenshot " + shot_.string());
  }

  fs::path root_, data_, shot_;
};

}  // namespace

// With no display variable and no platform chosen, the program must exit with 1. find('\n') equal
// to size - 1 means one line ending in a newline.
TEST(ProgramWithoutDisplay, SaysItNeedsADisplayAndExitsWithOne) {
  std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + JB_PROGRAM + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(output.find("needs a graphical display"), std::string::npos) << output;
  EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
}

TEST_F(ProgramTest, ScreenshotSavesTheFirstFrameAndCopiesTheDefaults) {
  ProgramRun run = Screenshot();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("0 GL errors"), std::string::npos) << run.output;
  QImage shot(QString::fromStdString(shot_.string()));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), 740);
  // The load-failure text appears in no box, so every default file copied into data_ loaded.
  EXPECT_EQ(run.output.find("装载失败"), std::string::npos) << run.output;  // every shipped file loads
  for (const char* name : {"PosVal.txt", "Config.ini", "HowToThink.opt", "TimeManagement.txt", "Textures/board2.bmp",
                           "Textures/FEN2BMP/BWK.bmp"})
    EXPECT_EQ(ReadFile(data_ / name), ReadFile(fs::path(JB_DATA) / name)) << name;
}

// A Config.ini already in the data folder differs from the default, and it must stay byte for
// byte.
TEST_F(ProgramTest, TheUsersOwnFilesAreNeverReplaced) {
  std::string config = "HashSizeMB 64\nReserved 1\n333 444 555 666 777\n";
  WriteFile(data_ / "Config.ini", config);
  ProgramRun run = Screenshot();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadFile(data_ / "Config.ini"), config);
}

TEST_F(ProgramTest, DamagedConfigIsReportedAndStartUpGoesOn) {
  // The box comes out as "[title] text"; the screenshot existing shows that start-up went on past
  // it.
  WriteFile(data_ / "Config.ini", "HashSizeMB 64\nReserved 1\n333 444 555 666 0\n");
  ProgramRun run = Screenshot();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[配置文件装载失败] 配置文件装载失败!"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(shot_));
}

// Exit code 0 with no screenshot: start-up stopped after the box, and the user's file is left as
// written.
TEST_F(ProgramTest, UnreadableEvaluationScriptEndsTheProgramWithCodeZero) {
  WriteFile(data_ / "PosVal.txt", "this is no evaluation script\n");
  ProgramRun run = Screenshot();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[评价脚本读取错误] 评价脚本读取错误!"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(shot_));
  EXPECT_EQ(ReadFile(data_ / "PosVal.txt"), "this is no evaluation script\n");
}

TEST_F(ProgramTest, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* message;
  };
  // Command-line errors exit with 2, while a data folder inside the default files is refused with
  // 1.
  const Case cases[] = {
      {"--frobnicate", 2, "unknown option \"--frobnicate\""},
      {"--data-dir", 2, "--data-dir needs a value"},
      {"--answer maybe", 2, "--answer takes yes or no"},
      {"--answer no --data-dir " JB_DATA "/Textures", 1, "lies inside the program's default files"},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgram(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
  }
}
