/*
 * Builds the home page row and wires it. The plus button or its label copies the window's address
 * into the box, and Enter takes the box's text; either way the address is checked, passed to the
 * setHomePage callback, and the box's text is loaded. The start button only loads the box's text.
 * Hovering the three clickable controls shows hints in the host's process text.
 */
#include "homepagerow.h"

#include "bitmapbutton.h"
#include "browserhost.h"
#include "checkurl.h"
#include "presslabel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QWebEnginePage>

#include <algorithm>

namespace umb {

HomePageRow::HomePageRow(BrowserHost *host, std::function<void(const QString &, bool)> setHomePage, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_setHomePage(std::move(setHomePage))
{
    setObjectName(QStringLiteral("HomePagePanel"));
    setFixedHeight(24);
    // Default hooks: CheckURL on the address as a std::string, and the host's current URL as the
    // address text.
    checkUrl = [](const QString &address) { return CheckURL(address.toStdString()); };
    addressText = [host] { return host->currentUrl().toString(); };

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    SML003 = new PressLabel("SML003", QStringLiteral("Be home page"), this);
    // At least 78 pixels wide, or the caption's width plus 8 when that is more.
    SML003->setFixedWidth(std::max(78, SML003->sizeHint().width() + 8));
    SML003->setTransparent(true);
    SMB003 = new BitmapButton(this);
    SMB003->setObjectName(QStringLiteral("SMB003"));
    SMB003->setFixedSize(18, 18);
    SMB003->setGlyph(skin::Glyph::Plus);
    HPE001 = new QLineEdit(QString::fromLatin1(DefaultHomePage), this);
    HPE001->setObjectName(QStringLiteral("HPE001"));
    HPE001->setFrame(false);
    SPB001 = new BitmapButton(this);
    SPB001->setObjectName(QStringLiteral("SPB001"));
    SPB001->setFixedSize(18, 18);
    SPB001->setGlyph(skin::Glyph::Start);
    row->addWidget(SML003);
    row->addWidget(SMB003);
    row->addWidget(HPE001, 1);
    row->addWidget(SPB001);

    connect(SMB003, &QAbstractButton::clicked, this, &HomePageRow::SMB003Click);
    connect(SML003, &PressLabel::clicked, this, &HomePageRow::SMB003Click);
    connect(HPE001, &QLineEdit::returnPressed, this, &HomePageRow::HPE001Enter);
    connect(SPB001, &QAbstractButton::clicked, this, &HomePageRow::SPB001Click);
    for (QWidget *w : {static_cast<QWidget *>(SML003), static_cast<QWidget *>(SMB003), static_cast<QWidget *>(SPB001)})
        w->installEventFilter(this);
}

bool HomePageRow::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::Enter;
    const bool leave = event->type() == QEvent::Leave;
    // Entering the plus button also raises the label, but only leaving the label makes it
    // transparent again.
    if (enter && (watched == SMB003 || watched == SML003)) {
        SML003->setTransparent(false);
        m_host->showProcessText(QStringLiteral("Be home page ..."));
    } else if (leave && watched == SML003) {
        SML003->setTransparent(true);
        m_host->showProcessText(QString());
    } else if (leave && (watched == SMB003 || watched == SPB001)) {
        m_host->showProcessText(QString());
    } else if (enter && watched == SPB001) {
        m_host->showProcessText(QStringLiteral("Go to my home page ..."));
    }
    return QWidget::eventFilter(watched, event);
}

void HomePageRow::go(const QString &address)
{
    // Goes without stopping a load under way, as the browser's own
    // navigation call does.
    if (QWebEnginePage *page = m_host->page())
        page->load(QUrl::fromUserInput(address));
}

void HomePageRow::makeHomePage(const QString &address)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A missing check counts as not accepted. The callback still runs either way, with accepted
    // telling whether the check passed.
    const bool accepted = checkUrl && checkUrl(address);
    if (m_setHomePage)
        m_setHomePage(address, accepted);
    // Loads the box's trimmed text; after SMB003Click this is the address just copied in.
    go(HPE001->text().trimmed());
    QApplication::restoreOverrideCursor();
}

void HomePageRow::SMB003Click()
{
    // Without an addressText hook, the box is emptied and an empty address is made the home page.
    HPE001->setText(addressText ? addressText() : QString());
    makeHomePage(HPE001->text());
}

void HomePageRow::HPE001Enter()
{
    makeHomePage(HPE001->text());
}

void HomePageRow::SPB001Click()
{
    // The wait cursor covers only the load call; it is restored as soon as load returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    go(HPE001->text());
    QApplication::restoreOverrideCursor();
}

} // namespace umb
