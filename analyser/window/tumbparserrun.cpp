// The analysis runs of the analyser window: starting one, replacing one
// still going, and what happens when one ends.
#include "tumbparserrun.h"

#include "analysisreceiver.h"
#include "previewbrowser.h"
#include "reportfeed.h"
#include "skinpalette.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

namespace umb {

// Queues every call of the analysis as a step of the report feed, stamped
// with the run's generation: report text and window changes reach the
// window in the order the analysis made them, and nothing of a replaced
// run gets through.
class TUmbParser::RunReceiver : public AnalysisReceiver {
public:
    RunReceiver(TUmbParser *window, quint64 generation, const QTextCharFormat &format)
        : m_window(window)
        , m_generation(generation)
        , m_composer(format)
    {
    }

    void navigatePreview(const std::string &address) override
    {
        act([a = QString::fromStdString(address)](TUmbParser &w) { w.WB->Navigate(a); });
    }
    void setAddressText(const std::string &text) override
    {
        act([t = QString::fromStdString(text)](TUmbParser &w) { w.URLEdit->setText(t); });
    }
    void setBusyVisible(bool visible) override
    {
        act([visible](TUmbParser &w) {
            w.PIP001->setVisible(visible);
            w.ProcessLabel->setVisible(visible);
        });
    }
    void setBusyCaption(const std::string &caption) override
    {
        act([c = QString::fromStdString(caption)](TUmbParser &w) { w.ProcessLabel->setText(c); });
    }
    void setStatusText(const std::string &text) override
    {
        act([t = QString::fromStdString(text)](TUmbParser &w) { w.StatusEdit->setText(t); });
    }
    void showReport() override
    {
        act([](TUmbParser &w) {
            w.PageControl->setCurrentIndex(0);
            w.ParsInfo->setFocus();
        });
    }
    void appendReport(const ReportBatch &batch) override
    {
        batch.replay(m_composer);
        post(m_composer.take());
    }
    void analysisFinished(bool pageFound) override
    {
        act([pageFound](TUmbParser &w) { w.finishRun(pageFound); });
    }

private:
    void act(std::function<void(TUmbParser &)> change)
    {
        ReportSegment s;
        s.kind = ReportSegment::Action;
        s.action = [w = m_window, change = std::move(change)] { change(*w); };
        std::vector<ReportSegment> one;
        one.push_back(std::move(s));
        post(std::move(one));
    }
    void post(std::vector<ReportSegment> segments)
    {
        for (ReportSegment &s : segments)
            s.generation = m_generation;
        m_window->m_feed->post(std::move(segments));
    }

    TUmbParser *m_window;
    quint64 m_generation;
    ReportComposer m_composer;
};

TUmbParser::Run::~Run()
{
    run.reset();
}

bool TUmbParser::analysisRunning() const
{
    return m_run && m_run->run->running();
}

void TUmbParser::SB001Click()
{
    if (!m_cursorBusy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorBusy = true;
    }
    // A run still going is replaced: cancelled, and what it has not yet
    // delivered is dropped by its generation.
    if (m_run) {
        m_run->run->cancel();
        m_retired.push_back(std::move(m_run));
    }
    reapRuns();
    m_feed->setGeneration(++m_generation);

    QTextCharFormat format;
    format.setFont(ParsInfo->font());
    format.setForeground(skin::ReportGrey);
    m_run = std::make_unique<Run>();
    m_run->receiver = std::make_unique<RunReceiver>(this, m_generation, format);
    m_run->run = std::make_unique<AnalysisRun>(*m_run->receiver, *m_filters, *m_limits);

    AnalysisRequest request;
    request.addressText = URLEdit->text().toStdString();
    request.previewIdle = !WBB002->isEnabled();
    m_run->run->start(request);
}

void TUmbParser::finishRun(bool pageFound)
{
    // The lamp and caption also go when the check failed and they never came.
    PIP001->hide();
    ProcessLabel->hide();
    const QTextDocument *doc = ParsInfo->document();
    int lines = doc->blockCount();
    if (doc->lastBlock().length() <= 1)
        --lines;
    TotalLinesLabel->setText(QStringLiteral("Total lines: ") + QString::number(std::max(0, lines)));
    if (m_cursorBusy) {
        QApplication::restoreOverrideCursor();
        m_cursorBusy = false;
    }
    reapRuns();
    Q_EMIT analysisFinished(pageFound);
}

void TUmbParser::reapRuns()
{
    std::erase_if(m_retired, [](const std::unique_ptr<Run> &r) { return !r->run->running(); });
}

} // namespace umb
