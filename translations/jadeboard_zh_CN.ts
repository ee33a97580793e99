<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中国象棋Jadeboard
Jadeboard 开发组</source>
        <translation>中国象棋Jadeboard
Jadeboard 开发组</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>InitTime=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IncTime=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等级</source>
        <translation>等级</translation>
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
</context>
<context>
    <name>Menu</name>
    <message>
        <source>最近的文件</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>人机双方换边</source>
        <translation>人机双方换边</translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(无)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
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
        <source>时间分配选项文件装载失败!</source>
        <translation>时间分配选项文件装载失败!</translation>
    </message>
    <message>
        <source>时间分配文件装载失败</source>
        <translation>时间分配文件装载失败</translation>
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
</context>
</TS>
