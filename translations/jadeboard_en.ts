<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Book</name>
    <message>
        <source>the file is %zu bytes, shorter than the 24-byte header</source>
        <translation>the file is %zu bytes, shorter than the 24-byte header</translation>
    </message>
    <message>
        <source>the header counts %u positions, more than the book&apos;s %u</source>
        <translation>the header counts %u positions, more than the book&apos;s %u</translation>
    </message>
    <message>
        <source>the file is %zu bytes, but a header of %u positions needs %zu</source>
        <translation>the file is %zu bytes, but a header of %u positions needs %zu</translation>
    </message>
    <message>
        <source>position %u holds %d moves (0 to 16 allowed)</source>
        <translation>position %u holds %d moves (0 to 16 allowed)</translation>
    </message>
    <message>
        <source>position %u does not follow position %u in ascending key order</source>
        <translation>position %u does not follow position %u in ascending key order</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>the file is %llu bytes, longer than a full book (%llu)</source>
        <translation>the file is %llu bytes, longer than a full book (%llu)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>第%d级 全力 (约%d分)</source>
        <translation>Level %d, full strength (about %d)</translation>
    </message>
    <message>
        <source>第%d级 (约%d分)</source>
        <translation>Level %d (about %d)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>中国象棋Jadeboard
Jadeboard 开发组</source>
        <translation>Jadeboard
The Jadeboard developers</translation>
    </message>
    <message>
        <source>控制台</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>你好！</source>
        <translation>Hello!</translation>
    </message>
    <message>
        <source>Couldn&apos;t find next file.</source>
        <translation>Couldn&apos;t find next file.</translation>
    </message>
    <message>
        <source>No file found.</source>
        <translation>No file found.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>InitTime=</source>
        <translation>InitTime 初始时间</translation>
    </message>
    <message>
        <source>IncTime=</source>
        <translation>IncTime 每步加时</translation>
    </message>
    <message>
        <source>等级</source>
        <translation>Level 等级</translation>
    </message>
    <message>
        <source>请输入毫秒数: InitTime 为 1 到 %d, IncTime 为 0 到 %d</source>
        <translation>Please enter milliseconds: InitTime from 1 to %d, IncTime from 0 to %d</translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation>Think details</translation>
    </message>
    <message>
        <source>细节思考框</source>
        <translation>Think details</translation>
    </message>
    <message>
        <source>Evaluation files (*.txt)</source>
        <translation>Evaluation files (*.txt)</translation>
    </message>
    <message>
        <source>Chess files (*.cnd; *.Fen; *.pgn; *.xqf)</source>
        <translation>Chess files (*.cnd; *.Fen; *.pgn; *.xqf)</translation>
    </message>
    <message>
        <source>Chess files (*.cnd; *.fen; *.pgn)</source>
        <translation>Chess files (*.cnd; *.fen; *.pgn)</translation>
    </message>
    <message>
        <source>Chess Opt Files (*.opt)</source>
        <translation>Chess Opt Files (*.opt)</translation>
    </message>
    <message>
        <source>Chess files (*.cnd; *.fen)</source>
        <translation>Chess files (*.cnd; *.fen)</translation>
    </message>
    <message>
        <source>开局库走法:</source>
        <translation>Book move:</translation>
    </message>
</context>
<context>
    <name>Engines</name>
    <message>
        <source>分析模式</source>
        <translation>Analysis mode</translation>
    </message>
    <message>
        <source>外部引擎“%s”%s。
分析已停止。</source>
        <translation>Outside engine “%s”: %s.
The analysis has stopped.</translation>
    </message>
    <message>
        <source>无法启动</source>
        <translation>could not start</translation>
    </message>
    <message>
        <source>%d. %s (%d层) %s</source>
        <translation>%d. %s (depth %d) %s</translation>
    </message>
    <message>
        <source>同时显示几条最佳线路?</source>
        <translation>How many best lines to show at once?</translation>
    </message>
    <message>
        <source>分析模式 (%s, %d条线路)</source>
        <translation>Analysis mode (%s, %d lines)</translation>
    </message>
    <message>
        <source>添加引擎</source>
        <translation>Add engine</translation>
    </message>
    <message>
        <source>引擎参数</source>
        <translation>Engine arguments</translation>
    </message>
    <message>
        <source>删除引擎</source>
        <translation>Remove engine</translation>
    </message>
    <message>
        <source>选择引擎</source>
        <translation>Choose engine</translation>
    </message>
    <message>
        <source>内置引擎</source>
        <translation>Built-in engine</translation>
    </message>
    <message>
        <source>一方的引擎</source>
        <translation>Engine for one side</translation>
    </message>
    <message>
        <source>与“选择引擎”相同</source>
        <translation>Same as “Choose engine”</translation>
    </message>
    <message>
        <source>无法保存%s</source>
        <translation>Cannot save %s</translation>
    </message>
    <message>
        <source>引擎已满,请先删除一个</source>
        <translation>The engine list is full; remove one first</translation>
    </message>
    <message>
        <source>程序的参数(可以不填):</source>
        <translation>Program arguments (optional):</translation>
    </message>
    <message>
        <source>这个程序的路径无法保存</source>
        <translation>This program’s path cannot be saved</translation>
    </message>
    <message>
        <source>没有添加过引擎</source>
        <translation>No engine has been added</translation>
    </message>
    <message>
        <source>删除哪一个引擎?</source>
        <translation>Which engine to remove?</translation>
    </message>
    <message>
        <source>由哪个引擎替电脑走棋?</source>
        <translation>Which engine plays for the computer?</translation>
    </message>
    <message>
        <source>由哪个引擎走红方?</source>
        <translation>Which engine plays Red?</translation>
    </message>
    <message>
        <source>由哪个引擎走黑方?</source>
        <translation>Which engine plays Black?</translation>
    </message>
    <message>
        <source>外部引擎</source>
        <translation>Outside engine</translation>
    </message>
    <message>
        <source>外部引擎“%s”%s。</source>
        <translation>Outside engine “%s”: %s.</translation>
    </message>
    <message>
        <source>
电脑不再走红黑方。</source>
        <translation>
The computer no longer plays Red or Black.</translation>
    </message>
    <message>
        <source>
电脑不再走红方。</source>
        <translation>
The computer no longer plays Red.</translation>
    </message>
    <message>
        <source>
电脑不再走黑方。</source>
        <translation>
The computer no longer plays Black.</translation>
    </message>
    <message>
        <source>没有给出着法(%s)</source>
        <translation>gave no move (%s)</translation>
    </message>
    <message>
        <source>走了不合规则的着法(%s)</source>
        <translation>played an illegal move (%s)</translation>
    </message>
    <message>
        <source>引擎没有应答(uci/ucci)</source>
        <translation>the engine did not answer (uci/ucci)</translation>
    </message>
    <message>
        <source>引擎超时没有走棋</source>
        <translation>the engine ran out of time without moving</translation>
    </message>
    <message>
        <source>引擎无法启动</source>
        <translation>the engine could not start</translation>
    </message>
    <message>
        <source>引擎已退出</source>
        <translation>the engine has exited</translation>
    </message>
</context>
<context>
    <name>Fen</name>
    <message>
        <source>the file cannot be opened</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>the side to move must be w or b</source>
        <translation>the side to move must be w or b</translation>
    </message>
    <message>
        <source>row %d does not have nine points</source>
        <translation>row %d does not have nine points</translation>
    </message>
    <message>
        <source>more than ten rows</source>
        <translation>more than ten rows</translation>
    </message>
    <message>
        <source>unknown piece letter &apos;%c&apos;</source>
        <translation>unknown piece letter &apos;%c&apos;</translation>
    </message>
    <message>
        <source>a piece &apos;%c&apos; cannot stand on %c%c</source>
        <translation>a piece &apos;%c&apos; cannot stand on %c%c</translation>
    </message>
    <message>
        <source>too many pieces &apos;%c&apos;</source>
        <translation>too many pieces &apos;%c&apos;</translation>
    </message>
    <message>
        <source>row %d has more than nine points</source>
        <translation>row %d has more than nine points</translation>
    </message>
    <message>
        <source>the board must have ten rows of nine points</source>
        <translation>the board must have ten rows of nine points</translation>
    </message>
    <message>
        <source>each side needs exactly one king</source>
        <translation>each side needs exactly one king</translation>
    </message>
    <message>
        <source>the side not to move is in check</source>
        <translation>the side not to move is in check</translation>
    </message>
</context>
<context>
    <name>GameFiles</name>
    <message>
        <source>the file cannot be opened</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>the file is too large to be a game file</source>
        <translation>the file is too large to be a game file</translation>
    </message>
    <message>
        <source>the name does not end in .pgn, .xqf or .cnd</source>
        <translation>the name does not end in .pgn, .xqf or .cnd</translation>
    </message>
    <message>
        <source>the FEN &quot;%s&quot; is not a position: %s</source>
        <translation>the FEN &quot;%s&quot; is not a position: %s</translation>
    </message>
    <message>
        <source>the FEN &quot;%s&quot; leaves the side not to move in check</source>
        <translation>the FEN &quot;%s&quot; leaves the side not to move in check</translation>
    </message>
    <message>
        <source>the game has %d plies, more than the %d a game can hold</source>
        <translation>the game has %d plies, more than the %d a game can hold</translation>
    </message>
    <message>
        <source>move %d is not legal</source>
        <translation>move %d is not legal</translation>
    </message>
    <message>
        <source>move %d leaves its king attacked</source>
        <translation>move %d leaves its king attacked</translation>
    </message>
    <message>
        <source>a tag cannot be read</source>
        <translation>a tag cannot be read</translation>
    </message>
    <message>
        <source>the tag %s has no closing quote</source>
        <translation>the tag %s has no closing quote</translation>
    </message>
    <message>
        <source>the tag %s has no closing bracket</source>
        <translation>the tag %s has no closing bracket</translation>
    </message>
    <message>
        <source>a comment &quot;{&quot; is never closed</source>
        <translation>a comment &quot;{&quot; is never closed</translation>
    </message>
    <message>
        <source>a variation &quot;(&quot; is never closed</source>
        <translation>a variation &quot;(&quot; is never closed</translation>
    </message>
    <message>
        <source>move %d &quot;%s&quot;: the game is longer than the %d plies a game can hold</source>
        <translation>move %d &quot;%s&quot;: the game is longer than the %d plies a game can hold</translation>
    </message>
    <message>
        <source>move %d &quot;%s&quot; is not a legal move here</source>
        <translation>move %d &quot;%s&quot; is not a legal move here</translation>
    </message>
    <message>
        <source>the file is neither UTF-8 nor GBK text</source>
        <translation>the file is neither UTF-8 nor GBK text</translation>
    </message>
    <message>
        <source>the file is not text</source>
        <translation>the file is not text</translation>
    </message>
    <message>
        <source>the file holds no game</source>
        <translation>the file holds no game</translation>
    </message>
    <message>
        <source>the move tree ends inside a move</source>
        <translation>the move tree ends inside a move</translation>
    </message>
    <message>
        <source>a comment runs past the end of the file</source>
        <translation>a comment runs past the end of the file</translation>
    </message>
    <message>
        <source>the move tree ends inside a comment length</source>
        <translation>the move tree ends inside a comment length</translation>
    </message>
    <message>
        <source>two pieces stand on one point</source>
        <translation>two pieces stand on one point</translation>
    </message>
    <message>
        <source>the file is not an XQF game</source>
        <translation>the file is not an XQF game</translation>
    </message>
    <message>
        <source>the game is longer than the %d plies a game can hold</source>
        <translation>the game is longer than the %d plies a game can hold</translation>
    </message>
    <message>
        <source>game %d</source>
        <translation>game %d</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>欢迎使用中国象棋Jadeboard! 以下是全部按键:
</source>
        <translation>Welcome to Jadeboard! These are all the keys:
</translation>
    </message>
    <message>
        <source>基本采单操作
</source>
        <translation>Basic commands
</translation>
    </message>
    <message>
        <source>   F1 弹出此帮助信息
</source>
        <translation>   F1 shows this help
</translation>
    </message>
    <message>
        <source>   LEFT 左键 悔棋            RIGHT 右键 进棋
</source>
        <translation>   LEFT take back a move        RIGHT replay a move
</translation>
    </message>
    <message>
        <source>   F2 重新开始
</source>
        <translation>   F2 new game
</translation>
    </message>
    <message>
        <source>   SHIFT+F3 保存棋局    F3 打开棋局   U+F3打开上下颠倒的棋局
</source>
        <translation>   SHIFT+F3 save the game    F3 open a game   U+F3 open a game upside down
</translation>
    </message>
    <message>
        <source>   F5 启动线程演示(推荐使用)  CTRL+F5 结束演示  SHIFT+F5 循环演示(不推荐使用)
</source>
        <translation>   F5 demonstration on the think thread (recommended)  CTRL+F5 end the demonstration  SHIFT+F5 looping demonstration (not recommended)
</translation>
    </message>
    <message>
        <source>   DELETE 删除鼠标所指位置的棋子
</source>
        <translation>   DELETE remove the piece under the mouse
</translation>
    </message>
    <message>
        <source>视图声音控制
</source>
        <translation>View and sound
</translation>
    </message>
    <message>
        <source>   SHIFT+F4 上下颠倒显示  CTRL+F4 透视/正交显示模式切换
</source>
        <translation>   SHIFT+F4 turn the board upside down  CTRL+F4 perspective/orthographic view
</translation>
    </message>
    <message>
        <source>   Z+F4切换棋子中西显示模式  F4 全屏/窗口切换
</source>
        <translation>   Z+F4 Chinese/Western piece faces  F4 full screen/window
</translation>
    </message>
    <message>
        <source>   SHIFT+鼠标(或上下方向键) 前后左右移动观察位置
</source>
        <translation>   SHIFT+mouse (or the arrow keys) move the viewpoint forward, back, left and right
</translation>
    </message>
    <message>
        <source>   CTRL+鼠标(或上下左右方向键) 调节观察角度
</source>
        <translation>   CTRL+mouse (or the arrow keys) change the viewing angle
</translation>
    </message>
    <message>
        <source>   UP上键,DOWN下键  调节观察高度
</source>
        <translation>   UP, DOWN  change the viewing height
</translation>
    </message>
    <message>
        <source>   HOME 键 回到初始视角
</source>
        <translation>   HOME back to the starting view
</translation>
    </message>
    <message>
        <source>   L 键 开启/关闭光照    SHIFT+L/CTRL+L +/-环境光照强度
</source>
        <translation>   L lighting on/off    SHIFT+L/CTRL+L +/- ambient light
</translation>
    </message>
    <message>
        <source>   S 键 是否要走子声音
</source>
        <translation>   S move sounds on/off
</translation>
    </message>
    <message>
        <source>   F7 玩家视图/研究视图切换  SHIFT+F7 打开/关上棋局面板
</source>
        <translation>   F7 player&apos;s view/lab view  SHIFT+F7 open/close the game panel
</translation>
    </message>
    <message>
        <source>   Tab 键 切换是否绘制局势曲线  CTRL+TAB 键 是否显示思考细节  SHIFT+TAB 是否在控制台窗口输出思考细节
</source>
        <translation>   Tab evaluation curve on/off  CTRL+TAB think details on/off  SHIFT+TAB think details on the console on/off
</translation>
    </message>
    <message>
        <source>思考控制
</source>
        <translation>Thinking
</translation>
    </message>
    <message>
        <source>   F6 打开思考选项文件  SHIFT+F6 保存思考选项文件  CTRL+F6 设置成默认思考选项
</source>
        <translation>   F6 open a think-option file  SHIFT+F6 save the think options  CTRL+F6 default think options
</translation>
    </message>
    <message>
        <source>   SHIFT+UP,SHIFT+DOWN   增加,减少调节最小搜索深度
</source>
        <translation>   SHIFT+UP,SHIFT+DOWN   raise, lower the minimum search depth
</translation>
    </message>
    <message>
        <source>   CTRL+UP,CTRL+DOWN   增加,减少计算机思考时间
</source>
        <translation>   CTRL+UP,CTRL+DOWN   more, less thinking time for the computer
</translation>
    </message>
    <message>
        <source>   F8 思考时是否要利用Hash table    CTRL+F8 是否总是替换Hash表
</source>
        <translation>   F8 use the hash table while thinking    CTRL+F8 always replace in the hash table
</translation>
    </message>
    <message>
        <source>   SHIFT+F8 检查Hash表是否改变搜索窗口   Z+F8 是否将循环局面写入Hash表
</source>
        <translation>   SHIFT+F8 hash table hits may change the search window   Z+F8 store repeated positions in the hash table
</translation>
    </message>
    <message>
        <source>   F12 思考时是否要利用NULL_Move启发算法
</source>
        <translation>   F12 use the NULL_Move heuristic while thinking
</translation>
    </message>
    <message>
        <source>   SHIFT+F12 键 切换NULL_Move中裁剪深度由3变到2的深度
</source>
        <translation>   SHIFT+F12 depth at which the NULL_Move reduction goes from 3 to 2
</translation>
    </message>
    <message>
        <source>   CTRL+F12 键 切换开始考虑NullMove裁剪的最小深度
</source>
        <translation>   CTRL+F12 minimum depth for NullMove pruning
</translation>
    </message>
    <message>
        <source>   P 键 是否采用PVS快速搜索算法
</source>
        <translation>   P PVS search on/off
</translation>
    </message>
    <message>
        <source>   I 键 是否采用内部迭代深化算法Interal Iterative Deeping
</source>
        <translation>   I internal iterative deepening on/off
</translation>
    </message>
    <message>
        <source>   SHIFT+F9 切换选择最大全宽延伸层数   CTRL+F9 切换选择Quies思考时将军延伸最大层数
</source>
        <translation>   SHIFT+F9 maximum full-width extension plies   CTRL+F9 maximum check extension plies in Quies
</translation>
    </message>
    <message>
        <source>   F9 切换将军延伸层距离叶子节点的最大深度  Z+F9切换Qs最大允许剩余BadCap的走法数量
</source>
        <translation>   F9 maximum distance from the leaves for check extensions  Z+F9 most BadCap moves left in Qs
</translation>
    </message>
    <message>
        <source>   F11 思考时是否要加入Check Extension  CTRL+F11 是否要加入Capture Extension
  Z+F11 是否打开单一应招延伸</source>
        <translation>   F11 Check Extension on/off  CTRL+F11 Capture Extension on/off
  Z+F11 single-reply extension on/off</translation>
    </message>
    <message>
        <source>   H 键 切换历史表裁剪的比例(默认为&lt;1/2) X+H 关闭历史表裁剪  CTRL+H 切换是否历史表裁剪重搜索
</source>
        <translation>   H history pruning ratio (default &lt;1/2) X+H history pruning off  CTRL+H re-search after history pruning
</translation>
    </message>
    <message>
        <source>   Z+H  切换开始历史表裁剪的宽度   SHIFT+H 切换开始历史表裁剪的最小深度  A+H切换是否裁剪PV节点
</source>
        <translation>   Z+H  width where history pruning starts   SHIFT+H minimum depth of history pruning  A+H prune PV nodes
</translation>
    </message>
    <message>
        <source>   D 键 是否启动Pondering技术  CTRL+D 键 切换计算机思考线程优先级
</source>
        <translation>   D pondering on/off  CTRL+D priority of the computer&apos;s think thread
</translation>
    </message>
    <message>
        <source>   K 键 强制计算机结束思考  SHIFT+K 键 向计算机求和  CTRL+K 计算机和人交换思考
</source>
        <translation>   K make the computer move now  SHIFT+K offer the computer a draw  CTRL+K computer and player exchange sides
</translation>
    </message>
    <message>
        <source>   T 键 测试各个不同局面下的思考速度及演示
</source>
        <translation>   T speed test and demonstration over many positions
</translation>
    </message>
    <message>
        <source>走法生成控制
</source>
        <translation>Move generation
</translation>
    </message>
    <message>
        <source>   O 键 是否进行循环检测  CTRL+O是否捉子循环检测
</source>
        <translation>   O repetition detection on/off  CTRL+O chase detection on/off
</translation>
    </message>
    <message>
        <source>   SHIFT+U 键 是否采用快速排序  CTRL+U 键 是否要采用车炮快速走法生成   U 键 是否要一次产生一个走法
</source>
        <translation>   SHIFT+U quick sort on/off  CTRL+U fast rook and cannon move generation   U generate one move at a time
</translation>
    </message>
    <message>
        <source>评价函数控制
</source>
        <translation>Evaluation
</translation>
    </message>
    <message>
        <source>   E 键 装载新的棋局评价脚本文件.txt
</source>
        <translation>   E load another evaluation script file .txt
</translation>
    </message>
    <message>
        <source>   CTRL+E 键 调节评价函数的复杂度
</source>
        <translation>   CTRL+E complexity of the evaluation
</translation>
    </message>
    <message>
        <source>   SHIFT+E 键 核对评价表
</source>
        <translation>   SHIFT+E check the evaluation tables
</translation>
    </message>
    <message>
        <source>   G 键 得到当前局面直接评价和Quies评价
</source>
        <translation>   G static and Quies evaluation of the current position
</translation>
    </message>
    <message>
        <source>开局库制作
</source>
        <translation>Opening book
</translation>
    </message>
    <message>
        <source>   0,SHIFT+0 键 重新开始制作开局库或打谱,单个局面学习
</source>
        <translation>   0,SHIFT+0 start a new book or enter a game, learn one position
</translation>
    </message>
    <message>
        <source>   CTRL+0,R+0,B+0 键 从开局到当前学习,学习红方开局,学习黑方开局
</source>
        <translation>   CTRL+0,R+0,B+0 learn from the start to here, learn Red&apos;s opening, learn Black&apos;s opening
</translation>
    </message>
    <message>
        <source>   1,SHIFT+1,CTRL+1,2 键 保存开局库,删除鼠标所指走法,清空开局库,统计开局库
</source>
        <translation>   1,SHIFT+1,CTRL+1,2 save the book, delete the move under the mouse, empty the book, count the book
</translation>
    </message>
    <message>
        <source>   Z+1 删除开局库中以当前局面为起始点(树根)后面所有的局面走法
</source>
        <translation>   Z+1 delete every book position and move after the current position (the tree&apos;s root)
</translation>
    </message>
    <message>
        <source>帮助信息</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>最近的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新游戏</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>打开...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>游戏</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>悔棋</source>
        <translation>Take back</translation>
    </message>
    <message>
        <source>重走</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>立即走棋</source>
        <translation>Move now</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>求和</source>
        <translation>Offer a draw</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>交换双方</source>
        <translation>Exchange sides</translation>
    </message>
    <message>
        <source>翻转棋盘</source>
        <translation>Turn the board</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>人机双方换边</source>
        <translation>Computer and player exchange sides</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>PV中英文切换</source>
        <translation>PV in notation/coordinates</translation>
    </message>
    <message>
        <source>察看物理内存和置换表大小</source>
        <translation>Physical memory and hash table size</translation>
    </message>
    <message>
        <source>回到初始视角</source>
        <translation>Back to the starting view</translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation>Think details</translation>
    </message>
    <message>
        <source>玩家视图/研究视图</source>
        <translation>Player&apos;s view/lab view</translation>
    </message>
    <message>
        <source>棋局面板</source>
        <translation>Game panel</translation>
    </message>
    <message>
        <source>语言: 中文/English</source>
        <translation>Language: 中文/English</translation>
    </message>
    <message>
        <source>引擎</source>
        <translation>&amp;Engines</translation>
    </message>
    <message>
        <source>选择引擎...</source>
        <translation>Choose engine...</translation>
    </message>
    <message>
        <source>添加引擎...</source>
        <translation>Add engine...</translation>
    </message>
    <message>
        <source>删除引擎...</source>
        <translation>Remove engine...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>技术</source>
        <translation>Techniques</translation>
    </message>
    <message>
        <source>&amp;About ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>分析模式</source>
        <translation>Analysis mode</translation>
    </message>
    <message>
        <source>分析线路数...</source>
        <translation>Analysis lines...</translation>
    </message>
    <message>
        <source>红方引擎...</source>
        <translation>Red engine...</translation>
    </message>
    <message>
        <source>黑方引擎...</source>
        <translation>Black engine...</translation>
    </message>
    <message>
        <source>搜索线程数...</source>
        <translation>Search threads...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>开局库信息</source>
        <translation>Opening book</translation>
    </message>
    <message>
        <source>向开局库输入%d个局面走法</source>
        <translation>%d position moves entered into the opening book</translation>
    </message>
    <message>
        <source>确认删除鼠标所选开局库中的走法: %s?</source>
        <translation>Delete the book move chosen with the mouse: %s?</translation>
    </message>
    <message>
        <source>删除鼠标所选开局库中的走法</source>
        <translation>Delete the book move chosen with the mouse</translation>
    </message>
    <message>
        <source>是否确认删除开局中%d个局面及%d个走法?</source>
        <translation>Really delete the book&apos;s %d positions and %d moves?</translation>
    </message>
    <message>
        <source>删除开局中所有局面及走法</source>
        <translation>Delete every position and move of the book</translation>
    </message>
    <message>
        <source>开局库中总共%d个局面,%d个走法</source>
        <translation>The opening book holds %d positions, %d moves</translation>
    </message>
    <message>
        <source>共删除%d个走法,%d个局面</source>
        <translation>%d moves and %d positions deleted</translation>
    </message>
    <message>
        <source>删除开局库信息</source>
        <translation>Book entries deleted</translation>
    </message>
    <message>
        <source>是否保存开局库?</source>
        <translation>Save the opening book?</translation>
    </message>
    <message>
        <source>保存开局库中所有局面及走法</source>
        <translation>Save every position and move of the book</translation>
    </message>
    <message>
        <source>无法写入开局库文件%s, 原文件保持不变</source>
        <translation>Cannot write the opening book file %s; the old file is kept unchanged</translation>
    </message>
    <message>
        <source>开局库中本局面之后共%d个局面和%d个走法
  共有%d个局面和%d个走法</source>
        <translation>After this position the book holds %d positions and %d moves
  in all %d positions and %d moves</translation>
    </message>
    <message>
        <source>统计开局库局面和走法总数</source>
        <translation>Counting the book&apos;s positions and moves</translation>
    </message>
    <message>
        <source>本局棋谱尚未保存,是否真的要退出?</source>
        <translation>This game has not been saved. Quit anyway?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>是否真的要重新开始对战?</source>
        <translation>Really start a new game?</translation>
    </message>
    <message>
        <source>是否重新开始一盘棋</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>是否真的要认输?</source>
        <translation>Do you really resign?</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>红方认输</source>
        <translation>Red resigns</translation>
    </message>
    <message>
        <source>黑方认输</source>
        <translation>Black resigns</translation>
    </message>
    <message>
        <source>无法打开%s</source>
        <translation>Cannot open %s</translation>
    </message>
    <message>
        <source>物理内存%dM
hash置换表%d位</source>
        <translation>Physical memory %dM
hash table %d bits</translation>
    </message>
    <message>
        <source>无法读取选项文件: </source>
        <translation>Cannot read the option file: </translation>
    </message>
    <message>
        <source>读取选项文件</source>
        <translation>Reading the option file</translation>
    </message>
    <message>
        <source>选项文件中有超出范围的值, 已改为最接近的允许值</source>
        <translation>The option file holds values out of range; they were changed to the nearest allowed values</translation>
    </message>
    <message>
        <source>文件已经存在是否覆盖?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>警告!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>无法写入选项文件: </source>
        <translation>Cannot write the option file: </translation>
    </message>
    <message>
        <source>保存选项文件</source>
        <translation>Saving the option file</translation>
    </message>
    <message>
        <source>无法创建%s</source>
        <translation>Cannot create %s</translation>
    </message>
    <message>
        <source>文件错误</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>配置文件装载失败!</source>
        <translation>The configuration file could not be loaded!</translation>
    </message>
    <message>
        <source>配置文件装载失败</source>
        <translation>Configuration file not loaded</translation>
    </message>
    <message>
        <source>评价脚本读取错误!</source>
        <translation>The evaluation script could not be read!</translation>
    </message>
    <message>
        <source>评价脚本读取错误</source>
        <translation>Evaluation script error</translation>
    </message>
    <message>
        <source>  (%d 步, %s)</source>
        <translation>  (%d plies, %s)</translation>
    </message>
    <message>
        <source>选择棋局</source>
        <translation>Choose a game</translation>
    </message>
    <message>
        <source>文件中有 %d 局棋:</source>
        <translation>The file holds %d games:</translation>
    </message>
    <message>
        <source>剪贴板中没有可用的局面(FEN)</source>
        <translation>The clipboard holds no usable position (FEN)</translation>
    </message>
    <message>
        <source>粘贴局面</source>
        <translation>Paste position</translation>
    </message>
    <message>
        <source>开局库错误</source>
        <translation>Opening book error</translation>
    </message>
    <message>
        <source>开局库文件%s已损坏,开局库从空库开始(文件保持原样):
%s</source>
        <translation>The opening book file %s is damaged; the book starts empty (the file is kept as it is):
%s</translation>
    </message>
    <message>
        <source>太多走法了!</source>
        <translation>Too many moves!</translation>
    </message>
    <message>
        <source>开局库已满(最多%d个局面),新局面未加入!</source>
        <translation>The opening book is full (at most %d positions); the new position was not added!</translation>
    </message>
    <message>
        <source>开局库里没找到本局面!</source>
        <translation>This position is not in the opening book!</translation>
    </message>
    <message>
        <source>棋局结束</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>60回合不变(没有吃子或进兵)和棋</source>
        <translation>Draw: 60 moves without a capture or a pawn advance</translation>
    </message>
    <message>
        <source>计算机认输</source>
        <translation>The computer resigns</translation>
    </message>
    <message>
        <source>计算机宣告胜利!棋局结束,</source>
        <translation>The computer wins! Game over,</translation>
    </message>
    <message>
        <source>回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示</source>
        <translation>Too many moves: the demonstration ends in a draw. F2 new game, F5 demonstrate again</translation>
    </message>
    <message>
        <source>演示结束,红胜,按F2重新开始,F5重新演示</source>
        <translation>The demonstration is over, Red wins. F2 new game, F5 demonstrate again</translation>
    </message>
    <message>
        <source>演示结束,黑胜,按F2重新开始,F5重新演示</source>
        <translation>The demonstration is over, Black wins. F2 new game, F5 demonstrate again</translation>
    </message>
    <message>
        <source>演示结束,和棋,按F2重新开始,F5重新演示</source>
        <translation>The demonstration is over, a draw. F2 new game, F5 demonstrate again</translation>
    </message>
    <message>
        <source>向计算机求和</source>
        <translation>Draw offer</translation>
    </message>
    <message>
        <source>计算机同意和棋</source>
        <translation>The computer accepts the draw</translation>
    </message>
    <message>
        <source>计算机不同意和棋.</source>
        <translation>The computer declines the draw.</translation>
    </message>
    <message>
        <source>红方被将死</source>
        <translation>Red is checkmated</translation>
    </message>
    <message>
        <source>黑方被将死</source>
        <translation>Black is checkmated</translation>
    </message>
    <message>
        <source>文件无法正常打开,请检查路径是否正确!</source>
        <translation>The file cannot be opened. Please check that the path is right!</translation>
    </message>
    <message>
        <source>该棋子不能放在这个位置</source>
        <translation>This piece cannot stand on this point</translation>
    </message>
    <message>
        <source>同一增加过多数量</source>
        <translation>Too many pieces of this kind</translation>
    </message>
    <message>
        <source>时间分配选项文件装载失败!</source>
        <translation>The time management file could not be loaded!</translation>
    </message>
    <message>
        <source>时间分配文件装载失败</source>
        <translation>Time management file not loaded</translation>
    </message>
    <message>
        <source>评价脚本数值超出范围: %s, 允许 %s</source>
        <translation>A value of the evaluation script is out of range: %s, allowed %s</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>计算机自己对弈</source>
        <translation>The computer plays both sides</translation>
    </message>
    <message>
        <source>双方都由你走 (打谱)</source>
        <translation>You move for both sides (entering a game)</translation>
    </message>
    <message>
        <source>你执红, 计算机执黑</source>
        <translation>You play Red, the computer Black</translation>
    </message>
    <message>
        <source>你执黑, 计算机执红</source>
        <translation>You play Black, the computer Red</translation>
    </message>
    <message>
        <source>红方%d步杀</source>
        <translation>Red mates in %d</translation>
    </message>
    <message>
        <source>黑方%d步杀</source>
        <translation>Black mates in %d</translation>
    </message>
    <message>
        <source>轮到红方走棋</source>
        <translation>Red to move</translation>
    </message>
    <message>
        <source>轮到黑方走棋</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>棋局</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>计算机的评估 (红方视角)</source>
        <translation>The computer&apos;s evaluation (from Red&apos;s side)</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>   深度 %1</source>
        <translation>   depth %1</translation>
    </message>
    <message>
        <source>思考中…</source>
        <translation>Thinking…</translation>
    </message>
    <message>
        <source>计算机没有在思考</source>
        <translation>The computer is not thinking</translation>
    </message>
    <message>
        <source>没有开局库</source>
        <translation>No opening book</translation>
    </message>
    <message>
        <source>计算机思考时不显示</source>
        <translation>Not shown while the computer thinks</translation>
    </message>
    <message>
        <source>本局面在开局库中没有着法</source>
        <translation>No book moves for this position</translation>
    </message>
    <message>
        <source> (计数%d)</source>
        <translation> (count %d)</translation>
    </message>
    <message>
        <source>棋局结束</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>开局库着法</source>
        <translation>Book moves</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>中国象棋Jadeboard: 三维棋盘上的人机对弈</source>
        <translation>Jadeboard: Chinese chess against the computer on a 3D board</translation>
    </message>
    <message>
        <source>按F1查看全部按键</source>
        <translation>Press F1 for all the keys</translation>
    </message>
    <message>
        <source>测试机器主频</source>
        <translation>Measuring the timer</translation>
    </message>
    <message>
        <source>设置随机种子,初始化各种数学函数</source>
        <translation>Random seed and mathematical tables</translation>
    </message>
    <message>
        <source>初始化并装载OpenGL纹理、数据</source>
        <translation>Loading the OpenGL textures and data</translation>
    </message>
    <message>
        <source>初始化OpenGL字体</source>
        <translation>OpenGL fonts</translation>
    </message>
    <message>
        <source>初始化音效</source>
        <translation>Sound effects</translation>
    </message>
    <message>
        <source>音效初始化成功!</source>
        <translation>Sound is ready!</translation>
    </message>
    <message>
        <source>开始装载音效文件</source>
        <translation>Loading the sound files</translation>
    </message>
    <message>
        <source>音效初始化失败!</source>
        <translation>No sound!</translation>
    </message>
    <message>
        <source>初始化音乐,装载背景音乐文件</source>
        <translation>Music: loading the background music</translation>
    </message>
    <message>
        <source>初始化所有象棋用常数数值</source>
        <translation>Constant tables of the game</translation>
    </message>
    <message>
        <source>建立ZobristKey,HashTable</source>
        <translation>Building ZobristKey, HashTable</translation>
    </message>
    <message>
        <source>装载并建立评价值</source>
        <translation>Loading the evaluation</translation>
    </message>
    <message>
        <source>创建棋子移动主表MoveTable</source>
        <translation>Building the move table MoveTable</translation>
    </message>
    <message>
        <source>设置思考默认选项ThinkOpt</source>
        <translation>Default think options ThinkOpt</translation>
    </message>
    <message>
        <source>初始化并装载开局库BookArray</source>
        <translation>Loading the opening book BookArray</translation>
    </message>
    <message>
        <source>初始化一些初始显示数值</source>
        <translation>Initial display values</translation>
    </message>
    <message>
        <source>清除棋盘,开始新游戏</source>
        <translation>Clearing the board, new game</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>中国象棋Jadeboard</source>
        <translation>Jadeboard</translation>
    </message>
    <message>
        <source>欢迎</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>欢迎使用中国象棋Jadeboard!

走棋: 用鼠标左键点自己的棋子拿起, 再点目标点走子; 右键放下. 你执红先走, 计算机执黑.
菜单在窗口上方. 右边的棋局面板显示轮到谁走、双方的时间和全部着法; 点一步着法就回到那时的局面, LEFT/RIGHT 键悔棋/重走.
F7 在玩家视图和研究视图 (棋盘上显示引擎的数据) 之间切换, SHIFT+F7 打开或关上棋局面板.
按 F1 查看全部按键.</source>
        <translation>Welcome to Jadeboard!

Moving: click one of your pieces with the left mouse button to pick it up, then click the point to move it to; the right button puts it down. You play Red and move first, the computer plays Black.
The menus are at the top of the window. The game panel on the right shows whose turn it is, both clocks and every move; click a move to go back to that position, LEFT/RIGHT take back/replay.
F7 switches between the player&apos;s view and the lab view (the engine&apos;s figures over the board), SHIFT+F7 opens or closes the game panel.
Press F1 for all the keys.</translation>
    </message>
    <message>
        <source>搜索线程数</source>
        <translation>Search threads</translation>
    </message>
    <message>
        <source>内置引擎用几个线程搜索? (从下一次思考起)</source>
        <translation>How many threads should the built-in engine search with? (from the next think on)</translation>
    </message>
</context>
</TS>
