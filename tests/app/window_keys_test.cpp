// The view keys and the camera controls, pressed as a user presses them.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>

#include "app/main_window.h"
#include "platform/main_frame.h"
#include "render/camera.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "scene_checks.h"
#include "window_fixture.h"

namespace {

// A board point and where it is drawn, with the mouse resting on it.
Vec3 HoverOver(int x, int y) {
  // Returns HoverPoint, the board point the window itself found under the cursor, rather than the
  // square's exact point, so the camera tests aim at what the program really picked.
  Vec3 point = SquareToBoardPoint(SquareAt(x, y));
  MoveMouse(ProjectPoint(point));
  return HoverPoint;
}

struct FlagKeyCase {
  const char* name;
  int key;
  std::vector<int> held;
  // Points at the global 0/1 flag the key flips; the test reads it before and after.
  uint8_t* flag;
};

// Each FlagKeyCase parameter runs TogglesItsFlagAndThePicture once, named by its name field.
class FlagKeyTest : public WindowTest, public ::testing::WithParamInterface<FlagKeyCase> {};

}  // namespace

// Each flag key flips its flag and back, changes the picture, and every piece stays where its square is.
TEST_P(FlagKeyTest, TogglesItsFlagAndThePicture) {
  const FlagKeyCase& c = GetParam();
  uint8_t start = *c.flag;
  // SHIFT and CTRL held for a shortcut leave the camera alone: only the flag changes the picture.
  QImage before = RedrawFrame();
  ClickKey(c.key, c.held);
  // The flags hold 0 or 1, so XOR with 1 is the expected flip: 0 becomes 1 and 1 becomes 0.
  EXPECT_EQ(*c.flag, start ^ 1);
  EXPECT_NE(LastFrame(), before);
  ExpectPiecesDrawnAtTheirSquares();
  // A second press must restore the start value, so the key toggles rather than sets.
  ClickKey(c.key, c.held);
  EXPECT_EQ(*c.flag, start);
}

INSTANTIATE_TEST_SUITE_P(ViewKeys, FlagKeyTest,
                         ::testing::Values(FlagKeyCase{"ShiftF4UpsideDown", Qt::Key_F4, {Qt::Key_Shift}, &UpsideDown},
                                           FlagKeyCase{"CtrlF4Perspective", Qt::Key_F4, {Qt::Key_Control}, &Perspective},
                                           FlagKeyCase{"ZF4ChineseFaces", Qt::Key_F4, {Qt::Key_Z}, &ChineseFaces},
                                           FlagKeyCase{"LLighting", Qt::Key_L, {}, &LightingOn}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, UpsideDownPutsRedsBackRankAtTheFarEdge) {
  int nearY = ProjectPoint(SquareToBoardPoint(DisplayPosition.PieceSquare[RedKing])).y();
  ClickKey(Qt::Key_F4, {Qt::Key_Shift});
  int farY = ProjectPoint(SquareToBoardPoint(DisplayPosition.PieceSquare[RedKing])).y();
  // Red's king starts on the near edge, low in the picture; flipped, it must be drawn at least 100
  // pixels higher.
  EXPECT_LT(farY, nearY - 100);
}

TEST_F(WindowTest, WesternFacesReplaceEveryTopFace) {
  // The cursor rests off the board so no hover marker differs between the two frames.
  MoveMouse(QPoint(2, 2));
  QImage chinese = RedrawFrame();
  ClickKey(Qt::Key_F4, {Qt::Key_Z});
  QImage western = LastFrame();
  for (int id = 0; id < 32; ++id) {
    // 0.12 above the board point lands on the piece's top face; each of the 32 pieces needs more
    // than 5 changed pixels within 4 of it.
    QPoint top = ProjectPoint(SquareToBoardPoint(DisplayPosition.PieceSquare[id]) + Vec3{0, 0.12f, 0});
    EXPECT_GT(DifferingPixels(chinese, western, top, 4), 5) << "piece " << id;
  }
}

TEST_F(WindowTest, ShiftLAndCtrlLChangeTheAmbientLightWithoutLimit) {
  ClickKey(Qt::Key_L, {Qt::Key_Shift});
  // One SHIFT+L raises each ambient channel to 1.05, past 1.0, with no clamp.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(SceneLight.ambient[i], 1.05f, 1e-5);
  for (int n = 0; n < 11; ++n) ClickKey(Qt::Key_L, {Qt::Key_Control});
  // Eleven CTRL+L steps of 0.1 take 1.05 to -0.05, below zero, while the lighting stays on.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(SceneLight.ambient[i], -0.05f, 1e-5);
  EXPECT_EQ(LightingOn, 1);
}

TEST_F(WindowTest, UpAndDownMoveTheEyeWithinItsLimits) {
  ClickKey(Qt::Key_Up);
  EXPECT_NEAR(Camera.eye.y, StartEye.y + 0.1f, 1e-5);
  ClickKey(Qt::Key_Down);
  ClickKey(Qt::Key_Down);
  EXPECT_NEAR(Camera.eye.y, StartEye.y - 0.1f, 1e-5);
  // A hundred steps of 0.1 would move the eye 10 units, so it ends on its upper limit, within one
  // step of 9.
  for (int n = 0; n < 100; ++n) ClickKey(Qt::Key_Up);
  EXPECT_GE(Camera.eye.y, 9.0f);
  EXPECT_LT(Camera.eye.y, 9.1f);
  for (int n = 0; n < 100; ++n) ClickKey(Qt::Key_Down);
  EXPECT_LE(Camera.eye.y, 0.5f);
  EXPECT_GT(Camera.eye.y, 0.4f);
}

TEST_F(WindowTest, ModifiedUpAndDownLeaveTheCameraAlone) {
  float eyeY = Camera.eye.y;
  for (int modifier : {Qt::Key_Shift, Qt::Key_Control}) {
    ClickKey(Qt::Key_Up, {modifier});
    ClickKey(Qt::Key_Down, {modifier});
    EXPECT_EQ(Camera.eye.y, eyeY);
  }
}

TEST_F(WindowTest, WheelNarrowsAndWidensTheViewWithinOneTo179Degrees) {
  RollWheel(120);
  // Each 120 of wheel is 3.6 degrees: 41.4 after one notch forward, then two back give 48.6.
  EXPECT_NEAR(Camera.fovy, 41.4f, 1e-4);
  RollWheel(-240);
  EXPECT_NEAR(Camera.fovy, 48.6f, 1e-4);
  // Sixty notches cover 216 degrees, more than the whole range, so each loop ends exactly on its
  // limit.
  for (int n = 0; n < 60; ++n) RollWheel(-120);
  EXPECT_EQ(Camera.fovy, MaxFovy);
  for (int n = 0; n < 60; ++n) RollWheel(120);
  EXPECT_EQ(Camera.fovy, MinFovy);
  // At the extreme angles the hover point must still come out finite.
  EXPECT_TRUE(std::isfinite(HoverPoint.x) && std::isfinite(HoverPoint.z));
}

TEST_F(WindowTest, WheelLeavesTheOrthographicPictureAlone) {
  // With the orthographic projection the field of view plays no part, so the wheel must leave the
  // frame unchanged.
  Perspective = 0;
  QImage before = RedrawFrame();
  RollWheel(360);
  EXPECT_EQ(LastFrame(), before);
}

TEST_F(WindowTest, F4FillsTheScreenAndReturnsToThreeQuartersAtTheTopLeft) {
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  ClickKey(Qt::Key_F4);
  EXPECT_EQ(FullScreen, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return MainWindow->frameGeometry() == screen; }, 2000))
      << "full screen gives " << MainWindow->frameGeometry().width() << "x" << MainWindow->frameGeometry().height();
  ClickKey(Qt::Key_F4);
  EXPECT_EQ(FullScreen, 0);
  // The windowed frame is three quarters of the screen at the origin, for example 1440x810 on a
  // 1920x1080 screen.
  QRect expected(0, 0, int(screen.width() * 0.75), int(screen.height() * 0.75));
  EXPECT_TRUE(QTest::qWaitFor([&] { return MainWindow->frameGeometry() == expected; }, 2000))
      << "windowed gives " << MainWindow->frameGeometry().x() << "," << MainWindow->frameGeometry().y() << " "
      << MainWindow->frameGeometry().width() << "x" << MainWindow->frameGeometry().height();
  // Each change of the window state leaves the keyboard with the board, not the frame.
  EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == Surface(); }, 2000));
  // Sets the window to 740x530 again so later tests do not start full screen or at the
  // three-quarter size.
  ResizeMainWindow(QSize(740, 530));
}

TEST_F(WindowTest, ShiftBringsTheHoveredPointToTheViewCentre) {
  Vec3 target = HoverOver(1, 2);
  Vec3 direction = Camera.direction;
  float height = Camera.eye.y;
  PressKey(Qt::Key_Shift);
  ReleaseKey(Qt::Key_Shift);
  EXPECT_EQ(Camera.eye.y, height);
  EXPECT_EQ(Camera.direction.x, direction.x);
  int cx = 0, cy = 0;
  ViewCentre(cx, cy);
  // The view is applied before ScreenToBoard so the conversion uses the camera as panned.
  ApplySceneView();
  Vec3 centre = ScreenToBoard(cx, cy);
  EXPECT_NEAR(centre.x, target.x, 0.02);
  EXPECT_NEAR(centre.z, target.z, 0.02);
  // After the pan the cursor is moved to the window's centre, where the target now lies.
  EXPECT_TRUE(QTest::qWaitFor([] { return QCursor::pos() == QPoint(CursorCentreX, CursorCentreY); }, 2000));
}

TEST_F(WindowTest, CtrlTurnsTheCameraTowardTheHoveredPoint) {
  Vec3 target = HoverOver(7, 0);
  Vec3 eye = Camera.eye;
  PressKey(Qt::Key_Control);
  ReleaseKey(Qt::Key_Control);
  // Aiming keeps the eye and points the direction from it straight at the hovered point.
  Vec3 want = Normalised(target - eye);
  Vec3 got = Normalised(Camera.direction);
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
  EXPECT_EQ(Camera.eye.x, eye.x);
  EXPECT_TRUE(QTest::qWaitFor([] { return QCursor::pos() == QPoint(CursorCentreX, CursorCentreY); }, 2000));
}
