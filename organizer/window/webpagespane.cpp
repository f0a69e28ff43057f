/*
 * Builds the "Web Pages" tab: a favorites pane whose button strip gets two lamp switches, with a
 * home page row inserted below that strip. The switches don't keep their own state; syncSwitches
 * reads it back from the window after a click, on each show of the pane, and on each show or hide
 * of the window's link button panel, which the event filter watches. The home page row sets the
 * window's HomePage, stores an address that passes CheckURL in the browser registry, and loads it
 * in the window's web view.
 */
#include "webpagespane.h"

#include "bitmapbutton.h"
#include "browserglyphs.h"
#include "checkurl.h"
#include "favoritespane.h"
#include "gradientpanel.h"
#include "lampswitch.h"
#include "skinpalette.h"
#include "tpagewarden.h"
#include "webview.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

namespace umb {

namespace {

// The caption's silver shows while it is "not transparent".
void setLit(QLabel *label, bool lit)
{
    // The "lit" property feeds the stylesheet selector set in buildHomePageRow; changing a
    // property alone doesn't restyle, so unpolish then polish makes the style read it again.
    label->setProperty("lit", lit);
    label->style()->unpolish(label);
    label->style()->polish(label);
}

LampSwitch *stripSwitch(QWidget *parent, const QString &caption, const char *panel, const char *label, int y)
{
    // Every switch starts off; syncSwitches gives it the window's real state later.
    auto *s = new LampSwitch(caption, false, parent);
    s->setNames(QLatin1String(panel), QLatin1String(label), QLatin1String(panel) + QStringLiteral("Lamp"));
    // Placed by fixed geometry in the favorites strip, not by a layout: x 174 and width 150 for
    // both, and y stacks them (3 and 22, so 18 px rows with a 1 px gap).
    s->setGeometry(174, y, 150, 18);
    return s;
}

} // namespace

WebPagesPane::WebPagesPane(TPagewarden &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("WebPagesPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Favorites = new FavoritesPane(window, FavoritesFolder(FavoritesFolder::defaultRoot()),
                                  QCoreApplication::applicationDirPath(), this);
    column->addWidget(Favorites);

    SMB001 = stripSwitch(Favorites->FavoritePanel, QStringLiteral("Speed buttons"), "SMB001", "SML001", 3);
    SML001 = SMB001->label();
    // The click handlers set the lamp themselves, from the window's state or the switch's own.
    SMB001->setAutoToggle(false);
    connect(SMB001, &LampSwitch::clicked, this, &WebPagesPane::SMB001Click);
    SMB002 = stripSwitch(Favorites->FavoritePanel, QStringLiteral("Last visited page"), "SMB002", "SML002", 22);
    SML002 = SMB002->label();
    SMB002->setAutoToggle(false);
    connect(SMB002, &LampSwitch::clicked, this, &WebPagesPane::SMB002Click);

    buildHomePageRow();
    // The row goes under the button strip, above the favorites themselves.
    Favorites->insertBelowStrip(HomePagePanel);

    // The link button panel is also switched from the web mail caption.
    if (m_window.SpeedBtnPanel)
        m_window.SpeedBtnPanel->installEventFilter(this);
    // The window restores its panels and opens its start page after the
    // tabs are built.
    QTimer::singleShot(0, this, &WebPagesPane::syncSwitches);
}

void WebPagesPane::buildHomePageRow()
{
    auto *rowPanel = new GradientPanel(this);
    // The same colour at both ends gives a flat background.
    rowPanel->setColors(QColor(244, 244, 244), QColor(244, 244, 244));
    HomePagePanel = rowPanel;
    HomePagePanel->setObjectName(QStringLiteral("HomePagePanel"));
    HomePagePanel->setFixedHeight(24);
    // The selectors match the caption by object name, and the lit rule keys on the property that
    // setLit sets.
    HomePagePanel->setStyleSheet(QStringLiteral("QLabel#SML003 { color: #000000; background: transparent; }"
                                                "QLabel#SML003[lit=\"true\"] { background: #c0c0c0; }"));
    auto *row = new QHBoxLayout(HomePagePanel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);

    SML003 = new QLabel(QStringLiteral("Be home page"), HomePagePanel);
    SML003->setObjectName(QStringLiteral("SML003"));
    // Wide enough for the caption plus 8 px of padding, and never under 78 px.
    SML003->setFixedWidth(std::max(78, SML003->fontMetrics().horizontalAdvance(SML003->text()) + 8));
    SML003->setAlignment(Qt::AlignCenter);
    SML003->setCursor(Qt::PointingHandCursor);
    // The filter gives the caption its hover lighting and makes a click on it act like SMB003.
    SML003->installEventFilter(this);
    row->addWidget(SML003);

    SMB003 = new BitmapButton(HomePagePanel);
    SMB003->setObjectName(QStringLiteral("SMB003"));
    SMB003->setFixedSize(18, 18);
    SMB003->setGlyph(skin::Glyph::Page);
    SMB003->setCursor(Qt::PointingHandCursor);
    connect(SMB003, &QAbstractButton::clicked, this, &WebPagesPane::SMB003Click);
    // Entering the button lights the caption, but leaving it only clears the status text; the
    // caption goes dark on the label's own Leave.
    connect(SMB003, &BitmapButton::entered, this, [this] {
        setLit(SML003, true);
        m_window.showProcessText(QStringLiteral("Be home page ..."));
    });
    connect(SMB003, &BitmapButton::left, this, [this] { m_window.showProcessText(QString()); });
    row->addWidget(SMB003);

    HPE001 = new QLineEdit(QString::fromLatin1(DefaultHomePage), HomePagePanel);
    HPE001->setObjectName(QStringLiteral("HPE001"));
    HPE001->setFrame(false);
    connect(HPE001, &QLineEdit::returnPressed, this, &WebPagesPane::HPE001Enter);
    // Stretch factor 1 lets the box take the row's spare width.
    row->addWidget(HPE001, 1);

    SPB001 = new BitmapButton(HomePagePanel);
    SPB001->setObjectName(QStringLiteral("SPB001"));
    SPB001->setFixedSize(18, 18);
    // Up, hot and down faces of the same glyph at the button's size.
    SPB001->setPictures(browserFace(BrowserGlyph::Go, {18, 18}, skin::ButtonState::Up),
                        browserFace(BrowserGlyph::Go, {18, 18}, skin::ButtonState::Hot),
                        browserFace(BrowserGlyph::Go, {18, 18}, skin::ButtonState::Down));
    SPB001->setCursor(Qt::PointingHandCursor);
    connect(SPB001, &QAbstractButton::clicked, this, &WebPagesPane::SPB001Click);
    connect(SPB001, &BitmapButton::entered, this, [this] { m_window.showProcessText(QStringLiteral("Go to my home page ...")); });
    connect(SPB001, &BitmapButton::left, this, [this] { m_window.showProcessText(QString()); });
    row->addWidget(SPB001);
}

void WebPagesPane::syncSwitches()
{
    // Nothing acts on these switches' toggled(): it only redraws their captions.
    if (m_window.SpeedBtnPanel)
        SMB001->setOn(!m_window.SpeedBtnPanel->isHidden());
    // Unlike SMB001, this needs no window panel; it reads the flag that SMB002Click writes.
    SMB002->setOn(m_window.StartPageSwitchOn);
}

void WebPagesPane::SMB001Click()
{
    // Whatever the window did to the panel, reading it back keeps the lamp in line with it.
    m_window.SL002Click();
    syncSwitches();
}

void WebPagesPane::SMB002Click()
{
    // The switch's own state, not the settings value, decides: the switch
    // shows whether the last visited page was opened.
    const bool on = !SMB002->isOn();
    // Both flags get the same value, so a later syncSwitches shows this choice again.
    m_window.LastVisited = on;
    m_window.StartPageSwitchOn = on;
    SMB002->setOn(on);
}

void WebPagesPane::makeHomePage()
{
    // HomePage takes the raw text, while the registry only gets text that CheckURL accepts.
    m_window.HomePage = HPE001->text();
    if (CheckURL(m_window.HomePage.toStdString()))
        m_window.browserRegistry().setHomePage(m_window.HomePage.toStdString());
    // Straight to the page, without stopping a load under way.
    m_window.WB->setUrl(QUrl::fromUserInput(HPE001->text().trimmed()));
}

void WebPagesPane::SMB003Click()
{
    // Each override is paired with a restore, as the cursor overrides stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The address in the window's URL box, the page being viewed, becomes the home page.
    HPE001->setText(m_window.URLEdit->currentText());
    makeHomePage();
    QApplication::restoreOverrideCursor();
}

void WebPagesPane::HPE001Enter()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    makeHomePage();
    QApplication::restoreOverrideCursor();
}

void WebPagesPane::SPB001Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Loads the box's text untrimmed and stores nothing.
    m_window.WB->setUrl(QUrl::fromUserInput(HPE001->text()));
    QApplication::restoreOverrideCursor();
}

bool WebPagesPane::eventFilter(QObject *watched, QEvent *event)
{
    // Both the plain and the ToParent events are caught, so the panel is tracked whether it is
    // hidden on its own or with its window.
    if (watched == m_window.SpeedBtnPanel && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                              event->type() == QEvent::HideToParent ||
                                              event->type() == QEvent::ShowToParent)) {
        // Deferred so the panel's state is read after the event has been handled.
        QTimer::singleShot(0, this, &WebPagesPane::syncSwitches);
    } else if (watched == SML003) {
        switch (event->type()) {
        case QEvent::Enter:
            setLit(SML003, true);
            m_window.showProcessText(QStringLiteral("Be home page ..."));
            break;
        case QEvent::Leave:
            setLit(SML003, false);
            m_window.showProcessText(QString());
            break;
        case QEvent::MouseButtonRelease:
            SMB003Click();
            // Returning true consumes the release so the label does nothing more with it.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WebPagesPane::showEvent(QShowEvent *event)
{
    // The lamps follow any change made while the tab was hidden.
    QWidget::showEvent(event);
    syncSwitches();
}

} // namespace umb
