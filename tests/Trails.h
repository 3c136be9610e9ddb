#pragma once

#include <QString>
#include <QTest>

// The trails a learner hears played, as rows of a test's "keys" column:
// two steady pitches, two that part and meet again, a ring, and a zigzag.
inline void addTrailLessons()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("a disc moved right") << QString(20, '6');
    QTest::newRow("a square moved diagonally") << "0" + QString(12, '3');
    QTest::newRow("a circle moved in a ring") << "4444" "7777" "8888" "9999" "6666" "3333" "2222" "1111";
    QTest::newRow("a zigzag") << "9999" "3333" "9999" "3333" "9999";
}
