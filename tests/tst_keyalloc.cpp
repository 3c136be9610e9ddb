// Key presses allocate nothing in the program's own code: the sweep and the
// retained image work in place, however long a key is held, once the trail
// has room for the places the figure has been.
#include "Pixels.h"

#include <QTest>

#include <atomic>
#include <utility>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// Every allocation goes through these: operator new, and (outside the
// sanitizer build, whose runtime owns malloc) malloc itself, which QImage uses.
void *operator new(std::size_t size)
{
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

#ifndef MORVANE_SANITIZE
extern "C" void *__libc_malloc(std::size_t);
extern "C" void *__libc_realloc(void *, std::size_t);
extern "C" void *__libc_calloc(std::size_t, std::size_t);
extern "C" void *malloc(std::size_t size)
{
    ++allocations;
    return __libc_malloc(size);
}
extern "C" void *realloc(void *p, std::size_t size)
{
    ++allocations;
    return __libc_realloc(p, size);
}
extern "C" void *calloc(std::size_t n, std::size_t size)
{
    ++allocations;
    return __libc_calloc(n, size);
}
#endif

class KeyAllocationTest : public QObject {
    Q_OBJECT

private slots:
    void keysAllocateNothing_data();
    void keysAllocateNothing();
};

void KeyAllocationTest::keysAllocateNothing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("moves both ways") << QString(200, '6') + QString(200, '4') + QString(100, '8') + QString(100, '3');
    QTest::newRow("clears and toggles") << QString("5050505050");
    QTest::newRow("refused and ignored") << QString(300, '6') + "abc\uFF16 ";
    QTest::newRow("over the same ground after a clear") << QString(40, '9') + "5" + QString(40, '1') + "0"
                                                               + QString(40, '9');
}

void KeyAllocationTest::keysAllocateNothing()
{
    QFETCH(QString, keys);
    const long start = allocations;
    Lesson lesson(TestColours);
    QVERIFY(allocations > start); // the counter sees the image being made
    // Once over the keys, so that the trail grows to the places they visit,
    // then again over the same places from a fresh start.
    lesson.PlayFromStart(keysOf(keys));
    const long before = allocations;
    lesson.PlayFromStart(keysOf(keys));
    QCOMPARE(allocations - before, 0L);
    QVERIFY(lesson.canvas().trail().Size() > 0);
}

QTEST_APPLESS_MAIN(KeyAllocationTest)
#include "tst_keyalloc.moc"
