<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CanvasStatus</name>
    <message>
        <location filename="../CanvasStatus.cpp" line="16"/>
        <source>up-left</source>
        <translation>左上</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="16"/>
        <source>up</source>
        <translation>上</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="17"/>
        <source>up-right</source>
        <translation>右上</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="18"/>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="18"/>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="19"/>
        <source>down-left</source>
        <translation>左下</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="19"/>
        <source>down</source>
        <translation>下</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="20"/>
        <source>down-right</source>
        <translation>右下</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="28"/>
        <source>%1 %2</source>
        <comment>one sentence after another</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="46"/>
        <source>Square</source>
        <translation>正方形</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="46"/>
        <source>Circle</source>
        <translation>円</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="50"/>
        <source>%1 right</source>
        <translation>右に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="52"/>
        <source>%1 left</source>
        <translation>左に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="54"/>
        <source>%1 up</source>
        <translation>上に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="56"/>
        <source>%1 down</source>
        <translation>下に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="58"/>
        <source>at the centre</source>
        <translation>中央</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="59"/>
        <source>%1, %2.</source>
        <translation>%1、%2。</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="59"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message numerus="yes">
        <location filename="../CanvasStatus.cpp" line="60"/>
        <source>%n copies in the trail.</source>
        <translation>
            <numerusform>跡に図形%n個。</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="69"/>
        <source>Trail cleared.</source>
        <translation>跡を消しました。</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="71"/>
        <source>Cannot move further %1.</source>
        <translation>これ以上%1へは動けません。</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <location filename="../Form1.cpp" line="126"/>
        <source>Watch a figure sweep out solids.</source>
        <translation>動く図形がつくる立体を見よう。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="128"/>
        <source>Title banner</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="129"/>
        <source>Drawing</source>
        <translation>描画</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="130"/>
        <source>Press 0 to 9</source>
        <translation>0から9を押そう</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="131"/>
        <source>Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears the trail, 0 switches between circle and square.</source>
        <translation>1から4と6から9のキーでテンキーの向きに動き、5で跡を消し、0で円と正方形を切り替えます。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="134"/>
        <source>Credits</source>
        <translation>作者</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="30"/>
        <source>Save picture…</source>
        <translation>画像を保存…</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="31"/>
        <source>Copy picture</source>
        <translation>画像をコピー</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="32"/>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="33"/>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="34"/>
        <source>Actual size</source>
        <translation>実際のサイズ</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="35"/>
        <source>Full screen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="87"/>
        <source>PNG picture (*.png)</source>
        <translation>PNG画像 (*.png)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="87"/>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG図形 (*.svg)</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="92"/>
        <location filename="../Form1Commands.cpp" line="100"/>
        <source>Save picture</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="100"/>
        <source>The picture could not be saved as %1: %2.</source>
        <translation>画像を%1として保存できませんでした: %2</translation>
    </message>
</context>
<context>
    <name>TitleStrip</name>
    <message>
        <location filename="../TitleStrip.cpp" line="53"/>
        <location filename="../TitleStrip.cpp" line="54"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
</TS>
