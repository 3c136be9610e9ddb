<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CanvasStatus</name>
    <message>
        <location filename="../CanvasStatus.cpp" line="11"/>
        <source>en</source>
        <comment>the language tag of this translation</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <location filename="../Form1.cpp" line="128"/>
        <source>Watch a figure sweep out solids.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="130"/>
        <source>Title banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="131"/>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="132"/>
        <source>Press 0 to 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="133"/>
        <source>Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears the trail, 0 switches between circle and square.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="136"/>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="30"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="30"/>
        <source>Redo</source>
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
