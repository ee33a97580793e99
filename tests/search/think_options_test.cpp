/*
 * Tests the think-option record: its fixed-size byte image, the defaults, the clamping applied on
 * load, saving and loading files, and the options command that drives them. The helpers copy the
 * global ThinkOpt into a byte vector and back, and read or write little-endian integers at given
 * offsets, so a test can edit the image field by field. ThinkOptFromBytes returns true when every
 * field was already in range and false when loading had to change one. EvalComplexity travels
 * inside the same image, so loading sets it as well. The fixture zeroes ThinkOpt, works in a
 * per-process temporary folder, and restores ThinkOpt and EvalComplexity afterwards.
 */
#include "search/selective_options.h"
#include "search/think_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/options_command.h"
#include "eval/evaluate.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Snapshot of the whole record, padding and reserved bytes included, so comparing two snapshots
// compares every byte.
Bytes RecordBytes() {
  uint8_t bytes[ThinkOptSize];
  ThinkOptToBytes(bytes);
  return Bytes(bytes, bytes + ThinkOptSize);
}

// Precondition: b holds at least ThinkOptSize bytes, since the copy reads that many whatever
// b.size() is.
bool FromBytes(const Bytes& b) {
  uint8_t bytes[ThinkOptSize];
  std::memcpy(bytes, b.data(), ThinkOptSize);
  return ThinkOptFromBytes(bytes);
}

// Zeroing first makes the bytes SetThinkOptDefaults leaves alone come out zero, whatever earlier
// tests did; ThinkOpt is left holding the defaults, which later checks read.
Bytes DefaultBytes() {
  ThinkOpt = ThinkOptions{};
  SetThinkOptDefaults();
  return RecordBytes();
}

// Assembles size bytes, lowest first, then sign-extends from the top bit when isSigned; for
// example bytes FE FF with size 2 give 0xFFFE, bit 15 is set, so the result is -2.
int64_t ReadLE(const Bytes& b, int offset, int size, bool isSigned = true) {
  uint64_t u = 0;
  for (int i = 0; i < size; ++i) u |= uint64_t(b[offset + i]) << (8 * i);
  // The size < 8 guard keeps the shift below 64 bits, where it would be undefined.
  if (isSigned && size < 8 && (u >> (8 * size - 1)) & 1) u |= ~uint64_t(0) << (8 * size);
  return int64_t(u);
}

// Stores the low size bytes of v in two's complement, so -2 in four bytes becomes FE FF FF FF and
// high bytes beyond size are dropped.
void WriteLE(Bytes& b, int offset, int size, int64_t v) {
  for (int i = 0; i < size; ++i) b[offset + i] = uint8_t(uint64_t(v) >> (8 * i));
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Writes only the first size bytes, which lets a test make a file shorter than the record.
void WriteFile(const fs::path& path, const Bytes& b, size_t size) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(b.data()), std::streamsize(size));
}

// Each test starts from a zeroed record (the program's state before any option file) and
// gives back the globals it found.
class ThinkOptTest : public ::testing::Test {
 protected:
  // The globals are saved before zeroing so TearDown can restore the state the test found; the pid
  // in the folder name keeps parallel test processes apart.
  void SetUp() override {
    saved_ = ThinkOpt;
    savedComplexity_ = EvalComplexity;
    ThinkOpt = ThinkOptions{};
    dir_ = fs::temp_directory_path() / ("jb_think_opt_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ThinkOpt = saved_;
    EvalComplexity = savedComplexity_;
  }

  fs::path dir_;

 private:
  ThinkOptions saved_;
  uint8_t savedComplexity_ = 0;
};

// Saving must write exactly the image and remove its ".part" temporary; EvalComplexity is zeroed
// before loading to prove the file sets it.
TEST_F(ThinkOptTest, DefaultsSurviveSaveAndLoadByteForByte) {
  const Bytes defaults = DefaultBytes();
  const fs::path path = dir_ / "defaults.opt";
  ASSERT_TRUE(SaveThinkOpt(path.string()));
  EXPECT_EQ(ReadFile(path), defaults);
  EXPECT_FALSE(fs::exists(path.string() + ".part"));

  ThinkOpt = ThinkOptions{};
  EvalComplexity = 0;
  ASSERT_TRUE(LoadThinkOpt(path.string()));
  EXPECT_EQ(RecordBytes(), defaults);
  // The defaults are a record the search can run with as they stand.
  EXPECT_TRUE(FromBytes(defaults));
  EXPECT_EQ(ThinkOpt.MaxDepth, 39);
  EXPECT_EQ(ThinkOpt.MinDepth, 7);
  EXPECT_EQ(ThinkOpt.TimeLimit, 5000);
  EXPECT_EQ(EvalComplexity, 2);
}

// Defaults touch only the option fields: play-state fields, padding and reserved bytes written
// beforehand must come through unchanged.
TEST_F(ThinkOptTest, DefaultsFillReservedBytesAndKeepTheRest) {
  ThinkOpt.ComputerPlays[0] = 1;
  ThinkOpt.ComputerPlays[1] = 0;
  ThinkOpt.ThinkStartTime = 123456;
  ThinkOpt.WindowField = -77;
  ThinkOpt.image[5] = 0xA5;    // padding after a u8 field
  ThinkOpt.image[68] = 90;     // the evaluation's pawn value x 3
  ThinkOpt.image[170] = 0x5A;  // padding between the reserved arrays
  ThinkOpt.image[267] = 0x33;  // padding after EvalComplexity
  SetThinkOptDefaults();
  const Bytes b = RecordBytes();

  EXPECT_EQ(ThinkOpt.ComputerPlays[0], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[1], 0);
  EXPECT_EQ(ThinkOpt.ThinkStartTime, 123456);
  EXPECT_EQ(ThinkOpt.WindowField, -77);
  EXPECT_EQ(b[5], 0xA5);
  EXPECT_EQ(b[68], 90);
  EXPECT_EQ(b[170], 0x5A);
  EXPECT_EQ(b[267], 0x33);

  EXPECT_EQ(ReadLE(b, 28, 4), 2);
  EXPECT_EQ(ReadLE(b, 52, 4), 10);
  EXPECT_EQ(ReadLE(b, 76, 4), 4);
  EXPECT_EQ(ReadLE(b, 80, 4), 2);
  EXPECT_EQ(ReadLE(b, 92, 4), 140);
  EXPECT_EQ(ReadLE(b, 136, 4), 1000);
  EXPECT_EQ(Bytes(b.begin() + 145, b.begin() + 151), (Bytes{6, 6, 5, 5, 4, 4}));
  // Bytes(10, 3) is ten bytes each holding 3, not a two-element list; the same form builds 71
  // threes below.
  EXPECT_EQ(Bytes(b.begin() + 151, b.begin() + 161), Bytes(10, 3));
  EXPECT_EQ(b[161], 0);
  EXPECT_EQ(b[188], 0);
  EXPECT_EQ(Bytes(b.begin() + 189, b.begin() + 260), Bytes(71, 3));
  EXPECT_EQ(ReadLE(b, 260, 2), 44);
}

// A record written by hand, with values that differ from the defaults at their offsets.
TEST_F(ThinkOptTest, FieldsSitAtTheirOffsets) {
  // Each edited byte differs from its default, so a field read from the wrong offset shows up.
  Bytes b = DefaultBytes();
  b[5] = 0x77;                     // padding
  b[68] = 90;                      // reserved
  b[19] = 0;                       // StoreRepetitionsInHash
  WriteLE(b, 44, 4, 5);            // IIDReduction
  WriteLE(b, 100, 4, 0x1234);      // HistoryPruneRatio
  WriteLE(b, 110, 2, 5);           // HistoryPruneMinDepth
  WriteLE(b, 116, 4, 0x12345);     // TimeLimit
  WriteLE(b, 120, 4, -2);          // ThinkStartTime
  b[129] = 9;                      // MinDepth
  b[130] = 2;                      // MinDepthFloor
  b[131] = 20;                     // MaxDepth
  b[143] = 1;                      // ComputerPlays[Red]
  WriteLE(b, 264, 2, 17);          // QsCheckExtMax
  b[266] = 1;                      // EvalComplexity
  WriteLE(b, 268, 4, 6);           // ShowFromDepth

  // Zeroing before loading means every checked value must come from b.
  ThinkOpt = ThinkOptions{};
  ASSERT_TRUE(FromBytes(b));
  EXPECT_EQ(ThinkOpt.StoreRepetitionsInHash, 0);
  EXPECT_EQ(ThinkOpt.IIDReduction, 5);
  EXPECT_EQ(ThinkOpt.HistoryPruneRatio, 0x1234);
  EXPECT_EQ(ThinkOpt.HistoryPruneMinDepth, 5);
  EXPECT_EQ(ThinkOpt.TimeLimit, 0x12345);
  EXPECT_EQ(ThinkOpt.ThinkStartTime, -2);
  EXPECT_EQ(ThinkOpt.MinDepth, 9);
  EXPECT_EQ(ThinkOpt.MinDepthFloor, 2);
  EXPECT_EQ(ThinkOpt.MaxDepth, 20);
  EXPECT_EQ(ThinkOpt.ComputerPlays[0], 0);
  EXPECT_EQ(ThinkOpt.ComputerPlays[1], 1);
  EXPECT_EQ(ThinkOpt.QsCheckExtMax, 17);
  EXPECT_EQ(EvalComplexity, 1);
  EXPECT_EQ(ThinkOpt.ShowFromDepth, 6);
  // The round trip matches b byte for byte, so padding and reserved bytes are copied through as
  // they stand.
  EXPECT_EQ(RecordBytes(), b);
}

// offset and size locate the field in the image; expected is read back signed; changed is whether
// loading must report a change.
struct ClampCase {
  const char* what;
  int offset;
  int size;
  int64_t value;
  int64_t expected;  // what the field holds after loading
  bool changed;
};

// Values that would drive the search past its tables, into endless recursion or
// into overflow come back inside their ranges; the edges themselves are kept.
TEST_F(ThinkOptTest, OutOfRangeValuesAreClampedAndReported) {
  const ClampCase cases[] = {
      {"MaxDepth 255", 131, 1, 255, MaxThinkDepth, true},
      {"MaxDepth at the limit", 131, 1, MaxThinkDepth, MaxThinkDepth, false},
      {"IIDReduction 0", 44, 4, 0, 1, true},
      {"IIDReduction -5", 44, 4, -5, 1, true},
      {"IIDReduction 9", 44, 4, 9, 8, true},
      {"IIDReduction 8", 44, 4, 8, 8, false},
      {"NullMoveMinDepth 200", 36, 4, 200, 5, true},
      {"NullMoveMinDepth -1", 36, 4, -1, 0, true},
      {"MinDepth above MaxDepth", 129, 1, 50, 39, true},
      {"MinDepth equal to MaxDepth", 129, 1, 39, 39, false},
      {"MinDepth below the floor", 129, 1, 0, 1, true},
      {"MinDepthFloor 0", 130, 1, 0, 1, true},
      {"MinDepthFloor above MaxDepth", 130, 1, 60, 39, true},
      {"HistoryPruneRatio negative", 100, 4, -256, 0, true},
      {"HistoryPruneRatio huge", 100, 4, INT32_MAX, 16384, true},
      {"HistoryPruneRatio 16384", 100, 4, 16384, 16384, false},
      {"HistoryPruneWidth 1000", 104, 4, 1000, 64, true},
      {"HistoryPruneMinDepth -3", 110, 2, -3, 0, true},
      {"TimeLimit negative", 116, 4, -500, 0, true},
      {"TimeLimit beyond a day", 116, 4, INT32_MAX, 86400000, true},
      {"EvalComplexity 9", 266, 1, 9, 2, true},
      {"ShowFromDepth -4", 268, 4, -4, 0, true},
      {"ShowFromDepth 1000", 268, 4, 1000, MaxThinkDepth, true},
      {"NullReduceSwitchDepth 100", 32, 4, 100, 11, true},
      {"CheckExtLeafDistance -1", 60, 4, -1, 0, true},
      {"MaxFullWidthExt 30", 84, 4, 30, 29, true},
      {"QsBadCapLimit 10", 262, 2, 10, 9, true},
      {"QsCheckExtMax -32768", 264, 2, -32768, 0, true},
  };
  // Every case starts from the defaults, so only one field is out of range at a time; the MinDepth
  // cases rely on the default MaxDepth of 39.
  const Bytes defaults = DefaultBytes();
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = defaults;
    WriteLE(b, c.offset, c.size, c.value);
    // FromBytes is true exactly when loading kept every value.
    EXPECT_EQ(FromBytes(b), !c.changed);
    const Bytes loaded = RecordBytes();
    EXPECT_EQ(ReadLE(loaded, c.offset, c.size), c.expected);
    // What loading produced is in range: reading it again changes nothing.
    EXPECT_TRUE(FromBytes(loaded));
    EXPECT_EQ(RecordBytes(), loaded);
  }
}

// MaxDepth 10 pulls the floor of 20 down to 10, and MinDepth 3, now below the floor, is raised to
// 10.
TEST_F(ThinkOptTest, FloorAboveMaxDepthPullsMinDepthAlong) {
  Bytes b = DefaultBytes();
  b[129] = 3;   // MinDepth
  b[130] = 20;  // MinDepthFloor
  b[131] = 10;  // MaxDepth
  EXPECT_FALSE(FromBytes(b));
  EXPECT_EQ(ThinkOpt.MaxDepth, 10);
  EXPECT_EQ(ThinkOpt.MinDepthFloor, 10);
  EXPECT_EQ(ThinkOpt.MinDepth, 10);
}

// MaxDepth 0 is accepted with no change reported, even though MinDepth and its floor of 1 then
// exceed it.
TEST_F(ThinkOptTest, MaxDepthZeroIsAllowed) {
  Bytes b = DefaultBytes();
  b[129] = 1;
  b[130] = 1;
  b[131] = 0;
  EXPECT_TRUE(FromBytes(b));
  EXPECT_EQ(ThinkOpt.MaxDepth, 0);
  EXPECT_EQ(ThinkOpt.MinDepthFloor, 1);
  EXPECT_EQ(ThinkOpt.MinDepth, 1);
}

// Every byte 0xFF makes one-byte fields 255 and four-byte fields -1, so depths clamp to their top,
// signed counts to their bottom, and switches read as on.
TEST_F(ThinkOptTest, EveryByteSetLoadsIntoRange) {
  EXPECT_FALSE(FromBytes(Bytes(ThinkOptSize, 0xFF)));
  EXPECT_EQ(ThinkOpt.MaxDepth, MaxThinkDepth);
  EXPECT_EQ(ThinkOpt.MinDepthFloor, MaxThinkDepth);
  EXPECT_EQ(ThinkOpt.MinDepth, MaxThinkDepth);
  EXPECT_EQ(ThinkOpt.IIDReduction, 1);
  EXPECT_EQ(ThinkOpt.NullMoveMinDepth, 0);
  EXPECT_EQ(ThinkOpt.HistoryPruneRatio, 0);
  EXPECT_EQ(ThinkOpt.TimeLimit, 0);
  EXPECT_EQ(EvalComplexity, 2);
  EXPECT_EQ(ThinkOpt.UseHashTable, 1);
  const Bytes loaded = RecordBytes();
  EXPECT_TRUE(FromBytes(loaded));
  EXPECT_EQ(RecordBytes(), loaded);
}

// A switch is on whenever its byte is nonzero; loading stores it as 1 so a toggle turns it
// off, and that is no change worth reporting.
TEST_F(ThinkOptTest, SwitchesReadNonzeroAsOn) {
  // Offsets of the one-byte switches; writing 0x80 | offset gives each a distinct nonzero value,
  // for example 0x90 at offset 16.
  const int u8Switches[] = {4,   16,  17,  18,  19,  20,  24,  40,  56,  65,  66,  88,  97,
                            108, 109, 112, 128, 132, 140, 141, 142, 143, 144};
  Bytes b = DefaultBytes();
  for (int offset : u8Switches) b[offset] = uint8_t(0x80 | offset);
  WriteLE(b, 8, 4, 7);    // OneMoveAtATime
  WriteLE(b, 12, 4, -1);  // ThreadPriority
  // Turning a nonzero switch byte into 1 is not reported as a change, so the load still returns
  // true.
  EXPECT_TRUE(FromBytes(b));
  const Bytes loaded = RecordBytes();
  for (int offset : u8Switches) EXPECT_EQ(loaded[offset], 1) << "offset " << offset;
  EXPECT_EQ(ReadLE(loaded, 8, 4), 1);
  EXPECT_EQ(ReadLE(loaded, 12, 4), 1);

  // A zero byte stays off.
  b[16] = 0;
  EXPECT_TRUE(FromBytes(b));
  EXPECT_EQ(ThinkOpt.UseHashTable, 0);
}

// A file of 100 bytes replaces only the first 100 bytes of the record; the rest keeps what was in
// memory, including reserved byte 200 and ComputerPlays[1] set after the defaults.
TEST_F(ThinkOptTest, ShortFileChangesOnlyTheBytesItHolds) {
  const Bytes before = DefaultBytes();
  ThinkOpt.image[200] = 0x42;  // a reserved byte beyond the file
  ThinkOpt.ComputerPlays[1] = 1;
  const Bytes current = RecordBytes();

  Bytes file = before;
  file[5] = 0x11;
  WriteLE(file, 36, 4, 4);      // NullMoveMinDepth
  WriteLE(file, 44, 4, 6);      // IIDReduction
  WriteLE(file, 60, 4, 20);     // CheckExtLeafDistance
  file[97] = 0;                 // ChaseDetection
  const fs::path path = dir_ / "short.opt";
  WriteFile(path, file, 100);

  ASSERT_TRUE(LoadThinkOpt(path.string()));
  const Bytes after = RecordBytes();
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 100), Bytes(file.begin(), file.begin() + 100));
  EXPECT_EQ(Bytes(after.begin() + 100, after.end()), Bytes(current.begin() + 100, current.end()));
  EXPECT_EQ(ThinkOpt.IIDReduction, 6);
}

// A missing file and a folder both fail to load and leave the record and EvalComplexity untouched.
TEST_F(ThinkOptTest, UnreadableFileLeavesTheRecord) {
  const Bytes before = DefaultBytes();
  EXPECT_FALSE(LoadThinkOpt((dir_ / "missing.opt").string()));
  EXPECT_FALSE(LoadThinkOpt(dir_.string()));
  EXPECT_EQ(RecordBytes(), before);
  EXPECT_EQ(EvalComplexity, 2);
}

// Saving goes through "<path>.part"; a folder of that name cannot be opened for writing, so the
// save fails and the earlier file keeps the defaults rather than MaxDepth 12.
TEST_F(ThinkOptTest, FailedSaveKeepsTheOldFile) {
  const Bytes original = DefaultBytes();
  const fs::path path = dir_ / "kept.opt";
  ASSERT_TRUE(SaveThinkOpt(path.string()));

  ThinkOpt.MaxDepth = 12;
  fs::create_directory(path.string() + ".part");  // the temporary cannot be written
  EXPECT_FALSE(SaveThinkOpt(path.string()));
  EXPECT_EQ(ReadFile(path), original);

  // A save into a folder that does not exist fails.
  EXPECT_FALSE(SaveThinkOpt((dir_ / "no_such_folder" / "x.opt").string()));
}

// The shipped option file is the default record, so it cannot drift from the code.
TEST_F(ThinkOptTest, ShippedOptionFileHoldsTheDefaults) {
  // JB_DATA names the data folder given to the build.
  const Bytes shipped = ReadFile(JB_DATA "/HowToThink.opt");
  EXPECT_EQ(shipped, DefaultBytes());
}

// The "defaults" subcommand writes the default image; captured output is flushed and discarded so
// that printed text stays out of the test log.
TEST_F(ThinkOptTest, OptionsCommandWritesDefaultsAndShowsClamping) {
  const fs::path written = dir_ / "written.opt";
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunOptions({"defaults", written.string()}), 0);
  std::fflush(stdout);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadFile(written), DefaultBytes());

  // "show" prints the values after clamping, MaxDepth 200 becoming 64 and IIDReduction 0 becoming
  // 1, and reports that they were out of range.
  Bytes hostile = DefaultBytes();
  hostile[131] = 200;          // MaxDepth
  WriteLE(hostile, 44, 4, 0);  // IIDReduction
  const fs::path bad = dir_ / "bad.opt";
  WriteFile(bad, hostile, ThinkOptSize);
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunOptions({"show", bad.string()}), 0);
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("MaxDepth                 64\n"), std::string::npos) << out;
  EXPECT_NE(out.find("IIDReduction             1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("out of range"), std::string::npos) << out;

  // The search techniques' defaults, in the text their file holds.
  const fs::path techniques = dir_ / "SearchTechniques.txt";
  // "techniques" writes the selective-option text and resets Selective to its defaults, so
  // LmrDivisor goes from 500 to 225, and loading the written file gives 225 again.
  Selective.LmrDivisor = 500;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunOptions({"techniques", techniques.string()}), 0);
  std::fflush(stdout);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Selective.LmrDivisor, 225);
  Selective.LmrDivisor = 500;
  EXPECT_TRUE(LoadSelectiveOptions(techniques.string()));
  EXPECT_EQ(Selective.LmrDivisor, 225);

  // An unwritable path, a missing file and an unknown subcommand each give a nonzero result;
  // stderr is captured to keep their messages quiet.
  testing::internal::CaptureStderr();
  EXPECT_NE(RunOptions({"techniques", (dir_ / "no" / "such" / "folder.txt").string()}), 0);
  EXPECT_NE(RunOptions({"show", (dir_ / "missing.opt").string()}), 0);
  EXPECT_NE(RunOptions({"bogus", "x"}), 0);
  testing::internal::GetCapturedStderr();
}

}  // namespace
