// The favorites strip, list and add-to-favorites dialog, driven as a user
// drives them, over a Favorites folder of the test.
#include "bitmapbutton.h"
#include "browserhost.h"
#include "favoritespane.h"
#include "internetshortcut.h"
#include "tfavoriteform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>

namespace umb {
namespace {

// Records every navigation and the last process text instead of driving a browser; page and
// profile are null.
class FakeHost : public BrowserHost {
public:
    void navigate(const QString &address) override { navigated << address; }
    QUrl currentUrl() const override { return url; }
    QString currentTitle() const override { return title; }
    void showProcessText(const QString &text) override { processText = text; }
    QWebEnginePage *page() const override { return nullptr; }
    QWebEngineProfile *profile() const override { return nullptr; }

    QUrl url;
    QString title;
    QStringList navigated;
    QString processText;
};

void writeShortcut(const QString &path, const std::string &url)
{
    // Writes a shortcut file directly, bypassing both the pane and the dialog.
    std::ofstream(path.toStdString(), std::ios::binary) << InternetShortcut{url, "/", "", 0, 7}.text();
}

QStringList captions(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QListWidgetItem *itemNamed(QListWidget *list, const QString &caption)
{
    // Exact match, so a caption is found only in full; null when absent.
    const auto found = list->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

void clickItem(QListWidget *list, QListWidgetItem *item)
{
    // Clicks the centre of the row, in the viewport coordinates that visualItemRect gives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

class FavoritesPaneTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_root;

    // Runs the dialog and presses one of its labels once it is up.
    static bool runDialog(TFavoriteForm *form, const std::function<void()> &whileOpen)
    {
        // Execute() blocks in the dialog's own event loop, so the actions are queued on a zero
        // timer and run once that loop is turning; the result is whatever Execute returns.
        QTimer::singleShot(0, form, whileOpen);
        return form->Execute();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Each test starts with a Favorites folder holding one empty sub-folder, News, inside the
        // temporary directory.
        m_root = m_dir.filePath(QStringLiteral("Favorites"));
        QDir().mkpath(m_root + QStringLiteral("/News"));
    }
    // Only the Favorites folder is removed; the temporary directory lives as long as the test
    // object, and the next init() reuses it.
    void cleanup() { QDir(m_root).removeRecursively(); }

    void addWritesTheBrowsersAddressUnderTheTypedTitle()
    {
        FakeHost host;
        host.url = QUrl(QStringLiteral("http://127.0.0.1:9/page?a=1"));
        host.title = QStringLiteral("Page: one/two?");
        // The pane builds its TFavoriteForm in its constructor, so the dialog can run without the
        // pane being shown.
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/opt/umbrane/bin"));

        // Cancel leaves the folder as it was.
        QVERIFY(!runDialog(pane.FavoriteForm, [&] {
            // The dialog opens filled with the browser's current title and address.
            QCOMPARE(pane.FavoriteForm->TitleEdit->text(), host.title);
            QCOMPARE(pane.FavoriteForm->AddressEdit->text(), host.url.toString());
            // AFL002 closes the dialog without adding, so Execute returns false and no file
            // appears.
            QTest::mouseClick(pane.FavoriteForm->AFL002, Qt::LeftButton);
        }));
        QCOMPARE(QDir(m_root).entryList(QDir::Files).size(), 0);

        // The address box is for reading: what is written is the browser's address.
        QVERIFY(runDialog(pane.FavoriteForm, [&] {
            // The typed address is ignored: the file gets the host's address, and the title's
            // colon, slash and question mark become underscores in the file name.
            pane.FavoriteForm->AddressEdit->setText(QStringLiteral("http://elsewhere.test/"));
            QTest::mouseClick(pane.FavoriteForm->AFL001, Qt::LeftButton);
        }));
        const QString file = m_root + QStringLiteral("/Page_ one_two_.url");
        QVERIFY(QFile::exists(file));
        QCOMPARE(QString::fromStdString(InternetShortcut::read(file.toStdString())->url), host.url.toString());
        // The list was refreshed through the form's added signal, so the new favorite shows
        // without a manual refresh.
        QVERIFY(captions(pane.FavoritesList).contains(QStringLiteral("Page_ one_two_")));
    }

    void enterInEitherBoxAddsAndEscCancels()
    {
        FakeHost host;
        host.url = QUrl(QStringLiteral("http://127.0.0.1:9/typed"));
        host.title = QStringLiteral("Typed");
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"));
        TFavoriteForm *form = pane.FavoriteForm;
        // Escape in the title box closes the dialog as cancelled.
        QVERIFY(!runDialog(form, [&] { QTest::keyClick(form->TitleEdit, Qt::Key_Escape); }));
        QCOMPARE(QDir(m_root).entryList(QDir::Files).size(), 0);
        QVERIFY(runDialog(form, [&] {
            form->TitleEdit->setText(QStringLiteral("By title"));
            QTest::keyClick(form->TitleEdit, Qt::Key_Return);
            if (form->isVisible())
                form->reject(); // Enter left it open: fail, not hang
        }));
        QVERIFY(runDialog(form, [&] {
            form->TitleEdit->setText(QStringLiteral("By address"));
            QTest::keyClick(form->AddressEdit, Qt::Key_Enter);
            if (form->isVisible())
                form->reject(); // Enter left it open: fail, not hang
        }));
        // Both files exist, so Enter added a favorite from either box; QDir::Name sorts them by
        // name.
        QCOMPARE(QDir(m_root).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("By address.url"), QStringLiteral("By title.url")}));
    }

    void aFailedWriteKeepsTheDialogOpen()
    {
        FakeHost host;
        host.url = QUrl(QStringLiteral("http://127.0.0.1:9/"));
        host.title = QStringLiteral("Blocked");
        QDir().mkpath(m_root + QStringLiteral("/Blocked.url")); // a folder where the file would go
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"));
        QStringList errors;
        // Errors are collected instead of shown, so the test never waits on a message box.
        pane.FavoriteForm->showError = [&](const QString &text) { errors << text; };
        QVERIFY(!runDialog(pane.FavoriteForm, [&] {
            QTest::mouseClick(pane.FavoriteForm->AFB001, Qt::LeftButton);
            // After the failed write the dialog stays open, so AFB002 can still cancel it and
            // Execute returns false.
            QVERIFY(pane.FavoriteForm->isVisible());
            QTest::mouseClick(pane.FavoriteForm->AFB002, Qt::LeftButton);
        }));
        QCOMPARE(errors.size(), 1);
        // The one message includes the system's reason for the failed write.
        QVERIFY2(errors.front().contains(QStringLiteral("Is a directory")), qPrintable(errors.front()));
    }

    void theDialogIsWhiteWhereverItIsNotAControl()
    {
        FakeHost host;
        QWidget dark; // the organizer's dark style reaches the dialog through its parent
        dark.setStyleSheet(QStringLiteral("QWidget { background: #000000; } QLineEdit { background: #0a0a05; }"));
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"), &dark);
        TFavoriteForm *form = pane.FavoriteForm;
        // The dialog's size is fixed at 257 by 129, so the pixel checks below land on known
        // places.
        QCOMPARE(form->size(), QSize(257, 129));
        const QImage image = form->grab().toImage();
        // The bottom right corner and the inside of the address box stay white despite the
        // parent's black style sheet.
        QCOMPARE(QColor(image.pixel(250, 125)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(60, 80)), QColor(Qt::white)); // inside the address box
        // An edge of its own: no window manager frames it over a white page.
        QCOMPARE(QColor(image.pixel(0, 64)), QColor(98, 98, 49));
        // The left side and the bottom row share the same border colour.
        QCOMPARE(QColor(image.pixel(128, 128)), QColor(98, 98, 49));
    }

    void choosingOpensFoldersAndFavoritesAndUpStopsAtTheTop()
    {
        writeShortcut(m_root + QStringLiteral("/Top.url"), "http://top.test/");
        writeShortcut(m_root + QStringLiteral("/News/Daily.url"), "http://daily.test/");
        FakeHost host;
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"));
        // The pane is sized and shown so that its rows have geometry for the clicks.
        pane.resize(398, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(captions(pane.FavoritesList), (QStringList{QStringLiteral("News"), QStringLiteral("Top")}));

        clickItem(pane.FavoritesList, itemNamed(pane.FavoritesList, QStringLiteral("Top")));
        QCOMPARE(host.navigated, QStringList{QStringLiteral("http://top.test/")});
        // Waiting past the double-click interval keeps the guard from swallowing the next click as
        // the second half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);

        // A double click on a folder opens the folder, not also what then
        // lies under the mouse.
        const QPoint news = pane.FavoritesList->visualItemRect(itemNamed(pane.FavoritesList, QStringLiteral("News"))).center();
        QTest::mouseClick(pane.FavoritesList->viewport(), Qt::LeftButton, {}, news);
        // The first click opened News and replaced the rows; this second click falls inside the
        // interval and is dropped, so Daily under the mouse is not opened.
        QTest::mouseClick(pane.FavoritesList->viewport(), Qt::LeftButton, {}, news);
        QCOMPARE(captions(pane.FavoritesList), QStringList{QStringLiteral("Daily")});
        QCOMPARE(host.navigated.size(), 1);
        // Up from News returns to the root; a second Up at the root stays there.
        QTest::mouseClick(pane.FB004, Qt::LeftButton);
        QCOMPARE(captions(pane.FavoritesList), (QStringList{QStringLiteral("News"), QStringLiteral("Top")}));
        QTest::mouseClick(pane.FB004, Qt::LeftButton);
        QCOMPARE(pane.currentFolder(), m_root);
    }

    void deleteRemovesTheSelectedItemsOwnFile()
    {
        // The same name at the top and inside a sub-folder.
        writeShortcut(m_root + QStringLiteral("/Daily.url"), "http://top.test/");
        writeShortcut(m_root + QStringLiteral("/News/Daily.url"), "http://sub.test/");
        FakeHost host;
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"));

        QTest::mouseClick(pane.FB002, Qt::LeftButton); // nothing selected: nothing deleted
        QVERIFY(QFile::exists(m_root + QStringLiteral("/Daily.url")));

        // openFolder shows News directly, so the Daily selected next is the sub-folder's.
        pane.openFolder(m_root + QStringLiteral("/News"));
        pane.FavoritesList->setCurrentItem(itemNamed(pane.FavoritesList, QStringLiteral("Daily")));
        QTest::mouseClick(pane.FB002, Qt::LeftButton);
        // The process line names the full path of the file being deleted.
        QCOMPARE(host.processText, QStringLiteral("Delete ") + m_root + QStringLiteral("/News/Daily.url from favorite list ..."));
        QVERIFY(!QFile::exists(m_root + QStringLiteral("/News/Daily.url")));
        QVERIFY(QFile::exists(m_root + QStringLiteral("/Daily.url")));
        QVERIFY(captions(pane.FavoritesList).isEmpty());
    }

    void exportWritesTheFileShowsItAndOpensItInTheBrowser()
    {
        writeShortcut(m_root + QStringLiteral("/A & B.url"), "http://ab.test/");
        FakeHost host;
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"));
        const QString target = m_dir.filePath(QStringLiteral("Documents/UMBRANE"));
        // The export goes into the temporary directory; the other settings keep the values the
        // pane gave them.
        pane.exportSettings.targetFolder = target.toStdString();
        QStringList messages, folders;
        pane.showMessage = [&](const QString &text) { messages << text; };
        pane.showFolder = [&](const QString &folder) { folders << folder; };

        QTest::mouseClick(pane.FB003, Qt::LeftButton);
        const QString file = target + QStringLiteral("/MyFavorites.htm");
        // A successful export still reports through showMessage, naming MyFavorites.htm in the
        // target folder.
        QCOMPARE(messages, QStringList{QStringLiteral("Your favorites have been successfully exported to ") + file});
        QCOMPARE(folders, QStringList{target});
        QCOMPARE(host.navigated, QStringList{QUrl::fromLocalFile(file).toString()});

        // A refused export shows its message and opens nothing.
        pane.exportSettings.targetFile = "favorites.txt";
        QTest::mouseClick(pane.FB003, Qt::LeftButton);
        QCOMPARE(messages.size(), 2);
        // The .txt target is refused; its message is shown, and the browser is not sent anywhere.
        QVERIFY(messages.back().startsWith(QStringLiteral("The target file name extension is invalid.")));
        QCOMPARE(host.navigated.size(), 1);
    }

    void hoverTextsGoToTheStatusLine()
    {
        FakeHost host;
        FavoritesPane pane(host, FavoritesFolder(m_root.toStdString()), QStringLiteral("/p"));
        const std::pair<BitmapButton *, const char *> rows[] = {{pane.FB001, FavoritesPane::AddHover},
                                                                 {pane.FB002, FavoritesPane::DeleteHover},
                                                                 {pane.FB003, FavoritesPane::ExportHover},
                                                                 {pane.FB004, FavoritesPane::UpHover}};
        for (const auto &[button, text] : rows) {
            // The signals are emitted directly instead of moving the mouse; each entered sets the
            // button's text and each left clears it.
            emit button->entered();
            QCOMPARE(host.processText, QString::fromLatin1(text));
            emit button->left();
            QCOMPARE(host.processText, QString());
        }
    }
};

} // namespace umb

int main(int argc, char **argv)
{
    // Widgets need a QApplication before the test object creates any.
    QApplication app(argc, argv);
    umb::FavoritesPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "favoritespane_test.moc"
