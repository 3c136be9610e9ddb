<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CanvasStatus</name>
    <message>
        <location filename="../CanvasStatus.cpp" line="11"/>
        <source>en</source>
        <comment>the language tag of this translation</comment>
        <translation>ja</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <location filename="../Form1.cpp" line="76"/>
        <source>Watch a figure sweep out solids.</source>
        <translation>動く図形がつくる立体を見よう。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="78"/>
        <source>Title banner</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="79"/>
        <source>Drawing</source>
        <translation>描画</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="80"/>
        <source>Press 0 to 9</source>
        <translation>0から9を押そう</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="81"/>
        <source>Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears the trail, 0 switches between circle and square.</source>
        <translation>1から4と6から9のキーでテンキーの向きに動き、5で跡を消し、0で円と正方形を切り替えます。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="84"/>
        <source>Credits</source>
        <translation>作者</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="51"/>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="52"/>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="55"/>
        <source>Replay</source>
        <translation>再生</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="56"/>
        <source>Open lesson…</source>
        <translation>レッスンを開く…</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="57"/>
        <source>Save lesson…</source>
        <translation>レッスンを保存…</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="58"/>
        <source>Save picture…</source>
        <translation>画像を保存…</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="59"/>
        <source>Copy picture</source>
        <translation>画像をコピー</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="60"/>
        <source>Save animation…</source>
        <translation>アニメーションを保存…</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="62"/>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="65"/>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="66"/>
        <source>Actual size</source>
        <translation>実際のサイズ</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="67"/>
        <source>Full screen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="70"/>
        <source>Sound</source>
        <translation>音</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="71"/>
        <source>Play the trail</source>
        <translation>跡を音で聞く</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="72"/>
        <source>Describe</source>
        <translation>様子を読み上げる</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="172"/>
        <source>Morvane lesson (*.morvane)</source>
        <translation>Morvaneのレッスン (*.morvane)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="180"/>
        <location filename="../Form1Commands.cpp" line="188"/>
        <source>Open lesson</source>
        <translation>レッスンを開く</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="181"/>
        <source>Any file (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="188"/>
        <source>%1 cannot be opened. %2</source>
        <translation>%1を開けません。%2</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="209"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1はすでにあります。
置き換えますか？</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="219"/>
        <location filename="../Form1Commands.cpp" line="227"/>
        <source>Save lesson</source>
        <translation>レッスンを保存</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="227"/>
        <source>The lesson could not be saved as %1: %2.</source>
        <translation>レッスンを%1に保存できませんでした: %2。</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="233"/>
        <source>PNG picture (*.png)</source>
        <translation>PNG画像 (*.png)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="233"/>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG図形 (*.svg)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="232"/>
        <location filename="../Form1Commands.cpp" line="242"/>
        <source>Save picture</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="242"/>
        <source>The picture could not be saved as %1: %2.</source>
        <translation>画像を%1として保存できませんでした: %2</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="250"/>
        <location filename="../Form1Commands.cpp" line="271"/>
        <location filename="../Form1Commands.cpp" line="289"/>
        <source>Save animation</source>
        <translation>アニメーションを保存</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="251"/>
        <source>Animated GIF (*.gif)</source>
        <translation>アニメーションGIF (*.gif)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="270"/>
        <source>Writing the animation…</source>
        <translation>アニメーションを書き出しています…</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="270"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="289"/>
        <source>The animation could not be saved as %1: %2.</source>
        <translation>アニメーションを%1に保存できませんでした: %2。</translation>
    </message>
</context>
<context>
    <name>LessonFile</name>
    <message>
        <location filename="../LessonFile.cpp" line="13"/>
        <source>It is a folder, not a lesson file.</source>
        <translation>フォルダです。レッスンのファイルではありません。</translation>
    </message>
    <message>
        <location filename="../LessonFile.cpp" line="16"/>
        <location filename="../LessonFile.cpp" line="21"/>
        <source>It cannot be read: %1.</source>
        <translation>読めません: %1。</translation>
    </message>
</context>
<context>
    <name>TitleStrip</name>
    <message>
        <location filename="../TitleStrip.cpp" line="42"/>
        <location filename="../TitleStrip.cpp" line="43"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
</TS>
