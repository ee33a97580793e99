#include "app/startup.h"

#include <QIcon>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/game_clock.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/shell_state.h"
#include "app/startup_text.h"
#include "app/text_windows.h"
#include "app/window_proc.h"
#include "app/window_views.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "book/book.h"
#include "common/config.h"
#include "common/messages.h"
#include "common/perf_timer.h"
#include "common/shown_text.h"
#include "common/system_memory.h"
#include "common/text_format.h"
#include "common/trig_tables.h"
#include "eval/core_setup.h"
#include "eval/eval_params.h"
#include "image/texture_loader.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/text_raster.h"
#include "platform/think_details_dialog.h"
#include "render/camera.h"
#include "render/chinese_text.h"
#include "render/frame.h"
#include "render/overlays.h"
#include "render/render_state.h"
#include "render/scene_textures.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "rules/types.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/search_setup.h"
#include "search/think_options.h"
#include "search/think_report.h"

namespace {

constexpr int TimeColumn = 280;
constexpr int FrequencyColumn = 320;

// Times each step from the previous stamp to the end of the step.
class StepClock {
 public:
  void Start() { TimerNow(last_); }
  double Lap() {
    TimerStamp now;
    TimerNow(now);
    double ms = TimerElapsedMs(last_, now);
    last_ = now;
    return ms;
  }

 private:
  TimerStamp last_ = 0;
};

// The counter's rate with a unit prefix, so that the number stays between 1 and 1000.
std::string FrequencyText(int64_t countsPerSecond) {
  double value = double(countsPerSecond);
  const char* prefix = "";
  for (const char* p : {"k", "M", "G"}) {
    if (value < 1000) break;
    value /= 1000;
    prefix = p;
  }
  return Format("%.2f%sHz", value, prefix);
}

void TimeLine(StepClock& clock, int y) { WriteStartupLine(TimeColumn, y, Format("OK! Cost %8.3fms", clock.Lap())); }

// Every new game starts with the computer on Black and the user on Red.
void ComputerPlaysBlack() {
  ThinkOpt.ComputerPlays[Black] = 1;
  ThinkOpt.ComputerPlays[Red] = 0;
}

}  // namespace

bool RunStartUp(int& exitCode) {
  exitCode = 0;
  SetStartUpFinished(false);
  ClearStartupLines();
  WindowWidth = StartWidth;
  // The language first: the window is made with its texts.
  ApplyStartLanguage();
  if (!CreateMainWindow(WindowTitleText().c_str(), WindowWidth, StartHeight + 50, 16, false, "ZIDEZAZIDOV",
                        "res\\Banner.ico", ShellWindowProcedure()))
    return false;

  // The window starts black; every start-up line is drawn over it as its step runs.
  if (MainWindow->Surface()->MakeCurrent()) {
    SetClearColour(0, 0, 0, 0);
    ClearFrame();
    CheckFrame();
    MainWindow->Surface()->SwapBuffers();
  }
  WriteStartupLine(5, 5, ShownText("Startup", "中国象棋Jadeboard: 三维棋盘上的人机对弈"));
  WriteStartupLine(5, 23, ShownText("Startup", "按F1查看全部按键"));

  StepClock clock;
  WriteStartupLine(15, 41, ShownText("Startup", "测试机器主频"));
  TimerInit();
  // Right of the "OK!", which the time column puts at x 280.
  WriteStartupLine(FrequencyColumn, 41,
                   Format("%s phyMemory=%dM", FrequencyText(TimerFrequency).c_str(), PhysicalMemoryMB));
  WriteStartupLine(TimeColumn, 41, "OK!");
  clock.Start();

  WriteStartupLine(15, 59, ShownText("Startup", "设置随机种子,初始化各种数学函数"));
  std::srand(unsigned(std::time(nullptr)));
  BuildTrigTables();
  WriteStartupLine(TimeColumn, 59, Format("OK! Cost %.3fms", clock.Lap()));

  WriteStartupLine(15, 77, ShownText("Startup", "初始化并装载OpenGL纹理、数据"));
  CreateQuadrics();
  InitRenderState();
  ClearTextureSlots();
  LoadSceneTextures();
  TimeLine(clock, 77);

  WriteStartupLine(15, 95, ShownText("Startup", "初始化OpenGL字体"));
  InitOverlays();
  SetTextRasteriser([](const std::string& text, int pixelSize, TextImage& image) {
    return RasteriseTextLine(text, pixelSize, image.width, image.height, image.baseline, image.coverage);
  });
  TimeLine(clock, 95);

  WriteStartupLine(15, 113, ShownText("Startup", "初始化音效"));
  if (InitSound()) {
    WriteStartupLine(TimeColumn, 113, ShownText("Startup", "音效初始化成功!"));
    WriteStartupLine(25, 131, ShownText("Startup", "开始装载音效文件"));
    LoadSoundEffects();
  } else {
    WriteStartupLine(TimeColumn, 113, ShownText("Startup", "音效初始化失败!"));  // sound and music stay off
  }
  TimeLine(clock, 131);

  WriteStartupLine(15, 149, ShownText("Startup", "初始化音乐,装载背景音乐文件"));
  MusicPlayer.AddTrack("Music\\eva.mid");
  TimeLine(clock, 149);

  WriteStartupLine(15, 167, ShownText("Startup", "初始化所有象棋用常数数值"));
  BuildConstantTables();
  TimeLine(clock, 167);

  WriteStartupLine(25, 185, ShownText("Startup", "建立ZobristKey,HashTable"));
  BuildHashKeys();
  if (!ReadConfig("Config.ini"))
    AskYesNo(ShownText("Messages", "配置文件装载失败!"), ShownText("Messages", "配置文件装载失败"));
  HashBitsShown = HashBitsForMemory(PhysicalMemoryMB);
  BuildHashTable(HashSizeMB);
  WriteStartupLine(TimeColumn, 185, Format("%.2f/ OK! Cost %8.3fms", double(HashFill()) * 100, clock.Lap()));

  WriteStartupLine(25, 203, ShownText("Startup", "装载并建立评价值"));
  if (!LoadEvalScript("PosVal.txt")) {
    AskYesNo(ShownText("Messages", "评价脚本读取错误!"), ShownText("Messages", "评价脚本读取错误"));
    DestroyMainWindow();
    exitCode = 0;
    return false;
  }
  TimeLine(clock, 203);

  WriteStartupLine(25, 221, ShownText("Startup", "创建棋子移动主表MoveTable"));
  BuildMoveTablesFromEval();
  BuildSearchWeights();
  TimeLine(clock, 221);

  WriteStartupLine(25, 239, ShownText("Startup", "设置思考默认选项ThinkOpt"));
  if (!SetUpThinking("HowToThink.opt", "TimeManagement.txt", "SearchTechniques.txt"))
    AskYesNo(ShownText("Messages", TimeTableFailedText), ShownText("Messages", TimeTableFailedTitle));
  TimeLine(clock, 239);

  WriteStartupLine(25, 257, ShownText("Startup", "初始化并装载开局库BookArray"));
  BookArray.Create(BookCapacityBits);
  BookArray.Clear();
  BookArray.Load(BookFileName);  // missing: an empty book; damaged: a message, then an empty book
  SetBookLookup([](MoveSlot& move) { return BookArray.LookupForPlay(move); });
  TimeLine(clock, 257);

  WriteStartupLine(25, 275, ShownText("Startup", "初始化一些初始显示数值"));
  ThinkPublished = ThinkReport{};  // no last engine move, line or think statistics yet
  ThinkStatistics[0] = 0;
  TimeLine(clock, 275);

  WriteStartupLine(25, 293, ShownText("Startup", "清除棋盘,开始新游戏"));
  NewGameHook = ComputerPlaysBlack;
  NewGamePosition();  // clears the board first and refreshes the display copy
  StopThinking = 1;  // no think runs
  UpsideDown = 0;
  TimeLine(clock, 293);

  MainWindow->LoadAccelerators(ShellAccelerators());
  Perspective = 1;
  CreateCamera(StartEye);
  DropSelection();

  SetUpWindowViews();
  if (!ThinkDetails) {
    ThinkDetails = new ThinkDetailsDialog(MainWindow, MainWindow->windowIcon());
    OnMoveMessage();
    ThinkDetails->SetText("PV Line");
    // A player's view opens without it; the View menu or the lab view brings it.
    if (LabView) ThinkDetails->show();
  }
  InstallConsoleWindow();

  MainWindow->Surface()->requestActivate();
  LightingOn = 1;
  SetStartUpFinished(true);
  DrawFrame();
  if (SoundOn) MusicPlayer.PlayRandomTrack();
  ShowWelcomeOnce();
  // The side to move's time runs from when the window is the player's, the welcome read.
  StartClock();
  return true;
}
