// The measure the tests take of how promptly the window answers: a loop that stands still,
// working or sleeping, counts in full; a loop kept waiting while the machine's processor serves
// others does not, so that a busy machine does not fail a test that a stalled window fails.
#include "LoopLatency.h"

#include <QEventLoop>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace {

constexpr qint64 kStall = 200; // ms

// Keeps the processor busy until this thread has had it for `time`.
void work(qint64 time)
{
    timespec start{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    for (timespec now = start; (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 < time;)
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
}

// What a measure of a loop found, in milliseconds.
struct Measured {
    qint64 longest = 0; // of the loop's own doing
    qint64 onTheWall = 0;
    qint64 waited = 0; // for a processor, in all
};

// Measures the loop of a thread of its own for 50 runs of the timer, each of which takes `step`.
Measured measureOnAThread(const std::function<void()> &prepare, const std::function<void(int run)> &step)
{
    Measured measured;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        prepare();
        const qint64 waitedBefore = LoopLatency::waitedForProcessor();
        QEventLoop loop;
        const LoopLatency latency([&](int run) {
            step(run);
            if (run == 50)
                loop.quit();
        });
        loop.exec();
        measured = {latency.longest(), latency.longestOnTheWall(),
                    (LoopLatency::waitedForProcessor() - waitedBefore) / 1000000};
    }));
    thread->start();
    thread->wait();
    return measured;
}

TEST(LoopLatency, CountsWhatStallsTheLoopButNotAWaitForTheProcessor)
{
    // A thread that keeps one processor busy once it is let go. The measured loop is to share
    // that processor with it at the lowest priority there is, and runs then only in the moments
    // the busy thread leaves. The busy thread is made here, so that it does not take that
    // priority from the loop's thread.
    cpu_set_t one;
    CPU_ZERO(&one);
    ASSERT_EQ(::sched_getaffinity(0, sizeof one, &one), 0);
    int processor = 0;
    while (!CPU_ISSET(processor, &one))
        ++processor;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    QSemaphore letGo;
    std::thread busy([&] {
        ::pthread_setaffinity_np(::pthread_self(), sizeof one, &one);
        if (letGo.tryAcquire(1, 30000))
            work(3 * kStall);
    });

    // At the 20th run of the timer the loop stalls, or the busy thread starts.
    const struct {
        const char *what;
        std::function<void()> prepare;
        std::function<void(int run)> step;
        bool counts;
    } cases[] = {
        {"a sleep", [] {}, [](int run) { if (run == 20) QThread::msleep(kStall); }, true},
        {"work that does not come back to the loop", [] {}, [](int run) { if (run == 20) work(kStall); }, true},
        // Each run of the loop does a little work, which puts it, at that priority, far behind
        // the busy thread: it waits long between two runs.
        {"waits for a processor that another thread keeps busy",
         [&] {
             EXPECT_EQ(::pthread_setaffinity_np(::pthread_self(), sizeof one, &one), 0);
             const sched_param none{0};
             EXPECT_EQ(::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none), 0);
         },
         [&](int run) {
             if (run == 20)
                 letGo.release();
             else if (run > 20)
                 work(4);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Measured measured = measureOnAThread(c.prepare, c.step);
        // The loop was held up.
        EXPECT_GE(measured.onTheWall, kStall);
        if (c.counts) {
            EXPECT_GE(measured.longest, kStall);
        } else {
            EXPECT_GE(measured.waited, kStall);
            EXPECT_LT(measured.longest, kStall / 2);
        }
    }
    letGo.release();
    busy.join();
}

} // namespace
