/*
 * Drives ReceiverThreadSink from a second thread against a QueueReceiverThread run by the test's
 * own thread. The checks cover that writes land on that thread and in order, that writes after
 * shutdown are dropped without blocking, and that shutdown frees a worker stuck waiting in the
 * queue.
 */
#include "queuereceiverthread.h"
#include "receiverthreadsink.h"
#include "styleddocument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace umb {
namespace {

TEST(ReceiverThreadSink, WorkerWritesLandOnTheOwnerThreadInOrder)
{
    QueueReceiverThread owner;
    std::atomic<bool> finished{false};
    bool offThread = false;
    const std::thread::id ownerId = std::this_thread::get_id();

    // The target checks where each call lands.
    class Checking : public StyledDocument {
    public:
        Checking(std::thread::id id, bool &off) : m_id(id), m_off(off) {}
    protected:
        void writeText(std::string_view text) override
        {
            // Sticky: a single call that lands off the owner thread keeps the flag true.
            m_off = m_off || std::this_thread::get_id() != m_id;
            StyledDocument::writeText(text);
        }
    private:
        std::thread::id m_id;
        bool &m_off;
    } target(ownerId, offThread);

    std::thread worker([&] {
        ReceiverThreadSink sink(owner, target);
        sink.setBold(true);
        sink.addLine("TITLE");
        sink.setBold(false);
        for (int i = 0; i < 50; ++i)
            sink.appendPiece(std::to_string(i) + "\r\n");
        // Tasks run in queue order, so when this one sets finished, every earlier write has
        // already run.
        owner.runAndWait([&] { finished = true; }); // the owner stops after this one
    });
    owner.runUntil([&] { return finished.load(); });
    worker.join();

    EXPECT_FALSE(offThread);
    const auto lines = target.lines();
    // 51 lines are "TITLE" plus one for each of the 50 pieces; the "\r\n" ending each piece counts
    // as one break.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0], "TITLE");
    EXPECT_EQ(lines[50], "49");
    // The bold on and off calls landed between the lines in the order sent, so only the first
    // paragraph is bold.
    EXPECT_TRUE(target.paragraphs()[0].runs[0].style.bold);
    EXPECT_FALSE(target.paragraphs()[1].runs[0].style.bold);
}

TEST(ReceiverThreadSink, AfterShutdownWritesDoNothingAndNeverBlock)
{
    QueueReceiverThread owner;
    StyledDocument target;
    // Shut down before any call, with no thread running the queue; a blocking call would hang the
    // join below.
    owner.shutdown();
    // No one runs the queue: a worker still gets through all its writes.
    std::thread worker([&] {
        ReceiverThreadSink sink(owner, target);
        sink.addLine("lost");
        sink.appendPiece("lost");
        sink.clear();
    });
    worker.join();
    EXPECT_TRUE(target.lines().empty());
}

TEST(QueueReceiverThread, ShutdownReleasesAQueuedWorker)
{
    QueueReceiverThread owner;
    std::atomic<int> ran{0};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        owner.runAndWait([&] { ++ran; });
        returned = true;
    });
    // The pause gives the worker time to queue; with nobody running the queue it must still be
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned.load());
    owner.shutdown();
    worker.join();
    // Released, not run: the queued task was dropped.
    EXPECT_EQ(ran.load(), 0);
}

} // namespace
} // namespace umb
