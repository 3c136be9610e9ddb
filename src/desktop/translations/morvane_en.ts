<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CanvasStatus</name>
    <message>
        <location filename="../CanvasStatus.cpp" line="16"/>
        <source>up-left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="16"/>
        <source>up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="17"/>
        <source>up-right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="18"/>
        <source>left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="18"/>
        <source>right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="19"/>
        <source>down-left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="19"/>
        <source>down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="20"/>
        <source>down-right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="28"/>
        <source>%1 %2</source>
        <comment>one sentence after another</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="46"/>
        <source>Square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="46"/>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="50"/>
        <source>%1 right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="52"/>
        <source>%1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="54"/>
        <source>%1 up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="56"/>
        <source>%1 down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="58"/>
        <source>at the centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="59"/>
        <source>%1, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="59"/>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../CanvasStatus.cpp" line="60"/>
        <source>%n copies in the trail.</source>
        <translation>
            <numerusform>%n copy in the trail.</numerusform>
            <numerusform>%n copies in the trail.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="69"/>
        <source>Trail cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CanvasStatus.cpp" line="71"/>
        <source>Cannot move further %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <location filename="../Form1.cpp" line="126"/>
        <source>Watch a figure sweep out solids.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="128"/>
        <source>Title banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="129"/>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="130"/>
        <source>Press 0 to 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="131"/>
        <source>Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears the trail, 0 switches between circle and square.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="134"/>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="30"/>
        <source>Save picture…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="31"/>
        <source>Copy picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="32"/>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="33"/>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="34"/>
        <source>Actual size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="35"/>
        <source>Full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="87"/>
        <source>PNG picture (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="87"/>
        <source>SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="92"/>
        <location filename="../Form1Commands.cpp" line="100"/>
        <source>Save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="100"/>
        <source>The picture could not be saved as %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleStrip</name>
    <message>
        <location filename="../TitleStrip.cpp" line="53"/>
        <location filename="../TitleStrip.cpp" line="54"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
