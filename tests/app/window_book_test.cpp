// The opening-book keys on a small book, pressed as a user does: a game recorded with 0,
// learned, counted, pruned move by move and by subtree, cleared and saved.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/shell_state.h"
#include "book/book.h"
#include "common/text_format.h"
#include "render/board_geometry.h"
#include "render/overlays.h"
#include "render/render_state.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ClickSquare(int square) { ClickMouse(ProjectPoint(SquareToBoardPoint(square))); }

// Red's central cannon, Black's knight, Red's knight: no position of it is its own mirror
// image except the first.
constexpr const char* GameMoves[] = {"h2e2", "h9g7", "h0g2"};

class BookKeyTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    bookBytes_ = BookArray.Bytes();
    fileBytes_ = FileBytes(BookFileName);
    ThinkOptToBytes(options_);
    BookArray.Clear();
    BoxAnswer = false;
  }
  void TearDown() override {
    HaltTheEngine();
    ASSERT_TRUE(BookArray.LoadBytes(bookBytes_));
    std::ofstream(BookFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(fileBytes_.data()), std::streamsize(fileBytes_.size()));
    ThinkOptFromBytes(options_);
    NewGamePosition();  // the computer plays Black again
    BoxAnswer = false;
    WindowTest::TearDown();
  }

  // 0, then the game's moves clicked for both sides.
  void RecordGame() {
    ClickKey(Qt::Key_0);
    for (const char* text : GameMoves) {
      const MoveSlot move = MoveFromText(text);
      ClickSquare(MoveFrom(move));
      ClickSquare(MoveTo(move));
    }
    ASSERT_EQ(Position.GamePly, 3);
    Boxes.clear();
  }

  // The one box a key showed.
  RecordedBox OnlyBox() {
    EXPECT_EQ(Boxes.size(), 1u);
    RecordedBox box = Boxes.empty() ? RecordedBox{} : Boxes.back();
    Boxes.clear();
    return box;
  }

  // Points the mouse at book move `index` of the block on the left.
  void HoverBookMove(int index) {
    MoveMouse(QPoint(20, 161 + 13 * index));
    ASSERT_EQ(BookMoveUnderMouse, index);
  }

  std::vector<uint8_t> bookBytes_, fileBytes_;
  uint8_t options_[ThinkOptSize];
};

TEST_F(BookKeyTest, ZeroStartsAGameThePlayerPlaysForBothSidesWithoutPondering) {
  ThinkOpt.UsePondering = 1;
  ClickKey(Qt::Key_0);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 0);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
  EXPECT_EQ(ThinkOpt.UsePondering, 0);
  EXPECT_FALSE(ThinkThreadExists());
  RecordGame();
  EXPECT_EQ(DisplayPosition.SideToMove, Black);
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(BookKeyTest, EachLearnKeyAddsItsPositionsWithTheirMirrorsOnceOnly) {
  struct Case {
    std::vector<int> held;
    int additions;  // each learned position adds its move and the mirrored one
  };
  const Case cases[] = {
      {{Qt::Key_Control}, 6},  // the whole game
      {{Qt::Key_R}, 4},        // Red's two moves
      {{Qt::Key_B}, 2},        // Black's one
  };
  for (const Case& c : cases) {
    BookArray.Clear();
    RecordGame();
    ClickKey(Qt::Key_0, c.held);
    RecordedBox box = OnlyBox();
    EXPECT_EQ(box.text, Format("向开局库输入%d个局面走法", c.additions));
    EXPECT_EQ(box.title, "开局库信息");
    EXPECT_EQ(int(BookArray.Header().totalMoves), c.additions);
    EXPECT_EQ(Position.GamePly, 3) << "learning leaves the game at its end";
    ClickKey(Qt::Key_0, c.held);
    EXPECT_EQ(OnlyBox().text, "向开局库输入0个局面走法");
  }

  // SHIFT+0 learns the move played from the current position: none at the end of the game,
  // Black's knight move after taking two plies back.
  BookArray.Clear();
  RecordGame();
  ClickKey(Qt::Key_0, {Qt::Key_Shift});
  EXPECT_EQ(OnlyBox().text, "向开局库输入0个局面走法");
  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 1);
  ClickKey(Qt::Key_0, {Qt::Key_Shift});
  EXPECT_EQ(OnlyBox().text, "向开局库输入2个局面走法");
  EXPECT_NE(BookArray.Find(Position.CurrentRecord->key), nullptr);
}

TEST_F(BookKeyTest, CountingDeletingAndClearingReportTheirNumbers) {
  RecordGame();
  ClickKey(Qt::Key_0, {Qt::Key_Control});
  Boxes.clear();
  ClickKey(Qt::Key_0);  // back to the start, the book kept
  ASSERT_EQ(Position.GamePly, 0);

  ClickKey(Qt::Key_2);
  RecordedBox box = OnlyBox();
  EXPECT_EQ(box.title, "统计开局库局面和走法总数");
  EXPECT_EQ(box.text, "开局库中本局面之后共5个局面和6个走法\n  共有5个局面和6个走法");

  // The start shows its two book moves; the one under the mouse is asked about by name.
  const BookEntry* start = BookArray.Find(Position.CurrentRecord->key);
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->count, 2);
  char text[8];
  MoveToText(start->moves[0].move, text);
  const std::string first = text;
  HoverBookMove(0);
  ClickKey(Qt::Key_1, {Qt::Key_Shift});  // answered No
  box = OnlyBox();
  EXPECT_EQ(box.text, "确认删除鼠标所选开局库中的走法: " + first + "?");
  EXPECT_EQ(box.title, "删除鼠标所选开局库中的走法");
  EXPECT_EQ(BookArray.Header().totalMoves, 6u);
  BoxAnswer = true;
  HoverBookMove(0);
  ClickKey(Qt::Key_1, {Qt::Key_Shift});
  OnlyBox();
  start = BookArray.Find(Position.CurrentRecord->key);
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->count, 1);
  MoveToText(start->moves[0].move, text);
  EXPECT_NE(first, text);
  EXPECT_EQ(BookArray.Header().totalMoves, 5u);

  // Z+1 empties what the remaining move leads to: its three positions and moves go, the two
  // positions of the deleted move's line stay.
  ClickKey(Qt::Key_1, {Qt::Key_Z});
  box = OnlyBox();
  EXPECT_EQ(box.text, "共删除3个走法,3个局面");
  EXPECT_EQ(box.title, "删除开局库信息");
  EXPECT_FALSE(box.yesNo) << "a count, told rather than asked";
  EXPECT_EQ(BookArray.Header().entries, 2u);
  EXPECT_EQ(BookArray.Header().totalMoves, 2u);

  BoxAnswer = false;
  ClickKey(Qt::Key_1, {Qt::Key_Control});
  box = OnlyBox();
  EXPECT_EQ(box.text, "是否确认删除开局中2个局面及2个走法?");
  EXPECT_EQ(box.title, "删除开局中所有局面及走法");
  EXPECT_TRUE(box.yesNo);
  EXPECT_EQ(BookArray.Header().entries, 2u);
  BoxAnswer = true;
  ClickKey(Qt::Key_1, {Qt::Key_Control});
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[1].text, "开局库中总共0个局面,0个走法");
  EXPECT_EQ(Boxes[1].title, "开局库信息");
  EXPECT_FALSE(Boxes[1].yesNo);
  EXPECT_EQ(BookArray.Header().entries, 0u);
}

TEST_F(BookKeyTest, OneSavesTheBookOnlyOnYesAndTheFileLoadsBack) {
  RecordGame();
  ClickKey(Qt::Key_0, {Qt::Key_Control});
  Boxes.clear();
  ClickKey(Qt::Key_1);
  RecordedBox box = OnlyBox();
  EXPECT_EQ(box.text, "是否保存开局库?");
  EXPECT_EQ(box.title, "保存开局库中所有局面及走法");
  EXPECT_EQ(FileBytes(BookFileName), fileBytes_);

  BoxAnswer = true;
  ClickKey(Qt::Key_1);
  OnlyBox();
  const std::vector<uint8_t> saved = FileBytes(BookFileName);
  EXPECT_EQ(saved, BookArray.Bytes());
  OpeningBook loaded;
  loaded.Create();
  EXPECT_TRUE(loaded.LoadBytes(saved));
  EXPECT_EQ(loaded.Header().entries, 5u);
  EXPECT_FALSE(std::filesystem::exists(std::string(BookFileName) + ".part"));
}

TEST_F(BookKeyTest, TheRecordingAndEditingKeysWaitWhileTheComputerIsToMoveButCountingDoesNot) {
  RecordGame();
  ClickKey(Qt::Key_0, {Qt::Key_Control});
  Boxes.clear();
  ThinkOpt.ComputerPlays[DisplayPosition.SideToMove] = 1;
  const std::vector<uint8_t> before = BookArray.Bytes();
  BoxAnswer = true;
  for (auto held : std::vector<std::vector<int>>{{}, {Qt::Key_Shift}, {Qt::Key_Control}, {Qt::Key_Z}}) {
    ClickKey(Qt::Key_0, held);
    ClickKey(Qt::Key_1, held);
  }
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(BookArray.Bytes(), before);
  EXPECT_EQ(Position.GamePly, 3);

  ThinkOpt.MaxDepth = 1;
  ClickKey(Qt::Key_2);
  HaltTheEngine();  // the computer's think was started again after the count
  EXPECT_EQ(OnlyBox().title, "统计开局库局面和走法总数");
}

}  // namespace
