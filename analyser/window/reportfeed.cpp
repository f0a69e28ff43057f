/*
 * Carries the analysis report from the analysing thread into a QTextEdit. On the analysing thread,
 * ReportComposer merges runs of same-format text into segments of at most MaxSegment characters,
 * and take hands them out. post queues them under the mutex from any thread and asks the window
 * thread to wake once. drain runs on a zero-interval timer: it moves the segments into m_pending
 * and inserts them in slices sized to the time budget. Segments whose generation differs from the
 * current one are dropped.
 */
#include "reportfeed.h"

#include "texteditsink.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace umb {

ReportComposer::ReportComposer(const QTextCharFormat &initial)
    : m_format(initial)
{
}

void ReportComposer::setColor(Rgb color)
{
    const QColor c(color.r, color.g, color.b);
    // An unchanged colour keeps the current segment open. Any real change makes target start a new
    // one.
    if (m_format.foreground().color() == c && m_format.foreground().style() == Qt::SolidPattern)
        return;
    m_format.setForeground(c);
    m_formatChanged = true;
}

void ReportComposer::setBold(bool bold)
{
    const int weight = bold ? QFont::Bold : QFont::Normal;
    if (m_format.fontWeight() == weight)
        return;
    m_format.setFontWeight(weight);
    m_formatChanged = true;
}

void ReportComposer::setFontFace(std::string_view face)
{
    const QStringList families{QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))};
    if (m_format.fontFamilies().toStringList() == families)
        return;
    m_format.setFontFamilies(families);
    m_formatChanged = true;
}

QString &ReportComposer::target()
{
    // A new segment starts at the very beginning, on a format change, after a Clear or Action, or
    // when the last text segment already holds MaxSegment (8192) characters.
    if (m_formatChanged || m_out.empty() || m_out.back().kind != ReportSegment::Text
        || m_out.back().text.size() >= MaxSegment) {
        ReportSegment seg;
        seg.format = m_format;
        m_out.push_back(std::move(seg));
        m_formatChanged = false;
    }
    return m_out.back().text;
}

void ReportComposer::writeText(std::string_view text)
{
    m_atLineStart = false;
    QString *to = &target();
    // Measured in bytes of the input: text whose byte count fits the room left goes in whole.
    if (to->size() + qsizetype(text.size()) <= MaxSegment) {
        TextEditSink::appendControlText(*to, text);
        return;
    }
    // A long line goes into several segments; never split a surrogate pair
    // between two inserts.
    const QString s = TextEditSink::controlText(text);
    qsizetype pos = 0;
    while (pos < s.size()) {
        to = &target();
        // Take what fits into the current segment, and target opens the next one when it is full.
        // For example, 5000 units into a segment holding 6000 puts 2192 here and 2808 in the next.
        qsizetype n = std::min(s.size() - pos, MaxSegment - to->size());
        // If the cut would fall just after a high surrogate, move it back one so the pair goes
        // whole into the next piece. n > 1 keeps each pass making progress.
        if (pos + n < s.size() && n > 1 && s.at(pos + n - 1).isHighSurrogate())
            --n;
        to->append(QStringView(s).mid(pos, n));
        pos += n;
    }
}

void ReportComposer::writeBreak()
{
    // The break joins the current text segment, so a line and its ending arrive in one insert.
    target().append(QLatin1Char('\n'));
    m_atLineStart = true;
}

void ReportComposer::clear()
{
    // A Clear carries no text. Setting the format flag makes the next text start a fresh segment
    // after it.
    ReportSegment seg;
    seg.kind = ReportSegment::Clear;
    m_out.push_back(std::move(seg));
    m_atLineStart = true;
    m_formatChanged = true;
}

std::vector<ReportSegment> ReportComposer::take()
{
    // After take, the next text must open a new segment rather than append to one already handed
    // out.
    m_formatChanged = true;
    return std::exchange(m_out, {});
}

ReportFeed::ReportFeed(QTextEdit *report, QObject *parent)
    : QObject(parent)
    , m_report(report)
    , m_timer(new QTimer(this))
{
    // Zero interval: the next slice follows as soon as the event loop has
    // handled what is waiting (paint events included).
    m_timer->setInterval(0);
    // Each timeout drains one slice within the current budget.
    connect(m_timer, &QTimer::timeout, this, [this] { drain(m_budgetMs); });
}

ReportFeed::~ReportFeed() = default;

void ReportFeed::post(std::vector<ReportSegment> segments)
{
    if (segments.empty())
        return;
    bool wakeNeeded = false;
    {
        std::lock_guard lock(m_mutex);
        for (ReportSegment &s : segments)
            m_incoming.push_back(std::move(s));
        // Only the first post since the last drain queues a wake. Later posts just add to
        // m_incoming until drain clears the flag.
        if (!m_wakePosted) {
            m_wakePosted = true;
            wakeNeeded = true;
        }
    }
    if (wakeNeeded)
        QMetaObject::invokeMethod(this, &ReportFeed::wake, Qt::QueuedConnection);
}

void ReportFeed::wake()
{
    if (!m_timer->isActive())
        m_timer->start();
}

void ReportFeed::setGeneration(quint64 generation)
{
    m_generation.store(generation);
}

bool ReportFeed::idle() const
{
    std::lock_guard lock(m_mutex);
    return m_incoming.empty() && m_pending.empty();
}

void ReportFeed::flush()
{
    // Unbounded slices repeat until both queues are empty, including segments posted meanwhile.
    while (!idle())
        drain(-1);
}

void ReportFeed::insert(ReportSegment &segment, QTextCursor &cursor)
{
    switch (segment.kind) {
    case ReportSegment::Text:
        cursor.insertText(segment.text, segment.format);
        break;
    case ReportSegment::Clear:
    // Clear and Action are handled in drain before insert is called.
    case ReportSegment::Action:
        break;
    }
}

void ReportFeed::drain(qint64 budgetMs)
{
    {
        std::lock_guard lock(m_mutex);
        // Cleared under the lock before moving, so any post after this point queues a new wake.
        m_wakePosted = false;
        while (!m_incoming.empty()) {
            m_pending.push_back(std::move(m_incoming.front()));
            m_incoming.pop_front();
        }
    }
    QElapsedTimer clock;
    clock.start();
    QTextDocument *doc = m_report ? m_report->document() : nullptr;
    bool inBlock = false;
    bool undo = false;
    QTextCursor cursor;
    const auto open = [&] {
        if (inBlock || !doc)
            return;
        // Undo is switched off while inserting and restored in close, so report text never lands
        // on the undo stack.
        undo = doc->isUndoRedoEnabled();
        if (undo)
            doc->setUndoRedoEnabled(false);
        cursor = QTextCursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        inBlock = true;
    };
    const auto close = [&] {
        if (!inBlock)
            return;
        cursor.endEditBlock(); // the layout of what was inserted happens here
        if (undo)
            doc->setUndoRedoEnabled(true);
        inBlock = false;
    };

    const bool unbounded = budgetMs < 0;
    qsizetype inserted = 0;
    // A slice stops once m_charsPerSlice characters are in; its last segment may overshoot by up
    // to that segment's size.
    while (!m_pending.empty() && (unbounded || inserted < m_charsPerSlice)) {
        ReportSegment segment = std::move(m_pending.front());
        m_pending.pop_front();
        // Segments from a replaced run are dropped without being inserted.
        if (segment.generation != m_generation.load())
            continue;
        if (segment.kind == ReportSegment::Clear) {
            // Faster than removing a long text, and leaves no formats behind.
            close();
            if (doc)
                doc->clear();
            continue;
        }
        if (segment.kind == ReportSegment::Action) {
            // Window changes see the report as written so far.
            close();
            if (segment.action)
                segment.action();
            continue;
        }
        open();
        if (doc)
            insert(segment, cursor);
        inserted += segment.text.size();
    }
    close();

    // Aim the next slice at the budget: text per slice scaled by how long
    // this one took, within sane bounds.
    const qint64 spent = std::max<qint64>(1, clock.elapsed());
    // Only a slice that used at least half its quota resizes it, so a nearly empty slice's short
    // time cannot inflate the size. For example, with a 25 ms budget and a 50 ms slice, the scale
    // is 0.5 and 16384 becomes 8192. The result stays within 2048 and 65536.
    if (!unbounded && inserted >= m_charsPerSlice / 2) {
        const double scale = std::clamp(double(budgetMs) / double(spent), 0.5, 1.5);
        m_charsPerSlice = std::clamp<qsizetype>(qsizetype(double(m_charsPerSlice) * scale), 2048,
                                                ReportComposer::MaxSegment * 8);
    }

    bool more = false;
    {
        std::lock_guard lock(m_mutex);
        more = !m_pending.empty() || !m_incoming.empty();
    }
    // If more is queued, run again after the event loop's turn; otherwise the timer rests until
    // the next wake.
    if (more)
        m_timer->start();
    else
        m_timer->stop();
    Q_EMIT sliceDone();
}

} // namespace umb
