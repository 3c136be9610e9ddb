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
        <location filename="../CanvasStatus.cpp" line="45"/>
        <source>Square</source>
        <translation>正方形</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="45"/>
        <source>Circle</source>
        <translation>円</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="49"/>
        <source>%1 right</source>
        <translation>右に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="51"/>
        <source>%1 left</source>
        <translation>左に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="53"/>
        <source>%1 up</source>
        <translation>上に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="55"/>
        <source>%1 down</source>
        <translation>下に%1</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="57"/>
        <source>at the centre</source>
        <translation>中央</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="58"/>
        <source>%1, %2.</source>
        <translation>%1、%2。</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="58"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message numerus="yes">
        <location filename="../CanvasStatus.cpp" line="59"/>
        <source>%n copies in the trail.</source>
        <translation>
            <numerusform>跡に図形%n個。</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="68"/>
        <source>Trail cleared.</source>
        <translation>跡を消しました。</translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="70"/>
        <source>Cannot move further %1.</source>
        <translation>これ以上%1へは動けません。</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <location filename="../Form1.cpp" line="94"/>
        <source>Keys 1 to 4 and 6 to 9 move it as on a numeric keypad, 5 clears the trail, 0 switches between circle and square.</source>
        <translation>1～4と6～9のキーでテンキーの向きに動き、5で跡を消し、0で円と正方形を切り替えます。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="97"/>
        <source>Geometry drawing aid: a moving figure leaves copies of itself that show the solid it sweeps out.</source>
        <translation>図形の学習用ソフト：動く図形が残す跡から、図形が通ってできる立体が見えます。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="100"/>
        <source>Title banner</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="101"/>
        <source>Drawing canvas</source>
        <translation>描画キャンバス</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="103"/>
        <source>Press the keys 0 to 9.</source>
        <translation>0～9のキーを押してください。</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="105"/>
        <source>Credits</source>
        <translation>作者</translation>
    </message>
</context>
</TS>
