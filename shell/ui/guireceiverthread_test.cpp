/*
 * Exercises GuiReceiverThread without a GUI. Tasks posted from workers must run on the creating
 * thread in each worker's order, and shutdown must release a blocked waiter without running its
 * task. A call from the owner thread runs inline, and runAside must keep timers and queued tasks
 * going until its work ends, even when shutdown happens inside it.
 */
#include "guireceiverthread.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

class GuiReceiverThreadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tasksRunOnTheOwnerThreadInOrder()
    {
        umb::GuiReceiverThread receiver;
        const std::thread::id owner = std::this_thread::get_id();
        std::vector<std::pair<int, int>> ran; // touched on the owner thread only
        std::atomic<int> finished{0};
        std::atomic<bool> offThread{false};
        // Per-worker count of finished tasks, checked right after each runAndWait returns to show
        // that it waited.
        std::atomic<int> done[2] = {0, 0};
        std::atomic<bool> returnedEarly{false};
        std::vector<std::thread> workers;
        for (int w = 0; w < 2; ++w) {
            workers.emplace_back([&, w] {
                for (int i = 0; i < 200; ++i) {
                    receiver.runAndWait([&, w, i] {
                        if (std::this_thread::get_id() != owner)
                            offThread = true;
                        ran.emplace_back(w, i);
                        ++done[w];
                    });
                    // runAndWait returned: the task has run.
                    if (done[w].load() != i + 1)
                        returnedEarly = true;
                }
                ++finished;
            });
        }
        // Spins the event loop until both workers finish. The tasks run only while this thread
        // processes events, so joining first would leave every worker blocked forever.
        QTRY_COMPARE_WITH_TIMEOUT(finished.load(), 2, 20000);
        for (std::thread &t : workers)
            t.join();
        QVERIFY(!offThread);
        QVERIFY(!returnedEarly);
        QCOMPARE(ran.size(), size_t(400));
        int next[2] = {0, 0};
        // Workers interleave, but within each worker the indices must come in order 0, 1, 2 and
        // onward.
        for (const auto &[w, i] : ran)
            QCOMPARE(i, next[w]++);
    }

    void shutdownReleasesWaitersAndDropsTasks()
    {
        umb::GuiReceiverThread receiver;
        std::atomic<int> ran{0};
        std::atomic<bool> returned{false};
        // No event loop runs here: the worker's task stays queued.
        std::thread worker([&] {
            receiver.runAndWait([&] { ++ran; });
            returned = true;
        });
        // Gives the worker time to queue its task and block; nothing delivers it yet.
        QTest::qSleep(50);
        QVERIFY(!returned);
        receiver.shutdown();
        worker.join();
        QVERIFY(returned);
        // Delivering the queued call now hits the closed check, which drops the task.
        QCoreApplication::processEvents();
        QCOMPARE(ran.load(), 0);
        // Later calls return at once without running.
        std::thread late([&] { receiver.runAndWait([&] { ++ran; }); });
        late.join();
        QCOMPARE(ran.load(), 0);
    }

    void ownerThreadCallRunsDirectly()
    {
        umb::GuiReceiverThread receiver;
        int ran = 0;
        receiver.runAndWait([&] { ++ran; });
        QCOMPARE(ran, 1);
    }

    void runAsideKeepsTheLoopGoingAndReturnsWhenDone()
    {
        umb::GuiReceiverThread receiver;
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(5);
        std::vector<int> ran;
        receiver.runAside([&] {
            for (int i = 0; i < 3; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                receiver.runAndWait([&ran, i] { ran.push_back(i); });
            }
        });
        // The tasks ran because runAside's loop delivered the queued calls; ticks shows the timer
        // kept firing meanwhile.
        QCOMPARE(ran, (std::vector<int>{0, 1, 2}));
        QVERIFY(ticks > 0);
    }

    void runAsideEndsWhenTheWindowGoesMeanwhile()
    {
        umb::GuiReceiverThread receiver;
        int ran = 0;
        receiver.runAside([&] {
            receiver.shutdown();
            // After shutdown runAndWait returns at once, and the worker's direct quit still ends
            // the loop.
            receiver.runAndWait([&ran] { ++ran; });
        });
        QCOMPARE(ran, 0);
    }
};

QTEST_GUILESS_MAIN(GuiReceiverThreadTest)
#include "guireceiverthread_test.moc"
