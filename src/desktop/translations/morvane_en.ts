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
        <location filename="../Form1.cpp" line="76"/>
        <source>Watch a figure sweep out solids.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="78"/>
        <source>Title banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="79"/>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="80"/>
        <source>Press 0 to 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="81"/>
        <source>Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears the trail, 0 switches between circle and square.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="84"/>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="51"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="52"/>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="55"/>
        <source>Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="56"/>
        <source>Open lesson…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="57"/>
        <source>Save lesson…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="58"/>
        <source>Save picture…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="59"/>
        <source>Copy picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="60"/>
        <source>Save animation…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="62"/>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="65"/>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="66"/>
        <source>Actual size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="67"/>
        <source>Full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="70"/>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="71"/>
        <source>Play the trail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="72"/>
        <source>Describe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="172"/>
        <source>Morvane lesson (*.morvane)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="180"/>
        <location filename="../Form1Commands.cpp" line="188"/>
        <source>Open lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="181"/>
        <source>Any file (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="188"/>
        <source>%1 cannot be opened. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="209"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="219"/>
        <location filename="../Form1Commands.cpp" line="227"/>
        <source>Save lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="227"/>
        <source>The lesson could not be saved as %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="233"/>
        <source>PNG picture (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="233"/>
        <source>SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="232"/>
        <location filename="../Form1Commands.cpp" line="242"/>
        <source>Save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="242"/>
        <source>The picture could not be saved as %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="250"/>
        <location filename="../Form1Commands.cpp" line="271"/>
        <location filename="../Form1Commands.cpp" line="289"/>
        <source>Save animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="251"/>
        <source>Animated GIF (*.gif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="270"/>
        <source>Writing the animation…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="270"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Form1Commands.cpp" line="289"/>
        <source>The animation could not be saved as %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LessonFile</name>
    <message>
        <location filename="../LessonFile.cpp" line="13"/>
        <source>It is a folder, not a lesson file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../LessonFile.cpp" line="16"/>
        <location filename="../LessonFile.cpp" line="21"/>
        <source>It cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleStrip</name>
    <message>
        <location filename="../TitleStrip.cpp" line="42"/>
        <location filename="../TitleStrip.cpp" line="43"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
