<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Book</name>
    <message>
        <source>the file is %zu bytes, shorter than the 24-byte header</source>
        <translation>文件只有 %zu 字节, 比 24 字节的文件头还短</translation>
    </message>
    <message>
        <source>the header counts %u positions, more than the book&apos;s %u</source>
        <translation>文件头记有 %u 个局面, 超过开局库最多的 %u 个</translation>
    </message>
    <message>
        <source>the file is %zu bytes, but a header of %u positions needs %zu</source>
        <translation>文件有 %zu 字节, 但文件头记的 %u 个局面需要 %zu 字节</translation>
    </message>
    <message>
        <source>position %u holds %d moves (0 to 16 allowed)</source>
        <translation>第 %u 个局面有 %d 个走法 (允许 0 到 16 个)</translation>
    </message>
    <message>
        <source>position %u does not follow position %u in ascending key order</source>
        <translation>第 %u 个局面没有按键值升序排在第 %u 个局面之后</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>文件无法读取</translation>
    </message>
    <message>
        <source>the file is %llu bytes, longer than a full book (%llu)</source>
        <translation>文件有 %llu 字节, 比装满的开局库 (%llu) 还长</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>第%d级 全力 (约%d分)</source>
        <translation>第%d级 全力 (约%d分)</translation>
    </message>
    <message>
        <source>第%d级 (约%d分)</source>
        <translation>第%d级 (约%d分)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>中国象棋Jadeboard
Jadeboard 开发组</source>
        <translation>中国象棋Jadeboard
Jadeboard 开发组</translation>
    </message>
    <message>
        <source>控制台</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>你好！</source>
        <translation>你好！</translation>
    </message>
    <message>
        <source>Couldn&apos;t find next file.</source>
        <translation>找不到下一个文件.</translation>
    </message>
    <message>
        <source>No file found.</source>
        <translation>没有找到文件.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>新游戏</translation>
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
        <translation>请输入毫秒数: InitTime 为 1 到 %d, IncTime 为 0 到 %d</translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation>思考细节</translation>
    </message>
    <message>
        <source>细节思考框</source>
        <translation>细节思考框</translation>
    </message>
    <message>
        <source>Evaluation files (*.txt)</source>
        <translation>评价脚本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Chess files (*.cnd; *.Fen; *.pgn; *.xqf)</source>
        <translation>棋局文件 (*.cnd; *.Fen; *.pgn; *.xqf)</translation>
    </message>
    <message>
        <source>Chess files (*.cnd; *.fen; *.pgn)</source>
        <translation>棋局文件 (*.cnd; *.fen; *.pgn)</translation>
    </message>
    <message>
        <source>Chess Opt Files (*.opt)</source>
        <translation>思考选项文件 (*.opt)</translation>
    </message>
    <message>
        <source>Chess files (*.cnd; *.fen)</source>
        <translation>棋局文件 (*.cnd; *.fen)</translation>
    </message>
    <message>
        <source>开局库走法:</source>
        <translation>开局库走法:</translation>
    </message>
</context>
<context>
    <name>Engines</name>
    <message>
        <source>分析模式</source>
        <translation>分析模式</translation>
    </message>
    <message>
        <source>外部引擎“%s”%s。
分析已停止。</source>
        <translation>外部引擎“%s”%s。
分析已停止。</translation>
    </message>
    <message>
        <source>无法启动</source>
        <translation>无法启动</translation>
    </message>
    <message>
        <source>%d. %s (%d层) %s</source>
        <translation>%d. %s (%d层) %s</translation>
    </message>
    <message>
        <source>同时显示几条最佳线路?</source>
        <translation>同时显示几条最佳线路?</translation>
    </message>
    <message>
        <source>分析模式 (%s, %d条线路)</source>
        <translation>分析模式 (%s, %d条线路)</translation>
    </message>
    <message>
        <source>添加引擎</source>
        <translation>添加引擎</translation>
    </message>
    <message>
        <source>引擎参数</source>
        <translation>引擎参数</translation>
    </message>
    <message>
        <source>删除引擎</source>
        <translation>删除引擎</translation>
    </message>
    <message>
        <source>选择引擎</source>
        <translation>选择引擎</translation>
    </message>
    <message>
        <source>内置引擎</source>
        <translation>内置引擎</translation>
    </message>
    <message>
        <source>一方的引擎</source>
        <translation>一方的引擎</translation>
    </message>
    <message>
        <source>与“选择引擎”相同</source>
        <translation>与“选择引擎”相同</translation>
    </message>
    <message>
        <source>无法保存%s</source>
        <translation>无法保存%s</translation>
    </message>
    <message>
        <source>引擎已满,请先删除一个</source>
        <translation>引擎已满,请先删除一个</translation>
    </message>
    <message>
        <source>程序的参数(可以不填):</source>
        <translation>程序的参数(可以不填):</translation>
    </message>
    <message>
        <source>这个程序的路径无法保存</source>
        <translation>这个程序的路径无法保存</translation>
    </message>
    <message>
        <source>没有添加过引擎</source>
        <translation>没有添加过引擎</translation>
    </message>
    <message>
        <source>删除哪一个引擎?</source>
        <translation>删除哪一个引擎?</translation>
    </message>
    <message>
        <source>由哪个引擎替电脑走棋?</source>
        <translation>由哪个引擎替电脑走棋?</translation>
    </message>
    <message>
        <source>由哪个引擎走红方?</source>
        <translation>由哪个引擎走红方?</translation>
    </message>
    <message>
        <source>由哪个引擎走黑方?</source>
        <translation>由哪个引擎走黑方?</translation>
    </message>
    <message>
        <source>外部引擎</source>
        <translation>外部引擎</translation>
    </message>
    <message>
        <source>外部引擎“%s”%s。</source>
        <translation>外部引擎“%s”%s。</translation>
    </message>
    <message>
        <source>
电脑不再走红黑方。</source>
        <translation>
电脑不再走红黑方。</translation>
    </message>
    <message>
        <source>
电脑不再走红方。</source>
        <translation>
电脑不再走红方。</translation>
    </message>
    <message>
        <source>
电脑不再走黑方。</source>
        <translation>
电脑不再走黑方。</translation>
    </message>
    <message>
        <source>没有给出着法(%s)</source>
        <translation>没有给出着法(%s)</translation>
    </message>
    <message>
        <source>走了不合规则的着法(%s)</source>
        <translation>走了不合规则的着法(%s)</translation>
    </message>
    <message>
        <source>引擎没有应答(uci/ucci)</source>
        <translation>引擎没有应答(uci/ucci)</translation>
    </message>
    <message>
        <source>引擎超时没有走棋</source>
        <translation>引擎超时没有走棋</translation>
    </message>
    <message>
        <source>引擎无法启动</source>
        <translation>引擎无法启动</translation>
    </message>
    <message>
        <source>引擎已退出</source>
        <translation>引擎已退出</translation>
    </message>
</context>
<context>
    <name>Fen</name>
    <message>
        <source>the file cannot be opened</source>
        <translation>文件无法打开</translation>
    </message>
    <message>
        <source>the side to move must be w or b</source>
        <translation>走棋方必须是 w 或 b</translation>
    </message>
    <message>
        <source>row %d does not have nine points</source>
        <translation>第 %d 行不是九个点</translation>
    </message>
    <message>
        <source>more than ten rows</source>
        <translation>超过十行</translation>
    </message>
    <message>
        <source>unknown piece letter &apos;%c&apos;</source>
        <translation>不认识的棋子字母 &apos;%c&apos;</translation>
    </message>
    <message>
        <source>a piece &apos;%c&apos; cannot stand on %c%c</source>
        <translation>棋子 &apos;%c&apos; 不能放在 %c%c</translation>
    </message>
    <message>
        <source>too many pieces &apos;%c&apos;</source>
        <translation>棋子 &apos;%c&apos; 太多</translation>
    </message>
    <message>
        <source>row %d has more than nine points</source>
        <translation>第 %d 行超过九个点</translation>
    </message>
    <message>
        <source>the board must have ten rows of nine points</source>
        <translation>棋盘必须是十行, 每行九个点</translation>
    </message>
    <message>
        <source>each side needs exactly one king</source>
        <translation>双方都必须正好有一个将帅</translation>
    </message>
    <message>
        <source>the side not to move is in check</source>
        <translation>不该走棋的一方正被将军</translation>
    </message>
</context>
<context>
    <name>GameFiles</name>
    <message>
        <source>the file cannot be opened</source>
        <translation>文件无法打开</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>文件无法读取</translation>
    </message>
    <message>
        <source>the file is too large to be a game file</source>
        <translation>文件太大, 不是棋局文件</translation>
    </message>
    <message>
        <source>the name does not end in .pgn, .xqf or .cnd</source>
        <translation>文件名不以 .pgn, .xqf 或 .cnd 结尾</translation>
    </message>
    <message>
        <source>the FEN &quot;%s&quot; is not a position: %s</source>
        <translation>FEN &quot;%s&quot; 不是一个局面: %s</translation>
    </message>
    <message>
        <source>the FEN &quot;%s&quot; leaves the side not to move in check</source>
        <translation>FEN &quot;%s&quot; 中不该走棋的一方正被将军</translation>
    </message>
    <message>
        <source>the game has %d plies, more than the %d a game can hold</source>
        <translation>棋局有 %d 步, 超过一局棋最多能记录的 %d 步</translation>
    </message>
    <message>
        <source>move %d is not legal</source>
        <translation>第 %d 步不合规则</translation>
    </message>
    <message>
        <source>move %d leaves its king attacked</source>
        <translation>第 %d 步走后自己的将帅被攻击</translation>
    </message>
    <message>
        <source>a tag cannot be read</source>
        <translation>有一个标签无法读取</translation>
    </message>
    <message>
        <source>the tag %s has no closing quote</source>
        <translation>标签 %s 缺少结束的引号</translation>
    </message>
    <message>
        <source>the tag %s has no closing bracket</source>
        <translation>标签 %s 缺少结束的方括号</translation>
    </message>
    <message>
        <source>a comment &quot;{&quot; is never closed</source>
        <translation>注释 &quot;{&quot; 没有结束</translation>
    </message>
    <message>
        <source>a variation &quot;(&quot; is never closed</source>
        <translation>变着 &quot;(&quot; 没有结束</translation>
    </message>
    <message>
        <source>move %d &quot;%s&quot;: the game is longer than the %d plies a game can hold</source>
        <translation>第 %d 步 &quot;%s&quot;: 棋局超过一局棋最多能记录的 %d 步</translation>
    </message>
    <message>
        <source>move %d &quot;%s&quot; is not a legal move here</source>
        <translation>第 %d 步 &quot;%s&quot; 在这里不是合规则的着法</translation>
    </message>
    <message>
        <source>the file is neither UTF-8 nor GBK text</source>
        <translation>文件既不是 UTF-8 也不是 GBK 文本</translation>
    </message>
    <message>
        <source>the file is not text</source>
        <translation>文件不是文本</translation>
    </message>
    <message>
        <source>the file holds no game</source>
        <translation>文件中没有棋局</translation>
    </message>
    <message>
        <source>the move tree ends inside a move</source>
        <translation>着法树在一步着法中间结束</translation>
    </message>
    <message>
        <source>a comment runs past the end of the file</source>
        <translation>有一段注释超出了文件末尾</translation>
    </message>
    <message>
        <source>the move tree ends inside a comment length</source>
        <translation>着法树在注释长度中间结束</translation>
    </message>
    <message>
        <source>two pieces stand on one point</source>
        <translation>两个棋子在同一个位置</translation>
    </message>
    <message>
        <source>the file is not an XQF game</source>
        <translation>文件不是 XQF 棋局</translation>
    </message>
    <message>
        <source>the game is longer than the %d plies a game can hold</source>
        <translation>棋局超过一局棋最多能记录的 %d 步</translation>
    </message>
    <message>
        <source>game %d</source>
        <translation>第 %d 局</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>欢迎使用中国象棋Jadeboard! 以下是全部按键:
</source>
        <translation>欢迎使用中国象棋Jadeboard! 以下是全部按键:
</translation>
    </message>
    <message>
        <source>基本采单操作
</source>
        <translation>基本采单操作
</translation>
    </message>
    <message>
        <source>   F1 弹出此帮助信息
</source>
        <translation>   F1 弹出此帮助信息
</translation>
    </message>
    <message>
        <source>   LEFT 左键 悔棋            RIGHT 右键 进棋
</source>
        <translation>   LEFT 左键 悔棋            RIGHT 右键 进棋
</translation>
    </message>
    <message>
        <source>   F2 重新开始
</source>
        <translation>   F2 重新开始
</translation>
    </message>
    <message>
        <source>   SHIFT+F3 保存棋局    F3 打开棋局   U+F3打开上下颠倒的棋局
</source>
        <translation>   SHIFT+F3 保存棋局    F3 打开棋局   U+F3打开上下颠倒的棋局
</translation>
    </message>
    <message>
        <source>   F5 启动线程演示(推荐使用)  CTRL+F5 结束演示  SHIFT+F5 循环演示(不推荐使用)
</source>
        <translation>   F5 启动线程演示(推荐使用)  CTRL+F5 结束演示  SHIFT+F5 循环演示(不推荐使用)
</translation>
    </message>
    <message>
        <source>   DELETE 删除鼠标所指位置的棋子
</source>
        <translation>   DELETE 删除鼠标所指位置的棋子
</translation>
    </message>
    <message>
        <source>视图声音控制
</source>
        <translation>视图声音控制
</translation>
    </message>
    <message>
        <source>   SHIFT+F4 上下颠倒显示  CTRL+F4 透视/正交显示模式切换
</source>
        <translation>   SHIFT+F4 上下颠倒显示  CTRL+F4 透视/正交显示模式切换
</translation>
    </message>
    <message>
        <source>   Z+F4切换棋子中西显示模式  F4 全屏/窗口切换
</source>
        <translation>   Z+F4切换棋子中西显示模式  F4 全屏/窗口切换
</translation>
    </message>
    <message>
        <source>   SHIFT+鼠标(或上下方向键) 前后左右移动观察位置
</source>
        <translation>   SHIFT+鼠标(或上下方向键) 前后左右移动观察位置
</translation>
    </message>
    <message>
        <source>   CTRL+鼠标(或上下左右方向键) 调节观察角度
</source>
        <translation>   CTRL+鼠标(或上下左右方向键) 调节观察角度
</translation>
    </message>
    <message>
        <source>   UP上键,DOWN下键  调节观察高度
</source>
        <translation>   UP上键,DOWN下键  调节观察高度
</translation>
    </message>
    <message>
        <source>   HOME 键 回到初始视角
</source>
        <translation>   HOME 键 回到初始视角
</translation>
    </message>
    <message>
        <source>   L 键 开启/关闭光照    SHIFT+L/CTRL+L +/-环境光照强度
</source>
        <translation>   L 键 开启/关闭光照    SHIFT+L/CTRL+L +/-环境光照强度
</translation>
    </message>
    <message>
        <source>   S 键 是否要走子声音
</source>
        <translation>   S 键 是否要走子声音
</translation>
    </message>
    <message>
        <source>   F7 玩家视图/研究视图切换  SHIFT+F7 打开/关上棋局面板
</source>
        <translation>   F7 玩家视图/研究视图切换  SHIFT+F7 打开/关上棋局面板
</translation>
    </message>
    <message>
        <source>   Tab 键 切换是否绘制局势曲线  CTRL+TAB 键 是否显示思考细节  SHIFT+TAB 是否在控制台窗口输出思考细节
</source>
        <translation>   Tab 键 切换是否绘制局势曲线  CTRL+TAB 键 是否显示思考细节  SHIFT+TAB 是否在控制台窗口输出思考细节
</translation>
    </message>
    <message>
        <source>思考控制
</source>
        <translation>思考控制
</translation>
    </message>
    <message>
        <source>   F6 打开思考选项文件  SHIFT+F6 保存思考选项文件  CTRL+F6 设置成默认思考选项
</source>
        <translation>   F6 打开思考选项文件  SHIFT+F6 保存思考选项文件  CTRL+F6 设置成默认思考选项
</translation>
    </message>
    <message>
        <source>   SHIFT+UP,SHIFT+DOWN   增加,减少调节最小搜索深度
</source>
        <translation>   SHIFT+UP,SHIFT+DOWN   增加,减少调节最小搜索深度
</translation>
    </message>
    <message>
        <source>   CTRL+UP,CTRL+DOWN   增加,减少计算机思考时间
</source>
        <translation>   CTRL+UP,CTRL+DOWN   增加,减少计算机思考时间
</translation>
    </message>
    <message>
        <source>   F8 思考时是否要利用Hash table    CTRL+F8 是否总是替换Hash表
</source>
        <translation>   F8 思考时是否要利用Hash table    CTRL+F8 是否总是替换Hash表
</translation>
    </message>
    <message>
        <source>   SHIFT+F8 检查Hash表是否改变搜索窗口   Z+F8 是否将循环局面写入Hash表
</source>
        <translation>   SHIFT+F8 检查Hash表是否改变搜索窗口   Z+F8 是否将循环局面写入Hash表
</translation>
    </message>
    <message>
        <source>   F12 思考时是否要利用NULL_Move启发算法
</source>
        <translation>   F12 思考时是否要利用NULL_Move启发算法
</translation>
    </message>
    <message>
        <source>   SHIFT+F12 键 切换NULL_Move中裁剪深度由3变到2的深度
</source>
        <translation>   SHIFT+F12 键 切换NULL_Move中裁剪深度由3变到2的深度
</translation>
    </message>
    <message>
        <source>   CTRL+F12 键 切换开始考虑NullMove裁剪的最小深度
</source>
        <translation>   CTRL+F12 键 切换开始考虑NullMove裁剪的最小深度
</translation>
    </message>
    <message>
        <source>   P 键 是否采用PVS快速搜索算法
</source>
        <translation>   P 键 是否采用PVS快速搜索算法
</translation>
    </message>
    <message>
        <source>   I 键 是否采用内部迭代深化算法Interal Iterative Deeping
</source>
        <translation>   I 键 是否采用内部迭代深化算法Interal Iterative Deeping
</translation>
    </message>
    <message>
        <source>   SHIFT+F9 切换选择最大全宽延伸层数   CTRL+F9 切换选择Quies思考时将军延伸最大层数
</source>
        <translation>   SHIFT+F9 切换选择最大全宽延伸层数   CTRL+F9 切换选择Quies思考时将军延伸最大层数
</translation>
    </message>
    <message>
        <source>   F9 切换将军延伸层距离叶子节点的最大深度  Z+F9切换Qs最大允许剩余BadCap的走法数量
</source>
        <translation>   F9 切换将军延伸层距离叶子节点的最大深度  Z+F9切换Qs最大允许剩余BadCap的走法数量
</translation>
    </message>
    <message>
        <source>   F11 思考时是否要加入Check Extension  CTRL+F11 是否要加入Capture Extension
  Z+F11 是否打开单一应招延伸</source>
        <translation>   F11 思考时是否要加入Check Extension  CTRL+F11 是否要加入Capture Extension
  Z+F11 是否打开单一应招延伸</translation>
    </message>
    <message>
        <source>   H 键 切换历史表裁剪的比例(默认为&lt;1/2) X+H 关闭历史表裁剪  CTRL+H 切换是否历史表裁剪重搜索
</source>
        <translation>   H 键 切换历史表裁剪的比例(默认为&lt;1/2) X+H 关闭历史表裁剪  CTRL+H 切换是否历史表裁剪重搜索
</translation>
    </message>
    <message>
        <source>   Z+H  切换开始历史表裁剪的宽度   SHIFT+H 切换开始历史表裁剪的最小深度  A+H切换是否裁剪PV节点
</source>
        <translation>   Z+H  切换开始历史表裁剪的宽度   SHIFT+H 切换开始历史表裁剪的最小深度  A+H切换是否裁剪PV节点
</translation>
    </message>
    <message>
        <source>   D 键 是否启动Pondering技术  CTRL+D 键 切换计算机思考线程优先级
</source>
        <translation>   D 键 是否启动Pondering技术  CTRL+D 键 切换计算机思考线程优先级
</translation>
    </message>
    <message>
        <source>   K 键 强制计算机结束思考  SHIFT+K 键 向计算机求和  CTRL+K 计算机和人交换思考
</source>
        <translation>   K 键 强制计算机结束思考  SHIFT+K 键 向计算机求和  CTRL+K 计算机和人交换思考
</translation>
    </message>
    <message>
        <source>   T 键 测试各个不同局面下的思考速度及演示
</source>
        <translation>   T 键 测试各个不同局面下的思考速度及演示
</translation>
    </message>
    <message>
        <source>走法生成控制
</source>
        <translation>走法生成控制
</translation>
    </message>
    <message>
        <source>   O 键 是否进行循环检测  CTRL+O是否捉子循环检测
</source>
        <translation>   O 键 是否进行循环检测  CTRL+O是否捉子循环检测
</translation>
    </message>
    <message>
        <source>   SHIFT+U 键 是否采用快速排序  CTRL+U 键 是否要采用车炮快速走法生成   U 键 是否要一次产生一个走法
</source>
        <translation>   SHIFT+U 键 是否采用快速排序  CTRL+U 键 是否要采用车炮快速走法生成   U 键 是否要一次产生一个走法
</translation>
    </message>
    <message>
        <source>评价函数控制
</source>
        <translation>评价函数控制
</translation>
    </message>
    <message>
        <source>   E 键 装载新的棋局评价脚本文件.txt
</source>
        <translation>   E 键 装载新的棋局评价脚本文件.txt
</translation>
    </message>
    <message>
        <source>   CTRL+E 键 调节评价函数的复杂度
</source>
        <translation>   CTRL+E 键 调节评价函数的复杂度
</translation>
    </message>
    <message>
        <source>   SHIFT+E 键 核对评价表
</source>
        <translation>   SHIFT+E 键 核对评价表
</translation>
    </message>
    <message>
        <source>   G 键 得到当前局面直接评价和Quies评价
</source>
        <translation>   G 键 得到当前局面直接评价和Quies评价
</translation>
    </message>
    <message>
        <source>开局库制作
</source>
        <translation>开局库制作
</translation>
    </message>
    <message>
        <source>   0,SHIFT+0 键 重新开始制作开局库或打谱,单个局面学习
</source>
        <translation>   0,SHIFT+0 键 重新开始制作开局库或打谱,单个局面学习
</translation>
    </message>
    <message>
        <source>   CTRL+0,R+0,B+0 键 从开局到当前学习,学习红方开局,学习黑方开局
</source>
        <translation>   CTRL+0,R+0,B+0 键 从开局到当前学习,学习红方开局,学习黑方开局
</translation>
    </message>
    <message>
        <source>   1,SHIFT+1,CTRL+1,2 键 保存开局库,删除鼠标所指走法,清空开局库,统计开局库
</source>
        <translation>   1,SHIFT+1,CTRL+1,2 键 保存开局库,删除鼠标所指走法,清空开局库,统计开局库
</translation>
    </message>
    <message>
        <source>   Z+1 删除开局库中以当前局面为起始点(树根)后面所有的局面走法
</source>
        <translation>   Z+1 删除开局库中以当前局面为起始点(树根)后面所有的局面走法
</translation>
    </message>
    <message>
        <source>帮助信息</source>
        <translation>帮助信息</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>最近的文件</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>新游戏</source>
        <translation>新游戏</translation>
    </message>
    <message>
        <source>打开...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>游戏</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>悔棋</source>
        <translation>悔棋</translation>
    </message>
    <message>
        <source>重走</source>
        <translation>重走</translation>
    </message>
    <message>
        <source>立即走棋</source>
        <translation>立即走棋</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>求和</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>认输</translation>
    </message>
    <message>
        <source>交换双方</source>
        <translation>交换双方</translation>
    </message>
    <message>
        <source>翻转棋盘</source>
        <translation>翻转棋盘</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>人机双方换边</source>
        <translation>人机双方换边</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>走子声音</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>PV中英文切换</source>
        <translation>PV中英文切换</translation>
    </message>
    <message>
        <source>察看物理内存和置换表大小</source>
        <translation>察看物理内存和置换表大小</translation>
    </message>
    <message>
        <source>回到初始视角</source>
        <translation>回到初始视角</translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation>思考细节</translation>
    </message>
    <message>
        <source>玩家视图/研究视图</source>
        <translation>玩家视图/研究视图</translation>
    </message>
    <message>
        <source>棋局面板</source>
        <translation>棋局面板</translation>
    </message>
    <message>
        <source>语言: 中文/English</source>
        <translation>语言: 中文/English</translation>
    </message>
    <message>
        <source>引擎</source>
        <translation>引擎</translation>
    </message>
    <message>
        <source>选择引擎...</source>
        <translation>选择引擎...</translation>
    </message>
    <message>
        <source>添加引擎...</source>
        <translation>添加引擎...</translation>
    </message>
    <message>
        <source>删除引擎...</source>
        <translation>删除引擎...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>技术</source>
        <translation>技术</translation>
    </message>
    <message>
        <source>&amp;About ...</source>
        <translation>关于(&amp;A)...</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(无)</translation>
    </message>
    <message>
        <source>分析模式</source>
        <translation>分析模式</translation>
    </message>
    <message>
        <source>分析线路数...</source>
        <translation>分析线路数...</translation>
    </message>
    <message>
        <source>红方引擎...</source>
        <translation>红方引擎...</translation>
    </message>
    <message>
        <source>黑方引擎...</source>
        <translation>黑方引擎...</translation>
    </message>
    <message>
        <source>搜索线程数...</source>
        <translation>搜索线程数...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>开局库信息</source>
        <translation>开局库信息</translation>
    </message>
    <message>
        <source>向开局库输入%d个局面走法</source>
        <translation>向开局库输入%d个局面走法</translation>
    </message>
    <message>
        <source>确认删除鼠标所选开局库中的走法: %s?</source>
        <translation>确认删除鼠标所选开局库中的走法: %s?</translation>
    </message>
    <message>
        <source>删除鼠标所选开局库中的走法</source>
        <translation>删除鼠标所选开局库中的走法</translation>
    </message>
    <message>
        <source>是否确认删除开局中%d个局面及%d个走法?</source>
        <translation>是否确认删除开局中%d个局面及%d个走法?</translation>
    </message>
    <message>
        <source>删除开局中所有局面及走法</source>
        <translation>删除开局中所有局面及走法</translation>
    </message>
    <message>
        <source>开局库中总共%d个局面,%d个走法</source>
        <translation>开局库中总共%d个局面,%d个走法</translation>
    </message>
    <message>
        <source>共删除%d个走法,%d个局面</source>
        <translation>共删除%d个走法,%d个局面</translation>
    </message>
    <message>
        <source>删除开局库信息</source>
        <translation>删除开局库信息</translation>
    </message>
    <message>
        <source>是否保存开局库?</source>
        <translation>是否保存开局库?</translation>
    </message>
    <message>
        <source>保存开局库中所有局面及走法</source>
        <translation>保存开局库中所有局面及走法</translation>
    </message>
    <message>
        <source>无法写入开局库文件%s, 原文件保持不变</source>
        <translation>无法写入开局库文件%s, 原文件保持不变</translation>
    </message>
    <message>
        <source>开局库中本局面之后共%d个局面和%d个走法
  共有%d个局面和%d个走法</source>
        <translation>开局库中本局面之后共%d个局面和%d个走法
  共有%d个局面和%d个走法</translation>
    </message>
    <message>
        <source>统计开局库局面和走法总数</source>
        <translation>统计开局库局面和走法总数</translation>
    </message>
    <message>
        <source>本局棋谱尚未保存,是否真的要退出?</source>
        <translation>本局棋谱尚未保存,是否真的要退出?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>是否真的要重新开始对战?</source>
        <translation>是否真的要重新开始对战?</translation>
    </message>
    <message>
        <source>是否重新开始一盘棋</source>
        <translation>是否重新开始一盘棋</translation>
    </message>
    <message>
        <source>是否真的要认输?</source>
        <translation>是否真的要认输?</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>认输</translation>
    </message>
    <message>
        <source>红方认输</source>
        <translation>红方认输</translation>
    </message>
    <message>
        <source>黑方认输</source>
        <translation>黑方认输</translation>
    </message>
    <message>
        <source>无法打开%s</source>
        <translation>无法打开%s</translation>
    </message>
    <message>
        <source>物理内存%dM
hash置换表%d位</source>
        <translation>物理内存%dM
hash置换表%d位</translation>
    </message>
    <message>
        <source>无法读取选项文件: </source>
        <translation>无法读取选项文件: </translation>
    </message>
    <message>
        <source>读取选项文件</source>
        <translation>读取选项文件</translation>
    </message>
    <message>
        <source>选项文件中有超出范围的值, 已改为最接近的允许值</source>
        <translation>选项文件中有超出范围的值, 已改为最接近的允许值</translation>
    </message>
    <message>
        <source>文件已经存在是否覆盖?</source>
        <translation>文件已经存在是否覆盖?</translation>
    </message>
    <message>
        <source>警告!</source>
        <translation>警告!</translation>
    </message>
    <message>
        <source>无法写入选项文件: </source>
        <translation>无法写入选项文件: </translation>
    </message>
    <message>
        <source>保存选项文件</source>
        <translation>保存选项文件</translation>
    </message>
    <message>
        <source>无法创建%s</source>
        <translation>无法创建%s</translation>
    </message>
    <message>
        <source>文件错误</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>配置文件装载失败!</source>
        <translation>配置文件装载失败!</translation>
    </message>
    <message>
        <source>配置文件装载失败</source>
        <translation>配置文件装载失败</translation>
    </message>
    <message>
        <source>评价脚本读取错误!</source>
        <translation>评价脚本读取错误!</translation>
    </message>
    <message>
        <source>评价脚本读取错误</source>
        <translation>评价脚本读取错误</translation>
    </message>
    <message>
        <source>  (%d 步, %s)</source>
        <translation>  (%d 步, %s)</translation>
    </message>
    <message>
        <source>选择棋局</source>
        <translation>选择棋局</translation>
    </message>
    <message>
        <source>文件中有 %d 局棋:</source>
        <translation>文件中有 %d 局棋:</translation>
    </message>
    <message>
        <source>剪贴板中没有可用的局面(FEN)</source>
        <translation>剪贴板中没有可用的局面(FEN)</translation>
    </message>
    <message>
        <source>粘贴局面</source>
        <translation>粘贴局面</translation>
    </message>
    <message>
        <source>开局库错误</source>
        <translation>开局库错误</translation>
    </message>
    <message>
        <source>开局库文件%s已损坏,开局库从空库开始(文件保持原样):
%s</source>
        <translation>开局库文件%s已损坏,开局库从空库开始(文件保持原样):
%s</translation>
    </message>
    <message>
        <source>太多走法了!</source>
        <translation>太多走法了!</translation>
    </message>
    <message>
        <source>开局库已满(最多%d个局面),新局面未加入!</source>
        <translation>开局库已满(最多%d个局面),新局面未加入!</translation>
    </message>
    <message>
        <source>开局库里没找到本局面!</source>
        <translation>开局库里没找到本局面!</translation>
    </message>
    <message>
        <source>棋局结束</source>
        <translation>棋局结束</translation>
    </message>
    <message>
        <source>60回合不变(没有吃子或进兵)和棋</source>
        <translation>60回合不变(没有吃子或进兵)和棋</translation>
    </message>
    <message>
        <source>计算机认输</source>
        <translation>计算机认输</translation>
    </message>
    <message>
        <source>计算机宣告胜利!棋局结束,</source>
        <translation>计算机宣告胜利!棋局结束,</translation>
    </message>
    <message>
        <source>回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示</source>
        <translation>回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示</translation>
    </message>
    <message>
        <source>演示结束,红胜,按F2重新开始,F5重新演示</source>
        <translation>演示结束,红胜,按F2重新开始,F5重新演示</translation>
    </message>
    <message>
        <source>演示结束,黑胜,按F2重新开始,F5重新演示</source>
        <translation>演示结束,黑胜,按F2重新开始,F5重新演示</translation>
    </message>
    <message>
        <source>演示结束,和棋,按F2重新开始,F5重新演示</source>
        <translation>演示结束,和棋,按F2重新开始,F5重新演示</translation>
    </message>
    <message>
        <source>向计算机求和</source>
        <translation>向计算机求和</translation>
    </message>
    <message>
        <source>计算机同意和棋</source>
        <translation>计算机同意和棋</translation>
    </message>
    <message>
        <source>计算机不同意和棋.</source>
        <translation>计算机不同意和棋.</translation>
    </message>
    <message>
        <source>红方被将死</source>
        <translation>红方被将死</translation>
    </message>
    <message>
        <source>黑方被将死</source>
        <translation>黑方被将死</translation>
    </message>
    <message>
        <source>文件无法正常打开,请检查路径是否正确!</source>
        <translation>文件无法正常打开,请检查路径是否正确!</translation>
    </message>
    <message>
        <source>该棋子不能放在这个位置</source>
        <translation>该棋子不能放在这个位置</translation>
    </message>
    <message>
        <source>同一增加过多数量</source>
        <translation>同一增加过多数量</translation>
    </message>
    <message>
        <source>时间分配选项文件装载失败!</source>
        <translation>时间分配选项文件装载失败!</translation>
    </message>
    <message>
        <source>时间分配文件装载失败</source>
        <translation>时间分配文件装载失败</translation>
    </message>
    <message>
        <source>评价脚本数值超出范围: %s, 允许 %s</source>
        <translation>评价脚本数值超出范围: %s, 允许 %s</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>计算机自己对弈</source>
        <translation>计算机自己对弈</translation>
    </message>
    <message>
        <source>双方都由你走 (打谱)</source>
        <translation>双方都由你走 (打谱)</translation>
    </message>
    <message>
        <source>你执红, 计算机执黑</source>
        <translation>你执红, 计算机执黑</translation>
    </message>
    <message>
        <source>你执黑, 计算机执红</source>
        <translation>你执黑, 计算机执红</translation>
    </message>
    <message>
        <source>红方%d步杀</source>
        <translation>红方%d步杀</translation>
    </message>
    <message>
        <source>黑方%d步杀</source>
        <translation>黑方%d步杀</translation>
    </message>
    <message>
        <source>轮到红方走棋</source>
        <translation>轮到红方走棋</translation>
    </message>
    <message>
        <source>轮到黑方走棋</source>
        <translation>轮到黑方走棋</translation>
    </message>
    <message>
        <source>棋局</source>
        <translation>棋局</translation>
    </message>
    <message>
        <source>计算机的评估 (红方视角)</source>
        <translation>计算机的评估 (红方视角)</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>红方</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>黑方</translation>
    </message>
    <message>
        <source>   深度 %1</source>
        <translation>   深度 %1</translation>
    </message>
    <message>
        <source>思考中…</source>
        <translation>思考中…</translation>
    </message>
    <message>
        <source>计算机没有在思考</source>
        <translation>计算机没有在思考</translation>
    </message>
    <message>
        <source>没有开局库</source>
        <translation>没有开局库</translation>
    </message>
    <message>
        <source>计算机思考时不显示</source>
        <translation>计算机思考时不显示</translation>
    </message>
    <message>
        <source>本局面在开局库中没有着法</source>
        <translation>本局面在开局库中没有着法</translation>
    </message>
    <message>
        <source> (计数%d)</source>
        <translation> (计数%d)</translation>
    </message>
    <message>
        <source>棋局结束</source>
        <translation>棋局结束</translation>
    </message>
    <message>
        <source>开局库着法</source>
        <translation>开局库着法</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>中国象棋Jadeboard: 三维棋盘上的人机对弈</source>
        <translation>中国象棋Jadeboard: 三维棋盘上的人机对弈</translation>
    </message>
    <message>
        <source>按F1查看全部按键</source>
        <translation>按F1查看全部按键</translation>
    </message>
    <message>
        <source>测试机器主频</source>
        <translation>测试机器主频</translation>
    </message>
    <message>
        <source>设置随机种子,初始化各种数学函数</source>
        <translation>设置随机种子,初始化各种数学函数</translation>
    </message>
    <message>
        <source>初始化并装载OpenGL纹理、数据</source>
        <translation>初始化并装载OpenGL纹理、数据</translation>
    </message>
    <message>
        <source>初始化OpenGL字体</source>
        <translation>初始化OpenGL字体</translation>
    </message>
    <message>
        <source>初始化音效</source>
        <translation>初始化音效</translation>
    </message>
    <message>
        <source>音效初始化成功!</source>
        <translation>音效初始化成功!</translation>
    </message>
    <message>
        <source>开始装载音效文件</source>
        <translation>开始装载音效文件</translation>
    </message>
    <message>
        <source>音效初始化失败!</source>
        <translation>音效初始化失败!</translation>
    </message>
    <message>
        <source>初始化音乐,装载背景音乐文件</source>
        <translation>初始化音乐,装载背景音乐文件</translation>
    </message>
    <message>
        <source>初始化所有象棋用常数数值</source>
        <translation>初始化所有象棋用常数数值</translation>
    </message>
    <message>
        <source>建立ZobristKey,HashTable</source>
        <translation>建立ZobristKey,HashTable</translation>
    </message>
    <message>
        <source>装载并建立评价值</source>
        <translation>装载并建立评价值</translation>
    </message>
    <message>
        <source>创建棋子移动主表MoveTable</source>
        <translation>创建棋子移动主表MoveTable</translation>
    </message>
    <message>
        <source>设置思考默认选项ThinkOpt</source>
        <translation>设置思考默认选项ThinkOpt</translation>
    </message>
    <message>
        <source>初始化并装载开局库BookArray</source>
        <translation>初始化并装载开局库BookArray</translation>
    </message>
    <message>
        <source>初始化一些初始显示数值</source>
        <translation>初始化一些初始显示数值</translation>
    </message>
    <message>
        <source>清除棋盘,开始新游戏</source>
        <translation>清除棋盘,开始新游戏</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>中国象棋Jadeboard</source>
        <translation>中国象棋Jadeboard</translation>
    </message>
    <message>
        <source>欢迎</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>欢迎使用中国象棋Jadeboard!

走棋: 用鼠标左键点自己的棋子拿起, 再点目标点走子; 右键放下. 你执红先走, 计算机执黑.
菜单在窗口上方. 右边的棋局面板显示轮到谁走、双方的时间和全部着法; 点一步着法就回到那时的局面, LEFT/RIGHT 键悔棋/重走.
F7 在玩家视图和研究视图 (棋盘上显示引擎的数据) 之间切换, SHIFT+F7 打开或关上棋局面板.
按 F1 查看全部按键.</source>
        <translation>欢迎使用中国象棋Jadeboard!

走棋: 用鼠标左键点自己的棋子拿起, 再点目标点走子; 右键放下. 你执红先走, 计算机执黑.
菜单在窗口上方. 右边的棋局面板显示轮到谁走、双方的时间和全部着法; 点一步着法就回到那时的局面, LEFT/RIGHT 键悔棋/重走.
F7 在玩家视图和研究视图 (棋盘上显示引擎的数据) 之间切换, SHIFT+F7 打开或关上棋局面板.
按 F1 查看全部按键.</translation>
    </message>
    <message>
        <source>搜索线程数</source>
        <translation>搜索线程数</translation>
    </message>
    <message>
        <source>内置引擎用几个线程搜索? (从下一次思考起)</source>
        <translation>内置引擎用几个线程搜索? (从下一次思考起)</translation>
    </message>
</context>
</TS>
