// Key presses allocate nothing in the program's own code: the sweep and the
// retained image work in place, however long a key is held.
#include "ModelCanvas.h"
#include "sweep/Sweep.h"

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
}

void KeyAllocationTest::keysAllocateNothing()
{
    QFETCH(QString, keys);
    const long start = allocations;
    ModelCanvas canvas;
    QVERIFY(allocations > start); // the counter sees the image being made
    SweepState state;
    StartSweep(state, canvas);
    const long before = allocations;
    for (const QChar key : std::as_const(keys))
        HandleKey(state, canvas, key.unicode());
    QCOMPARE(allocations - before, 0L);
}

QTEST_APPLESS_MAIN(KeyAllocationTest)
#include "tst_keyalloc.moc"
