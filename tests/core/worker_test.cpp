// The worker helper: a job on its own thread whose results reach the owner's thread as queued calls, and
// never once the job is stopped, replaced or its worker gone.
#include "core/worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QThread>

#include <latch>
#include <memory>

namespace {

using di3::core::Worker;

// Runs the calls queued for `context` so far.
void deliverQueued(QObject& context) {
    QCoreApplication::sendPostedEvents(&context, QEvent::MetaCall);
}

TEST(Worker, ResultsArriveInOrderOnTheContextsThread) {
    QObject context;
    QList<int> got;
    QList<bool> onGuiThread;
    Worker w(&context);
    w.start([&](std::stop_token, const Worker::Deliver& deliver) {
        for (int i = 0; i < 3; ++i)
            deliver([&, i] {
                got.append(i);
                onGuiThread.append(QThread::currentThread() == context.thread());
            });
    });
    w.join();
    EXPECT_TRUE(got.isEmpty()); // queued, not called from the worker
    deliverQueued(context);
    EXPECT_EQ(got, (QList<int>{0, 1, 2}));
    EXPECT_EQ(onGuiThread, (QList<bool>{true, true, true}));
    EXPECT_FALSE(w.running());
}

// Results handed over before the stop but not yet delivered are dropped too; the job sees the request.
TEST(Worker, NothingOfAStoppedJobArrivesAndTheJobIsAskedToStop) {
    QObject context;
    int got = 0;
    bool sawStop = false;
    std::latch handedOver(1);
    std::latch stopped(1);
    Worker w(&context);
    w.start([&](std::stop_token stop, const Worker::Deliver& deliver) {
        deliver([&] { ++got; });
        handedOver.count_down();
        stopped.wait();
        sawStop = stop.stop_requested();
        deliver([&] { ++got; });
    });
    handedOver.wait();
    w.stop();
    stopped.count_down();
    w.join();
    deliverQueued(context);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(sawStop);
}

TEST(Worker, ANewJobReplacesTheOneBefore) {
    QObject context;
    QList<int> got;
    Worker w(&context);
    w.start([&](std::stop_token, const Worker::Deliver& deliver) { deliver([&] { got.append(1); }); });
    w.start([&](std::stop_token, const Worker::Deliver& deliver) { deliver([&] { got.append(2); }); });
    w.join();
    deliverQueued(context);
    EXPECT_EQ(got, QList<int>{2});
}

// The worker goes first (its window's part, say) while its context stays: the destructor stops the job and
// waits for it, and what it handed over never runs.
TEST(Worker, NothingArrivesOnceTheWorkerIsGone) {
    QObject context;
    int got = 0;
    bool sawStop = false;
    std::latch started(1);
    auto w = std::make_unique<Worker>(&context);
    w->start([&](std::stop_token stop, const Worker::Deliver& deliver) {
        started.count_down();
        while (!stop.stop_requested())
            QThread::yieldCurrentThread();
        sawStop = true;
        deliver([&] { ++got; });
    });
    started.wait();
    w.reset();
    deliverQueued(context);
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(got, 0);
}

} // namespace
