// The option keys and the option files, pressed and chosen as a user does.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/game_flow.h"
#include "app/shell_state.h"
#include "platform/virtual_keys.h"
#include "eval/evaluate.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

// Returns the whole option record as ThinkOptSize bytes, the same bytes a saved option file holds.
// Comparing two snapshots catches a change in any field.
std::vector<uint8_t> RecordBytes() {
  uint8_t bytes[ThinkOptSize];
  ThinkOptToBytes(bytes);
  return {bytes, bytes + ThinkOptSize};
}

// Reads the file's bytes unchanged; a missing file gives an empty vector.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes the bytes as given, replacing any earlier content, so a test can build damaged or short
// option files.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every test starts from the defaults with the player on both sides, and leaves the record
// as it found it.
class OptionTest : public WindowTest {
 protected:
  // The record is saved before the defaults are applied, and TearDown writes those saved bytes
  // back. Each test's changes, the sides included, therefore stay within that test.
  void SetUp() override {
    WindowTest::SetUp();
    HaltTheEngine();
    saved_ = RecordBytes();
    SetThinkOptDefaults();
    // The player plays both sides, so a key press never finds the computer to move.
    ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
    // A parameterised test's name holds a '/': one folder each, removed whole afterwards.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The folder name joins the run's random seed with the test name. For example,
    // "ChangesItsFieldOnly/F8" becomes "ChangesItsFieldOnly_F8".
    folder_ = fs::temp_directory_path() /
              ("jb_options_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The engine is halted first, then the saved bytes go back through ThinkOptFromBytes and the
    // folder is removed. The error_code form of remove_all keeps a removal failure from throwing
    // during teardown.
    HaltTheEngine();
    uint8_t bytes[ThinkOptSize];
    std::memcpy(bytes, saved_.data(), ThinkOptSize);
    ThinkOptFromBytes(bytes);
    BoxAnswer = false;
    std::error_code error;
    fs::remove_all(folder_, error);
    WindowTest::TearDown();
  }
  // Builds a path inside this test's own temporary folder.
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  // Shift+F6 saves the options and F6 loads them. The FileDialogAnswer lives only for the press
  // and gives its path to the file dialog that press opens.
  void SaveWithDialog(const std::string& path) {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F6, {Qt::Key_Shift});
  }
  void LoadWithDialog(const std::string& path) {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F6);
  }

  std::vector<uint8_t> saved_;
  fs::path folder_;
};

// A field the test sets before the press and reads after it.
struct Field {
  // get reads the field as an int; set writes an int back into the same field.
  std::function<int()> get;
  std::function<void(int)> set;
};
// f must have load(), as std::atomic does. The getter converts the value to int, and the setter
// converts the int to load()'s return type before storing. FIELD(ThinkOpt.UsePVS) thus reads and
// writes that one field only.
#define FIELD(f) Field{[] { return int(f); }, [](int v) { f = decltype(f.load())(v); }}

// One row holds the key, the keys held with it in order, the field it should change, the value set
// before the press and the value expected after it.
struct OptionKeyCase {
  const char* name;
  int key;
  std::vector<int> held;
  Field field;
  int before;
  int after;
};

// Lets gtest print a case by its name alone when it reports a parameter, instead of the struct's
// raw bytes.
void PrintTo(const OptionKeyCase& c, std::ostream* os) { *os << c.name; }

class OptionKeyTest : public OptionTest, public ::testing::WithParamInterface<OptionKeyCase> {};

}  // namespace

// One press changes its field as the key's row says and no other byte of the record; with
// several modifiers held the first in the key's order wins.
TEST_P(OptionKeyTest, ChangesItsFieldOnly) {
  const OptionKeyCase& c = GetParam();
  // The field is set before the snapshot, so the snapshot already holds the case's starting value.
  c.field.set(c.before);
  const std::vector<uint8_t> before = RecordBytes();
  ClickKey(c.key, c.held);
  EXPECT_EQ(c.field.get(), c.after);
  // A key press must not raise a box.
  EXPECT_TRUE(Boxes.empty());
  // Putting the field back to its start value leaves only a change elsewhere in the record for the
  // comparison below to catch.
  c.field.set(c.before);
  EXPECT_EQ(RecordBytes(), before) << "another field changed";
}

// Rows at the end of a range wrap: F9 takes CheckExtLeafDistance from 29 to 0, but Shift+F12 takes
// NullReduceSwitchDepth from 11 back to 6. With several modifiers the first in the key's order
// wins: Z+Shift+F8 toggles StoreRepetitionsInHash as Z+F8 does, and Shift+Ctrl+F8 toggles
// HashWindowCheck as Shift+F8 does. X+H gives a ratio of 0 from both 8192 and 256. Shift+Tab is
// sent as Qt::Key_Backtab, the key Qt reports for it.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionKeyTest,
    ::testing::Values(
        OptionKeyCase{"F8", Qt::Key_F8, {}, FIELD(ThinkOpt.UseHashTable), 1, 0},
        OptionKeyCase{"CtrlF8", Qt::Key_F8, {Qt::Key_Control}, FIELD(ThinkOpt.AlwaysReplaceHash), 0, 1},
        OptionKeyCase{"ShiftF8", Qt::Key_F8, {Qt::Key_Shift}, FIELD(ThinkOpt.HashWindowCheck), 1, 0},
        OptionKeyCase{"ZF8", Qt::Key_F8, {Qt::Key_Z}, FIELD(ThinkOpt.StoreRepetitionsInHash), 1, 0},
        OptionKeyCase{"ZShiftF8", Qt::Key_F8, {Qt::Key_Z, Qt::Key_Shift}, FIELD(ThinkOpt.StoreRepetitionsInHash), 0, 1},
        OptionKeyCase{"ShiftCtrlF8", Qt::Key_F8, {Qt::Key_Shift, Qt::Key_Control}, FIELD(ThinkOpt.HashWindowCheck), 0, 1},
        OptionKeyCase{"F9", Qt::Key_F9, {}, FIELD(ThinkOpt.CheckExtLeafDistance), 12, 13},
        OptionKeyCase{"F9Wraps", Qt::Key_F9, {}, FIELD(ThinkOpt.CheckExtLeafDistance), 29, 0},
        OptionKeyCase{"ShiftF9Wraps", Qt::Key_F9, {Qt::Key_Shift}, FIELD(ThinkOpt.MaxFullWidthExt), 29, 0},
        OptionKeyCase{"ShiftCtrlF9", Qt::Key_F9, {Qt::Key_Shift, Qt::Key_Control}, FIELD(ThinkOpt.MaxFullWidthExt), 10, 11},
        OptionKeyCase{"CtrlF9", Qt::Key_F9, {Qt::Key_Control}, FIELD(ThinkOpt.QsCheckExtMax), 23, 24},
        OptionKeyCase{"CtrlF9Wraps", Qt::Key_F9, {Qt::Key_Control}, FIELD(ThinkOpt.QsCheckExtMax), 24, 0},
        OptionKeyCase{"CtrlZF9", Qt::Key_F9, {Qt::Key_Control, Qt::Key_Z}, FIELD(ThinkOpt.QsCheckExtMax), 3, 4},
        OptionKeyCase{"ZF9Wraps", Qt::Key_F9, {Qt::Key_Z}, FIELD(ThinkOpt.QsBadCapLimit), 9, 0},
        OptionKeyCase{"F11", Qt::Key_F11, {}, FIELD(ThinkOpt.CheckExtension), 1, 0},
        OptionKeyCase{"CtrlF11", Qt::Key_F11, {Qt::Key_Control}, FIELD(ThinkOpt.RecaptureExtension), 1, 0},
        OptionKeyCase{"ZF11", Qt::Key_F11, {Qt::Key_Z}, FIELD(ThinkOpt.SingleReplyExtension), 1, 0},
        OptionKeyCase{"ShiftF11Nothing", Qt::Key_F11, {Qt::Key_Shift}, FIELD(ThinkOpt.CheckExtension), 1, 1},
        OptionKeyCase{"ShiftCtrlF11Nothing", Qt::Key_F11, {Qt::Key_Shift, Qt::Key_Control},
                      FIELD(ThinkOpt.RecaptureExtension), 1, 1},
        OptionKeyCase{"F12", Qt::Key_F12, {}, FIELD(ThinkOpt.UseNullMove), 1, 0},
        OptionKeyCase{"ShiftF12", Qt::Key_F12, {Qt::Key_Shift}, FIELD(ThinkOpt.NullReduceSwitchDepth), 8, 9},
        OptionKeyCase{"ShiftF12Wraps", Qt::Key_F12, {Qt::Key_Shift}, FIELD(ThinkOpt.NullReduceSwitchDepth), 11, 6},
        OptionKeyCase{"CtrlF12Wraps", Qt::Key_F12, {Qt::Key_Control}, FIELD(ThinkOpt.NullMoveMinDepth), 5, 0},
        OptionKeyCase{"P", Qt::Key_P, {}, FIELD(ThinkOpt.UsePVS), 1, 0},
        OptionKeyCase{"I", Qt::Key_I, {}, FIELD(ThinkOpt.UseIID), 0, 1},
        OptionKeyCase{"H", Qt::Key_H, {}, FIELD(ThinkOpt.HistoryPruneRatio), 8192, 8448},
        OptionKeyCase{"HReachesTheWhole", Qt::Key_H, {}, FIELD(ThinkOpt.HistoryPruneRatio), 16128, 16384},
        OptionKeyCase{"HWraps", Qt::Key_H, {}, FIELD(ThinkOpt.HistoryPruneRatio), 16384, 0},
        OptionKeyCase{"CtrlH", Qt::Key_H, {Qt::Key_Control}, FIELD(ThinkOpt.HistoryPruneResearch), 1, 0},
        OptionKeyCase{"CtrlShiftH", Qt::Key_H, {Qt::Key_Control, Qt::Key_Shift}, FIELD(ThinkOpt.HistoryPruneResearch), 0, 1},
        OptionKeyCase{"ShiftHWraps", Qt::Key_H, {Qt::Key_Shift}, FIELD(ThinkOpt.HistoryPruneMinDepth), 5, 0},
        OptionKeyCase{"ShiftZH", Qt::Key_H, {Qt::Key_Shift, Qt::Key_Z}, FIELD(ThinkOpt.HistoryPruneMinDepth), 4, 5},
        OptionKeyCase{"ZHWraps", Qt::Key_H, {Qt::Key_Z}, FIELD(ThinkOpt.HistoryPruneWidth), 5, 0},
        OptionKeyCase{"ZXH", Qt::Key_H, {Qt::Key_Z, Qt::Key_X}, FIELD(ThinkOpt.HistoryPruneWidth), 3, 4},
        OptionKeyCase{"XH", Qt::Key_H, {Qt::Key_X}, FIELD(ThinkOpt.HistoryPruneRatio), 8192, 0},
        OptionKeyCase{"XAH", Qt::Key_H, {Qt::Key_X, Qt::Key_A}, FIELD(ThinkOpt.HistoryPruneRatio), 256, 0},
        OptionKeyCase{"AH", Qt::Key_H, {Qt::Key_A}, FIELD(ThinkOpt.HistoryPrunePV), 0, 1},
        OptionKeyCase{"U", Qt::Key_U, {}, FIELD(ThinkOpt.OneMoveAtATime), 1, 0},
        OptionKeyCase{"ShiftU", Qt::Key_U, {Qt::Key_Shift}, FIELD(ThinkOpt.QuickSort), 1, 0},
        OptionKeyCase{"ShiftCtrlU", Qt::Key_U, {Qt::Key_Shift, Qt::Key_Control}, FIELD(ThinkOpt.QuickSort), 0, 1},
        OptionKeyCase{"CtrlU", Qt::Key_U, {Qt::Key_Control}, FIELD(ThinkOpt.FastRookCannonGen), 1, 0},
        OptionKeyCase{"O", Qt::Key_O, {}, FIELD(ThinkOpt.RepetitionDetection), 1, 0},
        OptionKeyCase{"CtrlO", Qt::Key_O, {Qt::Key_Control}, FIELD(ThinkOpt.ChaseDetection), 1, 0},
        OptionKeyCase{"CtrlE", Qt::Key_E, {Qt::Key_Control}, FIELD(EvalComplexity), 1, 2},
        OptionKeyCase{"CtrlEWraps", Qt::Key_E, {Qt::Key_Control}, FIELD(EvalComplexity), 2, 0},
        OptionKeyCase{"Tab", Qt::Key_Tab, {}, FIELD(ThinkOpt.ShowEvalCurve), 0, 1},
        OptionKeyCase{"CtrlTab", Qt::Key_Tab, {Qt::Key_Control}, FIELD(ThinkOpt.ShowThinking), 1, 0},
        OptionKeyCase{"ShiftTab", Qt::Key_Backtab, {Qt::Key_Shift}, FIELD(ThinkOpt.ConsoleOutput), 0, 1},
        OptionKeyCase{"ShiftCtrlTab", Qt::Key_Backtab, {Qt::Key_Shift, Qt::Key_Control}, FIELD(ThinkOpt.ConsoleOutput), 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The ratio walks 0, 256, ..., 16384 and back to 0 in 65 presses, passing the shipped default,
// so H can always bring the default back.
TEST_F(OptionTest, HistoryPruneRatioGoesRoundThroughTheDefault) {
  // The shipped default is read before the loop overwrites the ratio; it is the value the walk
  // must meet.
  const int32_t shipped = ThinkOpt.HistoryPruneRatio;
  ThinkOpt.HistoryPruneRatio = 0;
  bool metDefault = false;
  // Press i gives (i * 256) % 16640. Press 64 gives 16384, the top, and press 65 gives 16640 %
  // 16640 = 0, closing the circle.
  for (int i = 1; i <= 65; ++i) {
    ClickKey(Qt::Key_H);
    ASSERT_EQ(ThinkOpt.HistoryPruneRatio, (i * 256) % 16640) << "press " << i;
    metDefault = metDefault || ThinkOpt.HistoryPruneRatio == shipped;
  }
  EXPECT_TRUE(metDefault) << "default " << shipped;
}

// Saved with SHIFT+F6 and read back with F6: every field returns.
TEST_F(OptionTest, SavedFileLoadsBackTheRecord) {
  const std::string path = Path("mine.opt");
  // Values away from the defaults, so the load must bring each one back from the file.
  ThinkOpt.HistoryPruneRatio = 4096;
  ThinkOpt.NullReduceSwitchDepth = 10;
  ThinkOpt.QsCheckExtMax = 7;
  ThinkOpt.TimeLimit = 1500;
  EvalComplexity = 1;
  const std::vector<uint8_t> record = RecordBytes();
  SaveWithDialog(path);
  ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
  // The saved file holds exactly the record's bytes.
  EXPECT_EQ(FileBytes(path), record);

  // X+H, Shift+F12 and Ctrl+E change saved values by key, and TimeLimit is changed directly.
  ClickKey(Qt::Key_H, {Qt::Key_X});
  ClickKey(Qt::Key_F12, {Qt::Key_Shift});
  ClickKey(Qt::Key_E, {Qt::Key_Control});
  ThinkOpt.TimeLimit = 9000;
  ASSERT_NE(RecordBytes(), record);

  LoadWithDialog(path);
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].text;
  EXPECT_EQ(RecordBytes(), record);
  EXPECT_EQ(ThinkOpt.HistoryPruneRatio, 4096);
  EXPECT_EQ(EvalComplexity, 1);
  EXPECT_EQ(ThinkOpt.TimeLimit, 1500);
  // Loading starts no think, since the loaded record has the player on both sides.
  EXPECT_FALSE(ThinkThreadExists());
}

// Loading while the computer thinks stops the think first; the loaded sides decide whether
// the computer goes on.
TEST_F(OptionTest, LoadHaltsTheThinkAndFollowsTheLoadedSides) {
  const std::string path = Path("players.opt");
  SaveWithDialog(path);  // the player on both sides
  // BookEnabled is off only across the think and the load, and is turned on again right after.
  BookEnabled = 0;
  ThinkOpt.ComputerPlays[1] = 1;  // Red, to move
  StartThinkThread(true);
  ASSERT_TRUE(ThinkThreadExists());
  // The load runs while the think is active; the saved file puts the player back on Red.
  LoadWithDialog(path);
  BookEnabled = 1;
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].text;
  // The think is gone and no move was played.
  EXPECT_FALSE(ThinkThreadExists());
  EXPECT_EQ(ThinkOpt.ComputerPlays[1], 0);
  EXPECT_EQ(Position.GamePly, 0);
}

// An existing file is overwritten only when the user says Yes.
TEST_F(OptionTest, OverwriteAsksFirst) {
  const std::string path = Path("old.opt");
  SaveWithDialog(path);
  const std::vector<uint8_t> old = FileBytes(path);
  // An option file is exactly ThinkOptSize bytes.
  ASSERT_EQ(old.size(), size_t(ThinkOptSize));
  // Changes the record so that a real overwrite would show in the file.
  ThinkOpt.UsePVS = 0;

  // A No to the overwrite question leaves the file with its old bytes.
  BoxAnswer = false;
  SaveWithDialog(path);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "文件已经存在是否覆盖?");
  EXPECT_EQ(Boxes[0].title, "警告!");
  EXPECT_TRUE(Boxes[0].yesNo);
  EXPECT_EQ(FileBytes(path), old);
  // Shift, held for Shift+F6, is not left marked down after the question box.
  EXPECT_EQ(KeyDown[KeyShift], 0);

  Boxes.clear();
  // A Yes writes the new record; the question is still the only box.
  BoxAnswer = true;
  SaveWithDialog(path);
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(FileBytes(path), RecordBytes());
  EXPECT_NE(FileBytes(path), old);
}

// Files that are no option file are refused with a box and change nothing; a short one changes
// only its own bytes; out-of-range values are loaded clamped, and the user is told.
TEST_F(OptionTest, HostileFilesAreRefusedOrClamped) {
  // Each refused file is checked against this snapshot: nothing in the record may change.
  const std::vector<uint8_t> record = RecordBytes();

  // 28 bytes more than a record, all 0xFF. It is refused with one box that is not a yes/no
  // question.
  WriteFile(Path("long.opt"), std::vector<uint8_t>(ThinkOptSize + 28, 0xFF));
  LoadWithDialog(Path("long.opt"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_FALSE(Boxes[0].yesNo);
  EXPECT_EQ(RecordBytes(), record);

  Boxes.clear();
  // A file that does not exist is also refused with one box.
  LoadWithDialog(Path("missing.opt"));
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(RecordBytes(), record);

  // 100 bytes: UseHashTable (16) comes from the file, UsePVS (112) stays.
  Boxes.clear();
  // A short file raises no box. The expected record is the old one with only byte 16 set to 0.
  std::vector<uint8_t> shortFile(record.begin(), record.begin() + 100);
  shortFile[16] = 0;
  WriteFile(Path("short.opt"), shortFile);
  LoadWithDialog(Path("short.opt"));
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].text;
  EXPECT_EQ(ThinkOpt.UseHashTable, 0);
  EXPECT_EQ(ThinkOpt.UsePVS, 1);
  std::vector<uint8_t> expected = record;
  expected[16] = 0;
  EXPECT_EQ(RecordBytes(), expected);

  // MaxDepth 200 would run the search past its per-ply tables.
  Boxes.clear();
  std::vector<uint8_t> deep = record;
  // Byte 131 sets MaxDepth far past MaxThinkDepth, and byte 112 clears UsePVS in the same file.
  deep[131] = 200;
  deep[112] = 0;  // UsePVS
  WriteFile(Path("deep.opt"), deep);
  LoadWithDialog(Path("deep.opt"));
  // One box tells of the clamping. MaxDepth is loaded as MaxThinkDepth, and the rest of the file,
  // UsePVS 0 included, is still taken.
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(ThinkOpt.MaxDepth, MaxThinkDepth);
  EXPECT_EQ(ThinkOpt.UsePVS, 0);
}

// CTRL+F6 brings back the defaults and leaves who plays which side alone.
TEST_F(OptionTest, CtrlF6RestoresDefaultsButNotTheSides) {
  ThinkOpt.ComputerPlays[0] = 1;  // Black; Red is to move, so no think starts
  ThinkOpt.HistoryPruneRatio = 0;
  ThinkOpt.UseHashTable = 0;
  ThinkOpt.NullReduceSwitchDepth = 11;
  ThinkOpt.QsBadCapLimit = 0;
  ThinkOpt.TimeLimit = 500;
  EvalComplexity = 0;
  // Ctrl+F6 returns each changed value to its default, e.g. HistoryPruneRatio 16384 and TimeLimit
  // 5000. ComputerPlays keeps Black on the computer and Red on the player.
  ClickKey(Qt::Key_F6, {Qt::Key_Control});
  EXPECT_EQ(ThinkOpt.HistoryPruneRatio, 16384);
  EXPECT_EQ(ThinkOpt.UseHashTable, 1);
  EXPECT_EQ(ThinkOpt.NullReduceSwitchDepth, 8);
  EXPECT_EQ(ThinkOpt.QsBadCapLimit, 3);
  EXPECT_EQ(ThinkOpt.TimeLimit, 5000);
  EXPECT_EQ(EvalComplexity, 2);
  EXPECT_EQ(ThinkOpt.ComputerPlays[0], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[1], 0);
  // Restoring the defaults asks nothing.
  EXPECT_TRUE(Boxes.empty());
}
