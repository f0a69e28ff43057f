#pragma once

#include "styledtextwriter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class QTextEdit;
class QTimer;

namespace umb {

// One step of report delivery: text in one format (line breaks as '\n'),
// a clear, or a window change that must happen in order with the text.
struct ReportSegment {
    enum Kind { Text, Clear, Action } kind = Text;
    QTextCharFormat format;
    QString text;
    std::function<void()> action;
    quint64 generation = 0;
};

// Turns report operations into segments on the analysing thread, so the
// window's thread only inserts: runs of text in one format are merged into
// one segment (bounded in size, so one insert never takes long), UTF-8 is
// converted there as TextEditSink converts it, and the lines follow the
// rule of every StyledTextWriter (breaks become '\n').
class ReportComposer : public StyledTextWriter {
public:
    explicit ReportComposer(const QTextCharFormat &initial);

    void setColor(Rgb color) override;
    void setBold(bool bold) override;
    void setFontFace(std::string_view face) override;
    void clear() override;

    std::vector<ReportSegment> take();

    static constexpr qsizetype MaxSegment = 8 * 1024;

protected:
    void writeText(std::string_view text) override;
    void writeBreak() override;
    bool atLineStart() const override { return m_atLineStart; }

private:
    QString &target();

    QTextCharFormat m_format;
    bool m_formatChanged = true;
    bool m_atLineStart = true;
    std::vector<ReportSegment> m_out;
};

// Brings report segments from the analysing thread into the report: they
// queue up under a lock and the window's thread inserts them in slices, each
// slice one edit block kept off the undo stack, and returns to the event
// loop in between, so the window repaints and reacts while a long report
// streams in. The text layout at the end of each edit block costs far more
// than the insert (tens of microseconds a line), so a slice is measured
// whole and the amount of text per slice follows what fits into the budget.
class ReportFeed : public QObject {
    Q_OBJECT
public:
    explicit ReportFeed(QTextEdit *report, QObject *parent = nullptr);
    ~ReportFeed() override;

    // Any thread. Segments of another generation than the current one are
    // dropped (the output of a run that was replaced).
    void post(std::vector<ReportSegment> segments);

    // Window thread: segments of older generations are dropped from now on.
    void setGeneration(quint64 generation);
    quint64 generation() const { return m_generation.load(); }

    // Time a slice (insert and layout) may take before the window gets its
    // turn again.
    void setSliceBudget(int milliseconds) { m_budgetMs = milliseconds; }
    qsizetype charsPerSlice() const { return m_charsPerSlice; }
    bool idle() const;
    // Inserts everything queued now (tests, and a window that closes).
    void flush();

Q_SIGNALS:
    void sliceDone();

private:
    void wake();
    void drain(qint64 budgetMs);
    void insert(ReportSegment &segment, QTextCursor &cursor);

    QPointer<QTextEdit> m_report;
    QTimer *m_timer;
    mutable std::mutex m_mutex;
    std::deque<ReportSegment> m_incoming;
    std::deque<ReportSegment> m_pending; // window thread only
    std::atomic<quint64> m_generation{0};
    bool m_wakePosted = false;
    int m_budgetMs = 25;
    qsizetype m_charsPerSlice = 16 * 1024;
};

} // namespace umb
