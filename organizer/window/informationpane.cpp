/*
 * Builds the Information tab's widget: the domain box's button or Enter key runs the information
 * command into InfoEdit through a TextEditSink. A LogEditorPanel works on the same box, and the
 * command row below calls its slots. Two more buttons fill the box with the current page's source
 * or plain text once the page has loaded. A request counter lets only the latest click write, and
 * QPointer guards keep late engine callbacks off a destroyed pane.
 */
#include "informationpane.h"

#include "bitmapbutton.h"
#include "browserhost.h"
#include "domaininformation.h"
#include "logeditoroptions.h"
#include "logeditorpanel.h"
#include "panestyle.h"
#include "reporttabstops.h"
#include "ripelookup.h"
#include "skinpalette.h"
#include "texteditsink.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWebEnginePage>

namespace umb {

namespace {

// A face lettered in the skin's olive: the page's markup ("</>") and its text
// ("Aa") need pictures of their own beside the report and save pages.
QPixmap letteredFace(const QString &letters, QSize size, skin::ButtonState state)
{
    // The letters are painted over a blank face of the given state, so the button keeps the skin's
    // frame; Hot uses the brighter olive, and Down drops the text 1 pixel so a press looks pushed
    // in.
    QPixmap face = skin::buttonFace(skin::Glyph::None, size, state);
    QPainter p(&face);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(state == skin::ButtonState::Hot ? skin::OliveGlow : skin::Olive);
    p.drawText(QRect(QPoint(0, state == skin::ButtonState::Down ? 1 : 0), size), Qt::AlignCenter, letters);
    return face;
}

// Reads the button's current size, so it must run after setFixedSize, or the faces would not match
// the button.
void letter(BitmapButton *button, const QString &letters)
{
    const QSize size = button->size();
    button->setPictures(letteredFace(letters, size, skin::ButtonState::Up),
                        letteredFace(letters, size, skin::ButtonState::Hot),
                        letteredFace(letters, size, skin::ButtonState::Down));
}

// Busy cursor for the span of a blocking command.
class BusyCursor {
public:
    // The destructor restores the cursor on every way out of the scope, including an early return
    // or an exception, so a command cannot leave the wait cursor stuck.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Hover texts go into the window's status line and leave with the mouse.
class HoverText : public QObject {
public:
    HoverText(BrowserHost *host, QString text, QObject *parent)
        : QObject(parent)
        , m_host(host)
        , m_text(std::move(text))
    {
    }

protected:
    // Acts only on Enter and Leave, then hands the event on to the base filter, which lets it
    // through, so the button still sees its own hover events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            m_host->showProcessText(m_text);
        else if (event->type() == QEvent::Leave)
            m_host->showProcessText(QString());
        return QObject::eventFilter(watched, event);
    }

private:
    BrowserHost *m_host;
    QString m_text;
};

} // namespace

InformationPane::InformationPane(BrowserHost *host, std::function<BrowserFacts()> facts, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_facts(std::move(facts))
    , m_ripe(std::make_unique<RipeLookup>())
{
    setObjectName(QStringLiteral("InformationPane"));
    applyPaneStyle(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RzPanel5 = paneStrip("RzPanel5", QColor(244, 244, 244), 32, this);
    RzLabel2 = new QLabel(QStringLiteral("Domain:"), RzPanel5);
    RzLabel2->setObjectName(QStringLiteral("RzLabel2"));
    HostEdit = new QLineEdit(RzPanel5);
    HostEdit->setObjectName(QStringLiteral("HostEdit"));
    HostEdit->setMaximumWidth(310);
    CIB001 = new BitmapButton(RzPanel5);
    CIB001->setObjectName(QStringLiteral("CIB001"));
    CIB001->setFixedSize(18, 18);
    CIB001->setGlyph(skin::Glyph::Info);
    // Label, box and button in a row: the box gives way in a narrow panel.
    auto *domainRow = new QHBoxLayout(RzPanel5);
    domainRow->setContentsMargins(8, 6, 8, 6);
    domainRow->setSpacing(4);
    domainRow->addWidget(RzLabel2);
    // Stretch 1 lets HostEdit take spare width up to its 310-pixel limit; the trailing stretch
    // takes the rest, so the button stays beside the box.
    domainRow->addWidget(HostEdit, 1);
    domainRow->addWidget(CIB001);
    domainRow->addStretch(0);
    connect(HostEdit, &QLineEdit::returnPressed, this, &InformationPane::CIB001Click);
    connect(CIB001, &QAbstractButton::clicked, this, &InformationPane::CIB001Click);
    layout->addWidget(RzPanel5);

    InfoEdit = new QTextEdit(this);
    InfoEdit->setObjectName(QStringLiteral("InfoEdit"));
    InfoEdit->setFrameShape(QFrame::NoFrame);
    InfoEdit->document()->setDocumentMargin(5);
    InfoEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InfoEdit->setLineWrapMode(QTextEdit::WidgetWidth);
    {
        QPalette pal = InfoEdit->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        InfoEdit->setPalette(pal);
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(8);
        InfoEdit->setFont(font);
        InfoEdit->document()->setDefaultFont(font);
    }
    // The report's tabs count against the suite's report stops, so that the
    // host report's values line up as in the other programs' reports.
    skin::useReportTabStops(InfoEdit);
    m_sink = std::make_unique<TextEditSink>(InfoEdit);

    LogEditorOptions options = LogEditorOptions::webOrganizer();
    // The panel edits the same InfoEdit the sink writes to; its own button panel is hidden, and
    // the row built below calls its slots directly.
    m_editor = new LogEditorPanel(this, InfoEdit, nullptr, options);
    // The organizer has its own button row; the panel's stays out of sight.
    m_editor->editButtonsPanel()->hide();
    // Set after the panel is built, so the box ends up writable whatever state the panel left it
    // in.
    InfoEdit->setReadOnly(false);

    RzPanel19 = paneStrip("RzPanel19", QColor(202, 202, 202), 28, this);
    auto *row = new QHBoxLayout(RzPanel19);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    EIB001 = commandButton("EIB001", int(skin::Glyph::Save), QStringLiteral("Save information as Rich Text Format file ..."));
    EIB002 = commandButton("EIB002", int(skin::Glyph::Report), QStringLiteral("Create Umb-Report ..."));
    EIB003 = commandButton("EIB003", int(skin::Glyph::Undo), QStringLiteral("Undo ... Ctrl+Z"));
    EIB004 = commandButton("EIB004", int(skin::Glyph::Cut), QStringLiteral("Cut to clipboart ... Ctrl+X"));
    EIB005 = commandButton("EIB005", int(skin::Glyph::Copy), QStringLiteral("Copy to clipboart ... Ctrl+C"));
    EIB006 = commandButton("EIB006", int(skin::Glyph::Paste), QStringLiteral("Paste from clipboard ... Ctrl+V"));
    RzBmpButton3 = commandButton("RzBmpButton3", int(skin::Glyph::Delete), QStringLiteral("Clear selection ... Del"));
    EIB007 = commandButton("EIB007", int(skin::Glyph::Page), QStringLiteral("View web-page source as HTML ..."));
    EIB008 = commandButton("EIB008", int(skin::Glyph::System), QStringLiteral("View web-page text information ..."));
    // These two swap the glyph faces for lettered ones; they run after commandButton has fixed the
    // 26x26 size that letter reads.
    letter(EIB007, QStringLiteral("</>"));
    letter(EIB008, QStringLiteral("Aa"));
    row->addWidget(EIB001);
    row->addWidget(EIB002);
    row->addSpacing(12);
    for (BitmapButton *b : {EIB003, EIB004, EIB005, EIB006, RzBmpButton3})
        row->addWidget(b);
    row->addSpacing(12);
    row->addWidget(EIB007);
    row->addWidget(EIB008);
    row->addStretch(1);
    layout->addWidget(RzPanel19);
    layout->addWidget(InfoEdit, 1);

    connect(EIB001, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EB001Click);
    connect(EIB002, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EB002Click);
    connect(EIB003, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EditUndoCmdExecute);
    connect(EIB004, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EditCutCmdExecute);
    connect(EIB005, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EditCopyCmdExecute);
    connect(EIB006, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EditPasteCmdExecute);
    connect(RzBmpButton3, &QAbstractButton::clicked, m_editor, &LogEditorPanel::EditDeleteExecute);
    connect(EIB007, &QAbstractButton::clicked, this, &InformationPane::EIB007Click);
    connect(EIB008, &QAbstractButton::clicked, this, &InformationPane::EIB008Click);
}

InformationPane::~InformationPane() = default;

void InformationPane::setRipeServiceUrl(const std::string &url)
{
    // Replaces the lookup outright; the old one is destroyed and the next information command uses
    // the new address.
    m_ripe = std::make_unique<RipeLookup>(url);
}

BitmapButton *InformationPane::commandButton(const char *name, int glyph, const QString &hover)
{
    auto *b = new BitmapButton(RzPanel19);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(26, 26);
    b->setGlyph(static_cast<skin::Glyph>(glyph));
    // The filter is parented to the button, so it is deleted with it; hover is what the status
    // line shows on Enter.
    b->installEventFilter(new HoverText(m_host, hover, b));
    return b;
}

// The facts are gathered fresh on every run; an empty facts function, as a pane built with {} has,
// yields a default BrowserFacts. All sink writes fall between beginBatch and endBatch.
void InformationPane::CIB001Click()
{
    BusyCursor busy;
    const SystemHostInformation source(m_facts ? m_facts() : BrowserFacts{});
    m_sink->beginBatch();
    // The report starts in the pane's own text style.
    m_sink->setColor({0, 0, 0});
    m_sink->setBold(false);
    RunInformationCommand(HostEdit->text().toStdString(), *m_sink, source, *m_ripe);
    m_sink->endBatch();
}

void InformationPane::whenPageLoaded(std::function<void()> f)
{
    QWebEnginePage *page = m_host->page();
    if (!page)
        return;
    // Each call takes the next number, so the newest call holds the highest one. Example: two
    // clicks during one load get 1 and 2; at loadFinished the first handler sees 1 against 2 and
    // does nothing. With no page, the counter is untouched and f never runs.
    const int request = ++m_pageRequest;
    if (!page->isLoading()) {
        f();
        return;
    }
    // Shared so the handler holds its own connection and cuts it on the first loadFinished, making
    // it one-shot; with the pane as context, the connection also drops if the pane dies first.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(page, &QWebEnginePage::loadFinished, this, [this, request, f, connection](bool) {
        disconnect(*connection);
        // A later click supersedes this one.
        if (request == m_pageRequest)
            f();
    });
}

void InformationPane::showPageContent(const QString &text)
{
    // Plain text, so HTML source shows as markup rather than being rendered; the signal fires only
    // once the box holds the new text.
    m_sink->clear();
    InfoEdit->setPlainText(text);
    Q_EMIT pageContentShown();
}

void InformationPane::EIB007Click()
{
    m_editor->EditDeleteExecute();
    // QPointer turns null if the pane is destroyed while the load or toHtml's asynchronous
    // callback is pending, so both stages check it before use.
    QPointer<InformationPane> self(this);
    whenPageLoaded([self] {
        if (!self)
            return;
        self->m_host->page()->toHtml([self](const QString &html) {
            if (self)
                self->showPageContent(html);
        });
    });
}

void InformationPane::EIB008Click()
{
    // Clears the sink at once; the text arrives later through the same load wait and asynchronous
    // callback as the source, with QPointer checked at each stage.
    m_sink->clear();
    QPointer<InformationPane> self(this);
    whenPageLoaded([self] {
        if (!self)
            return;
        self->m_host->page()->toPlainText([self](const QString &text) {
            if (self)
                self->showPageContent(text);
        });
    });
}

} // namespace umb
