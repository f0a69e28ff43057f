/*
 * Runs the same steps into a TextEditSink and a StyledDocument and requires the same block and
 * paragraph texts. Further tests check char formats, undo, batching, scrolling, the blanking of
 * three characters, and a deleted edit. Each test builds its own QTextEdit; the ones that check
 * scrolling show it so that it has a real viewport.
 */
#include "texteditsink.h"

#include "styleddocument.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Each step: 'P' appendPiece, 'L' addLine, 'C' clear, then the text.
void run(umb::StyledTextSink &sink, const QStringList &steps)
{
    for (const QString &step : steps) {
        // The first character picks the action and the rest is the text. A step starting with any
        // other letter does nothing.
        const std::string text = step.mid(1).toStdString();
        switch (step.at(0).toLatin1()) {
        case 'P':
            sink.appendPiece(text);
            break;
        case 'L':
            sink.addLine(text);
            break;
        case 'C':
            sink.clear();
            break;
        }
    }
}

QStringList blocks(const QTextDocument *doc)
{
    QStringList out;
    // Each block becomes one entry, including an empty last block left by a final line break.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

QStringList paragraphs(const umb::StyledDocument &doc)
{
    QStringList out;
    for (const umb::Paragraph &p : doc.paragraphs())
        out << QString::fromStdString(p.text());
    return out;
}

} // namespace

class TextEditSinkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameLinesAsTheDocument_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("hop line in pieces")
            << QStringList{"P   1: ", "P\t    12 ms", "P\t    *     ", "P\t ... \trouter; IP: 10.0.0.1\r\n"};
        QTest::newRow("header pieces") << QStringList{"PResolving address: \t\thost\r\nIP-address: \t\t1.2.3.4\r\n",
                                                      "P\r\n", "P\r\nEnd trace.\r\n"};
        QTest::newRow("lines") << QStringList{"LTITLE", "LLabel:\t\tvalue", "L\r\nSECTION", "Lafter\r\n", "Llast"};
        // An addLine after a piece that did not end its line, then a piece after that line.
        QTest::newRow("line after open piece") << QStringList{"Popen", "Lnext", "Pmore"};
        QTest::newRow("bare newlines") << QStringList{"Pa\nb\n", "L\n"};
        QTest::newRow("empty pieces") << QStringList{"P", "L", "P"};
        QTest::newRow("clear then write") << QStringList{"Pold\r\nlines", "C", "Pnew"};
        // ✓ is a three-byte character led by 0xE2, so the slow path scans it and must leave it
        // unchanged.
        QTest::newRow("unicode") << QStringList{"Lüber straße ✓"};
        QTest::newRow("lone carriage returns") << QStringList{"Pa\rb\n\rc", "L\r", "Pd\r\n"};
    }
    void sameLinesAsTheDocument()
    {
        QFETCH(QStringList, steps);
        QTextEdit edit;
        umb::TextEditSink sink(&edit);
        umb::StyledDocument doc;
        run(sink, steps);
        run(doc, steps);
        // The document model is the reference: the sink passes when its blocks match the
        // paragraphs text for text.
        QCOMPARE(blocks(edit.document()), paragraphs(doc));
    }

    void stylesApplyToWhatFollows()
    {
        QTextEdit edit;
        umb::TextEditSink sink(&edit);
        sink.setColor({64, 128, 128});
        sink.appendPiece("teal ");
        sink.setBold(true);
        sink.setFontFace("DejaVu Sans");
        sink.addLine("BOLD");
        sink.setBold(false);
        sink.appendPiece("plain");

        QTextCursor c(edit.document());
        // charFormat() reports the character before the position, so 2 reads the 'e' of "teal" and
        // title.position() + 2 reads the first 'O'.
        c.setPosition(2);
        QCOMPARE(c.charFormat().foreground().color(), QColor(64, 128, 128));
        QVERIFY(c.charFormat().fontWeight() < QFont::Bold);
        const QTextBlock title = edit.document()->findBlockByNumber(1);
        QCOMPARE(title.text(), QStringLiteral("BOLD"));
        c.setPosition(title.position() + 2);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans"));
        c.setPosition(edit.document()->lastBlock().position() + 2);
        QVERIFY(c.charFormat().fontWeight() < QFont::Bold);
    }

    void programTextIsNotUndone()
    {
        QTextEdit edit;
        umb::TextEditSink sink(&edit);
        sink.addLine("report line");
        QVERIFY(!edit.document()->isUndoAvailable());

        // The user types at the end; undo removes the typing only.
        edit.moveCursor(QTextCursor::End);
        QTest::keyClicks(&edit, "abc");
        QVERIFY(edit.document()->isUndoAvailable());
        edit.undo();
        // One undo removes the typing, while the written line and the empty block left by its
        // break stay.
        QCOMPARE(blocks(edit.document()), (QStringList{"report line", ""}));
        edit.undo();
        // Nothing older remains to undo, so a second undo changes nothing.
        QCOMPARE(blocks(edit.document()), (QStringList{"report line", ""}));

        // A write in the middle of the user's editing: still never undone.
        QTest::keyClicks(&edit, "xy");
        // This write clears the undo history, so the undo that follows cannot remove "more", and
        // the typed "xy" can no longer be undone either.
        sink.appendPiece("more");
        edit.undo();
        QVERIFY(edit.toPlainText().endsWith("more"));
        QVERIFY(edit.document()->isUndoRedoEnabled());
    }

    void batchDefersRepaintAndKeepsUndoOff()
    {
        QTextEdit edit;
        edit.show();
        umb::TextEditSink sink(&edit);
        sink.setFollowEnd(true);
        int changes = 0;
        // Counting contentsChange tells a single layout apart from one layout per line.
        connect(edit.document(), &QTextDocument::contentsChange, this, [&changes] { ++changes; });
        sink.beginBatch();
        QVERIFY(!edit.updatesEnabled());
        for (int i = 0; i < 200; ++i)
            sink.addLine("line " + std::to_string(i));
        // Qt holds back contentsChange while the edit block is open, so no signal has fired yet.
        QCOMPARE(changes, 0);
        sink.endBatch();
        QCOMPARE(changes, 1); // one edit block: laid out once
        QVERIFY(edit.updatesEnabled());
        QVERIFY(edit.document()->isUndoRedoEnabled());
        QVERIFY(!edit.document()->isUndoAvailable());
        // 200 lines, each ending in a break, leave an empty 201st block.
        QCOMPARE(edit.document()->blockCount(), 201);
        QApplication::processEvents();
        QCOMPARE(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
    }

    void followEndKeepsTheLastLineInView()
    {
        QTextEdit edit;
        edit.resize(300, 120);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        umb::TextEditSink sink(&edit);
        sink.setFollowEnd(true);
        for (int i = 0; i < 300; ++i) {
            sink.appendPiece("   " + std::to_string(i) + ": \t    12 ms\t    *     \t ... \trouter\r\n");
            // Letting events run every 50 writes lays out and scrolls the view partway through, as
            // it would during a live log.
            if (i % 50 == 0)
                QApplication::processEvents();
        }
        QApplication::processEvents();
        QScrollBar *bar = edit.verticalScrollBar();
        // A maximum above 0 shows the content is taller than the 120-pixel view, so the check
        // below has meaning.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void charactersQtWouldBreakAtBecomeBlanks()
    {
        QTextEdit edit;
        umb::TextEditSink sink(&edit);
        sink.addLine("a\u2029b\uFDD0c\uFDD1d");
        // Each of the three characters becomes a blank inside one block; the second, empty block
        // comes from the line's own break.
        QCOMPARE(blocks(edit.document()), (QStringList{"a b c d", ""}));
    }

    void editGoneIsHarmless()
    {
        auto *edit = new QTextEdit;
        umb::TextEditSink sink(edit);
        // The sink's QPointer is now null; the test passes when the calls below return without
        // touching the freed edit.
        delete edit;
        sink.appendPiece("nowhere");
        sink.addLine("nowhere");
        sink.clear();
    }
};

QTEST_MAIN(TextEditSinkTest)
#include "texteditsink_test.moc"
