/*
 * Builds a frameless, fixed-size dialog that shows the browser host's current title and address,
 * and writes a favorite through the FavoritesFolder when the user confirms. The constructor lays
 * out a white panel with silver captions, two edits, two command labels and two bitmap buttons. It
 * then installs the dialog as event filter on the panel, the picture and the labels. Execute fills
 * the edits from the host, centres the dialog and runs it modally; AFL001Click adds and accepts,
 * and AFL002Click rejects. The filter turns hovering and releasing on the command labels into
 * highlight and commands, and presses and moves elsewhere into a drag, which the mouse handlers
 * track through m_dragging and m_dragOffset.
 */
#include "tfavoriteform.h"

#include "bitmapbutton.h"
#include "browserhost.h"
#include "dialogstyle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace umb {

namespace {

// Background of the captions; the two command labels show it only while the pointer is over them.
const QColor kSilver{192, 192, 192};

// Places a label at a fixed rectangle with silver window colour and black text; when transparent,
// the silver sits in the palette but is not painted until autoFillBackground is switched on, which
// the event filter does on hover.
QLabel *silverLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place, bool transparent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, kSilver);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setAutoFillBackground(!transparent);
    return l;
}

// Narrows the face until every caption fits its place (the places were
// measured for a font that is narrower than the ones Linux may substitute);
// labels that stand together keep one size.
void fitText(std::initializer_list<QLabel *> labels)
{
    // The starting face is the first label's, so the list must hold at least one label.
    QFont font = (*labels.begin())->font();
    const auto fits = [&font](const QLabel *l) {
        // A caption fits when its width in the trial face is at most the label's width minus a
        // 4-pixel margin.
        return QFontMetrics(font).horizontalAdvance(l->text()) <= l->width() - 4;
    };
    // Steps down by half a point while any caption overflows, never going below 6: from 8 pt it
    // tries 7.5, 7, 6.5 and 6, then stops even if a caption still overflows.
    while (font.pointSizeF() > 6 && !std::all_of(labels.begin(), labels.end(), fits))
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // Every label gets the final face, so a short caption shrinks along with the longest one.
    for (QLabel *l : labels)
        l->setFont(font);
}

// A star over a page: the favorite being added.
QPixmap favoritePicture(QSize size)
{
    // The drawing uses fixed coordinates laid out for the 43 by 45 size the constructor asks for;
    // other sizes would crop or leave white space.
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(98, 98, 49), 1.5));
    p.setBrush(QColor(244, 244, 244));
    p.drawRect(QRectF(6, 4, 26, 34));
    p.setBrush(QColor(128, 128, 64));
    QPolygonF star;
    const QPointF c(30, 30);
    // Ten points alternate between outer radius 12 (even i) and inner radius 5 (odd i), 36 degrees
    // apart, starting straight up; centred at (30,30), the star overlaps the page's lower right
    // corner.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 5.0 : 12.0;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(star);
    return pm;
}

} // namespace

// Frameless, so there is no title bar to drag by; the event filter and the mouse handlers move the
// dialog instead.
TFavoriteForm::TFavoriteForm(BrowserHost &host, FavoritesFolder folder, QString programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_host(host)
    , m_folder(std::move(folder))
    , m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("FavoriteForm"));
    setFixedSize(257, 129);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Default error presenter, a styled critical message box; it can be replaced from outside.
    // After it returns, AFL001Click returns without accepting, so the dialog stays open.
    showError = [this](const QString &text) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Pagewarden"), text, QMessageBox::Ok, this);
        skin::styleDialog(&box);
        box.exec();
    };

    // The panel covers the whole fixed client area, so every child is placed in its coordinates
    // and it receives the mouse events over empty space.
    RzPanel19 = new QWidget(this);
    RzPanel19->setObjectName(QStringLiteral("RzPanel19"));
    RzPanel19->setGeometry(0, 0, 257, 129);
    RzPanel19->setAutoFillBackground(true);
    QPalette pal = RzPanel19->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    RzPanel19->setPalette(pal);
    // The organizer window's style sheet (dark edits) reaches this dialog as
    // its child: the white dialog says what it wants itself.
    // A one-pixel olive edge: without a window manager's frame the white
    // dialog would melt into a white page behind it.
    setStyleSheet(QStringLiteral("QWidget#RzPanel19 { background: #ffffff; border: 1px solid #626231; }"
                                 "QLineEdit { background: #ffffff; color: #000000; border: 1px solid #a0a0a0;"
                                 " selection-background-color: #808040; selection-color: #ffffff; }"));
    // Lets the style sheet's background and border rule for the panel be painted on this plain
    // QWidget.
    RzPanel19->setAttribute(Qt::WA_StyledBackground);

    Image1 = new QLabel(RzPanel19);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 43, 45);
    Image1->setPixmap(favoritePicture({43, 45}));

    RzLabel5 = silverLabel(RzPanel19, QStringLiteral("RzLabel5"), QStringLiteral("Add selected web-page as a favorite"),
                           {55, 16, 194, 21}, false);
    RzLabel5->setAlignment(Qt::AlignCenter);
    RzLabel2 = silverLabel(RzPanel19, QStringLiteral("RzLabel2"), QStringLiteral("Title:"), {7, 46, 47, 17}, false);
    RzLabel3 = silverLabel(RzPanel19, QStringLiteral("RzLabel3"), QStringLiteral("Address:"), {7, 73, 47, 17}, false);
    // The banner is fitted alone so that its length does not shrink the two side captions, which
    // are fitted together.
    fitText({RzLabel5});
    fitText({RzLabel2, RzLabel3});

    // Its text, as the user leaves it, becomes the favorite's name; the address box below is only
    // filled for reading.
    TitleEdit = new QLineEdit(RzPanel19);
    TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
    TitleEdit->setGeometry(56, 43, 193, 21);
    AddressEdit = new QLineEdit(RzPanel19);
    AddressEdit->setObjectName(QStringLiteral("AddressEdit"));
    AddressEdit->setGeometry(56, 70, 193, 21);
    // Enter in either box adds, as "Add to list" does; Esc cancels.
    connect(TitleEdit, &QLineEdit::returnPressed, this, &TFavoriteForm::AFL001Click);
    connect(AddressEdit, &QLineEdit::returnPressed, this, &TFavoriteForm::AFL001Click);

    // Command labels start transparent, so the silver appears only on hover; their clicks arrive
    // through the release case of eventFilter, not through a signal.
    AFL001 = silverLabel(RzPanel19, QStringLiteral("AFL001"), QStringLiteral("Add to list"), {57, 99, 64, 18}, true);
    AFL001->setAlignment(Qt::AlignCenter);
    AFL002 = silverLabel(RzPanel19, QStringLiteral("AFL002"), QStringLiteral("Cancel"), {158, 99, 64, 18}, true);
    AFL002->setAlignment(Qt::AlignCenter);
    // The plus button runs the same add as the "Add to list" label and Enter in the edits.
    AFB001 = new BitmapButton(RzPanel19);
    AFB001->setObjectName(QStringLiteral("AFB001"));
    AFB001->setGeometry(121, 95, 26, 26);
    AFB001->setGlyph(skin::Glyph::Plus);
    AFB002 = new BitmapButton(RzPanel19);
    AFB002->setObjectName(QStringLiteral("AFB002"));
    AFB002->setGeometry(223, 95, 26, 26);
    AFB002->setGlyph(skin::Glyph::Close);
    // Only the two command labels show the pointing hand; the other filtered widgets are drag
    // handles.
    for (QWidget *w : {static_cast<QWidget *>(AFL001), static_cast<QWidget *>(AFL002)})
        w->setCursor(Qt::PointingHandCursor);
    connect(AFB001, &QAbstractButton::clicked, this, &TFavoriteForm::AFL001Click);
    connect(AFB002, &QAbstractButton::clicked, this, &TFavoriteForm::AFL002Click);

    // The labels take clicks and hovering; the panel and labels drag the dialog.
    for (QWidget *w : {RzPanel19, static_cast<QWidget *>(Image1), static_cast<QWidget *>(RzLabel5),
                       static_cast<QWidget *>(RzLabel2), static_cast<QWidget *>(RzLabel3),
                       static_cast<QWidget *>(AFL001), static_cast<QWidget *>(AFL002)})
        w->installEventFilter(this);
}

// The edits are refilled from the host on every call, so the dialog can be shown again for another
// page.
bool TFavoriteForm::Execute()
{
    QApplication::restoreOverrideCursor();
    AddressEdit->setText(m_host.currentUrl().toString());
    TitleEdit->setText(m_host.currentTitle());
    // Centres on the primary screen's full geometry: on 1920x1080 the centre (960,540) minus the
    // dialog's rect centre (128,64) puts its corner at (832,476); with no screen the position is
    // left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Focus and full selection let typing replace the proposed title at once.
    TitleEdit->setFocus();
    TitleEdit->selectAll();
    // Over the organizer even where no window manager stacks dialogs.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
    // Only a successful add calls accept, so true means a shortcut was written.
    return exec() == QDialog::Accepted;
}

// Reached from the plus button, a release on the "Add to list" label and Enter in either edit.
void TFavoriteForm::AFL001Click()
{
    // The browser's address is written, not the text of the address box,
    // which is there to be read.
    const QUrl url = m_host.currentUrl();
    // With no URL there is nothing to write; the error is shown and the dialog stays open for
    // Cancel.
    if (url.isEmpty()) {
        showError(QStringLiteral("There is no page to add: the browser shows none."));
        return;
    }
    std::string error;
    // The title goes as typed, possibly empty, and the URL in its fully percent-encoded form; an
    // empty result means the add failed and error holds the message.
    const auto path = m_folder.add(TitleEdit->text().toStdString(), url.toString(QUrl::FullyEncoded).toStdString(),
                                   m_programFolder.toStdString(), &error);
    if (!path) {
        showError(QString::fromStdString(error));
        return;
    }
    // Emitted before accept, while exec is still running, with the path add returned.
    emit added(QString::fromStdString(*path));
    accept();
}

void TFavoriteForm::AFL002Click()
{
    reject();
}

// Every branch that uses label runs only for the two command labels, which are QLabels, so the
// cast cannot be null there.
bool TFavoriteForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    const bool command = watched == AFL001 || watched == AFL002;
    switch (event->type()) {
    // Hovering a command label paints its silver background; leaving makes it transparent again.
    case QEvent::Enter:
        if (command)
            label->setAutoFillBackground(true);
        break;
    case QEvent::Leave:
        if (command)
            label->setAutoFillBackground(false);
        break;
    // Presses and moves on the panel, picture and captions are rebuilt in the dialog's coordinates
    // from the global position and fed to the drag handlers, then consumed so the child never
    // handles them.
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (!command) {
            auto *me = static_cast<QMouseEvent *>(event);
            QMouseEvent mapped(me->type(), mapFromGlobal(me->globalPosition()), me->globalPosition(), me->button(),
                               me->buttons(), me->modifiers());
            event->type() == QEvent::MouseButtonPress ? mousePressEvent(&mapped) : mouseMoveEvent(&mapped);
            return true;
        }
        break;
    // Commands fire on release, not on press; since a press on a command label starts no drag, it
    // cannot move the dialog.
    case QEvent::MouseButtonRelease:
        if (watched == AFL001) {
            AFL001Click();
            return true;
        }
        if (watched == AFL002) {
            AFL002Click();
            return true;
        }
        // The event goes through unmapped because mouseReleaseEvent does not read the position.
        mouseReleaseEvent(static_cast<QMouseEvent *>(event));
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Only the left button starts a drag; the offset is pointer minus frame corner, e.g. pointer
// (900,500) and corner (832,476) give (68,24), kept while the mouse moves.
void TFavoriteForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    // Pushed here and popped in mouseReleaseEvent, one push for each drag.
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
}

void TFavoriteForm::mouseMoveEvent(QMouseEvent *event)
{
    // Keeps the grabbed point under the pointer: pointer (950,520) minus offset (68,24) moves the
    // corner to (882,496).
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void TFavoriteForm::mouseReleaseEvent(QMouseEvent *)
{
    // Pops only when a drag started, so a release with no left press does not pop a cursor this
    // dialog never pushed.
    if (m_dragging) {
        m_dragging = false;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace umb
