#include "app/help_text.h"

#include "common/messages.h"
#include "common/shown_text.h"

namespace {

constexpr const char* WelcomeLine = MarkText("Help", "欢迎使用中国象棋Jadeboard! 以下是全部按键:\n");

// Joined without separators: the F11 line ends without a line break, so the H line follows it
// on the same line.
constexpr const char* const HelpLines[] = {
    MarkText("Help", "基本采单操作\n"),
    MarkText("Help", "   F1 弹出此帮助信息\n"),
    MarkText("Help", "   LEFT 左键 悔棋            RIGHT 右键 进棋\n"),
    MarkText("Help", "   F2 重新开始\n"),
    MarkText("Help", "   SHIFT+F3 保存棋局    F3 打开棋局   U+F3打开上下颠倒的棋局\n"),
    MarkText("Help", "   F5 启动线程演示(推荐使用)  CTRL+F5 结束演示  SHIFT+F5 循环演示(不推荐使用)\n"),
    MarkText("Help", "   DELETE 删除鼠标所指位置的棋子\n"),
    MarkText("Help", "视图声音控制\n"),
    MarkText("Help", "   SHIFT+F4 上下颠倒显示  CTRL+F4 透视/正交显示模式切换\n"),
    MarkText("Help", "   Z+F4切换棋子中西显示模式  F4 全屏/窗口切换\n"),
    MarkText("Help", "   SHIFT+鼠标(或上下方向键) 前后左右移动观察位置\n"),
    MarkText("Help", "   CTRL+鼠标(或上下左右方向键) 调节观察角度\n"),
    MarkText("Help", "   UP上键,DOWN下键  调节观察高度\n"),
    MarkText("Help", "   HOME 键 回到初始视角\n"),
    MarkText("Help", "   L 键 开启/关闭光照    SHIFT+L/CTRL+L +/-环境光照强度\n"),
    MarkText("Help", "   S 键 是否要走子声音\n"),
    MarkText("Help", "   F7 玩家视图/研究视图切换  SHIFT+F7 打开/关上棋局面板\n"),
    MarkText("Help", "   Tab 键 切换是否绘制局势曲线  CTRL+TAB 键 是否显示思考细节  SHIFT+TAB 是否在控制台窗口输出思考细节\n"),
    MarkText("Help", "思考控制\n"),
    MarkText("Help", "   F6 打开思考选项文件  SHIFT+F6 保存思考选项文件  CTRL+F6 设置成默认思考选项\n"),
    MarkText("Help", "   SHIFT+UP,SHIFT+DOWN   增加,减少调节最小搜索深度\n"),
    MarkText("Help", "   CTRL+UP,CTRL+DOWN   增加,减少计算机思考时间\n"),
    MarkText("Help", "   F8 思考时是否要利用Hash table    CTRL+F8 是否总是替换Hash表\n"),
    MarkText("Help", "   SHIFT+F8 检查Hash表是否改变搜索窗口   Z+F8 是否将循环局面写入Hash表\n"),
    MarkText("Help", "   F12 思考时是否要利用NULL_Move启发算法\n"),
    MarkText("Help", "   SHIFT+F12 键 切换NULL_Move中裁剪深度由3变到2的深度\n"),
    MarkText("Help", "   CTRL+F12 键 切换开始考虑NullMove裁剪的最小深度\n"),
    MarkText("Help", "   P 键 是否采用PVS快速搜索算法\n"),
    MarkText("Help", "   I 键 是否采用内部迭代深化算法Interal Iterative Deeping\n"),
    MarkText("Help", "   SHIFT+F9 切换选择最大全宽延伸层数   CTRL+F9 切换选择Quies思考时将军延伸最大层数\n"),
    MarkText("Help", "   F9 切换将军延伸层距离叶子节点的最大深度  Z+F9切换Qs最大允许剩余BadCap的走法数量\n"),
    MarkText("Help", "   F11 思考时是否要加入Check Extension  CTRL+F11 是否要加入Capture Extension\n  Z+F11 是否打开单一应招延伸"),
    MarkText("Help", "   H 键 切换历史表裁剪的比例(默认为<1/2) X+H 关闭历史表裁剪  CTRL+H 切换是否历史表裁剪重搜索\n"),
    MarkText("Help", "   Z+H  切换开始历史表裁剪的宽度   SHIFT+H 切换开始历史表裁剪的最小深度  A+H切换是否裁剪PV节点\n"),
    MarkText("Help", "   D 键 是否启动Pondering技术  CTRL+D 键 切换计算机思考线程优先级\n"),
    MarkText("Help", "   K 键 强制计算机结束思考  SHIFT+K 键 向计算机求和  CTRL+K 计算机和人交换思考\n"),
    MarkText("Help", "   T 键 测试各个不同局面下的思考速度及演示\n"),
    MarkText("Help", "走法生成控制\n"),
    MarkText("Help", "   O 键 是否进行循环检测  CTRL+O是否捉子循环检测\n"),
    MarkText("Help", "   SHIFT+U 键 是否采用快速排序  CTRL+U 键 是否要采用车炮快速走法生成   U 键 是否要一次产生一个走法\n"),
    MarkText("Help", "评价函数控制\n"),
    MarkText("Help", "   E 键 装载新的棋局评价脚本文件.txt\n"),
    MarkText("Help", "   CTRL+E 键 调节评价函数的复杂度\n"),
    MarkText("Help", "   SHIFT+E 键 核对评价表\n"),
    MarkText("Help", "   G 键 得到当前局面直接评价和Quies评价\n"),
    MarkText("Help", "开局库制作\n"),
    MarkText("Help", "   0,SHIFT+0 键 重新开始制作开局库或打谱,单个局面学习\n"),
    MarkText("Help", "   CTRL+0,R+0,B+0 键 从开局到当前学习,学习红方开局,学习黑方开局\n"),
    MarkText("Help", "   1,SHIFT+1,CTRL+1,2 键 保存开局库,删除鼠标所指走法,清空开局库,统计开局库\n"),
    MarkText("Help", "   Z+1 删除开局库中以当前局面为起始点(树根)后面所有的局面走法\n"),
};

}  // namespace

std::string HelpText() {
  std::string text = ShownText("Help", WelcomeLine);
  for (const char* line : HelpLines) text += ShownText("Help", line);
  return text;
}

void ShowHelp() { ShowMessage(HelpText(), ShownText("Help", "帮助信息"), MessageIcon::Question); }
