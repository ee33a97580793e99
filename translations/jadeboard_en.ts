<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>中国象棋Jadeboard
Jadeboard 开发组</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>InitTime=</source>
        <translation>InitTime=</translation>
    </message>
    <message>
        <source>IncTime=</source>
        <translation>IncTime=</translation>
    </message>
    <message>
        <source>等级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入毫秒数: InitTime 为 1 到 %d, IncTime 为 0 到 %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细节思考框</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>最近的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新游戏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>游戏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>悔棋</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重走</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>立即走棋</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>求和</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>认输</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交换双方</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翻转棋盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>人机双方换边</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>察看物理内存和置换表大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回到初始视角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>玩家视图/研究视图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>棋局面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言: 中文/English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>引擎</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择引擎...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加引擎...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除引擎...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>技术</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>无法打开%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>物理内存%dM
hash置换表%d位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件装载失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件装载失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>评价脚本读取错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>评价脚本读取错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间分配选项文件装载失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间分配文件装载失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>计算机自己对弈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双方都由你走 (打谱)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你执红, 计算机执黑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你执黑, 计算机执红</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红方%d步杀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黑方%d步杀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>轮到红方走棋</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>轮到黑方走棋</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>棋局</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计算机的评估 (红方视角)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红方</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黑方</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   深度 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>思考中…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计算机没有在思考</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>中国象棋Jadeboard: 三维棋盘上的人机对弈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按F1查看全部按键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试机器主频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置随机种子,初始化各种数学函数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化并装载OpenGL纹理、数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化OpenGL字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化音效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音效初始化成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始装载音效文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音效初始化失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化音乐,装载背景音乐文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化所有象棋用常数数值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立ZobristKey,HashTable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>装载并建立评价值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建棋子移动主表MoveTable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置思考默认选项ThinkOpt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化并装载开局库BookArray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>初始化一些初始显示数值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除棋盘,开始新游戏</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>中国象棋Jadeboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>欢迎</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>欢迎使用中国象棋Jadeboard!

走棋: 用鼠标左键点自己的棋子拿起, 再点目标点走子; 右键放下. 你执红先走, 计算机执黑.
菜单在窗口上方. 右边的棋局面板显示轮到谁走、双方的时间和全部着法; 点一步着法就回到那时的局面, LEFT/RIGHT 键悔棋/重走.
F7 在玩家视图和研究视图 (棋盘上显示引擎的数据) 之间切换, SHIFT+F7 打开或关上棋局面板.
按 F1 查看全部按键.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
