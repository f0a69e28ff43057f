/*
 * Drives LampSwitch with real mouse events and signal spies. It covers clicks on each part with
 * different buttons, setOn() staying silent on an unchanged state, the busy predicate, clicks
 * taken by the owner, and caption geometry after resizing and left placement.
 */
#include "lampswitch.h"

#include "gradientpanel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using umb::LampSwitch;

class LampSwitchTest : public QObject {
    Q_OBJECT
private slots:
    // A release with any button on any part flips the switch once.
    void clickOnAnyPartFlips_data()
    {
        QTest::addColumn<int>("part"); // 0 panel, 1 caption, 2 lamp
        QTest::addColumn<int>("button");
        QTest::newRow("panel, left") << 0 << int(Qt::LeftButton);
        QTest::newRow("caption, right") << 1 << int(Qt::RightButton);
        QTest::newRow("lamp, left") << 2 << int(Qt::LeftButton);
    }
    void clickOnAnyPartFlips()
    {
        QFETCH(int, part);
        QFETCH(int, button);
        LampSwitch sw(QStringLiteral("History"));
        QSignalSpy toggled(&sw, &LampSwitch::toggled);
        QCOMPARE(sw.label()->text(), QStringLiteral("History OFF"));
        QVERIFY(sw.lamp()->isTransparent());

        // Part 0 clicks the switch itself, so mouseReleaseEvent handles it. Parts 1 and 2 land on
        // child widgets and reach click() only through the event filter.
        QWidget *target = part == 0 ? static_cast<QWidget *>(&sw)
                                    : part == 1 ? static_cast<QWidget *>(sw.label()) : sw.lamp();
        QTest::mouseClick(target, Qt::MouseButton(button));
        QVERIFY(sw.isOn());
        QCOMPARE(sw.label()->text(), QStringLiteral("History ON"));
        QVERIFY(!sw.lamp()->isTransparent());
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.at(0).at(0).toBool(), true);
    }

    void setOnSignalsOnlyChanges()
    {
        LampSwitch sw(QStringLiteral("Graph"), true);
        QSignalSpy toggled(&sw, &LampSwitch::toggled);
        sw.setOn(true);
        QCOMPARE(toggled.count(), 0);
        sw.setOn(false);
        // Repeating the same state must not add a second toggled() emission.
        sw.setOn(false);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(sw.label()->text(), QStringLiteral("Graph OFF"));
    }

    void inertWhileBusyAndOwnerTakenClicks()
    {
        bool busy = true;
        LampSwitch sw(QStringLiteral("Edit"));
        sw.setInertWhile([&busy] { return busy; });
        QSignalSpy clicked(&sw, &LampSwitch::clicked);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(!sw.isOn());
        busy = false;
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(sw.isOn());

        sw.setAutoToggle(false);
        QTest::mouseClick(sw.label(), Qt::LeftButton);
        QVERIFY(sw.isOn());
        // The count is three, not one or two. clicked() is emitted before the busy and auto-toggle
        // checks, so it fires for the inert first click and for the caption click after
        // auto-toggle is off.
        QCOMPARE(clicked.count(), 3);
    }

    // The caption stays whole beside the lamp when the panel is resized or
    // the caption placed from a left edge.
    void captionPlacement()
    {
        LampSwitch sw(QStringLiteral("Reseived Control"), true);
        sw.resize(132, 18);
        sw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sw));
        // Centred placement on a 132-wide panel gives x 16, y 1, width 132-16-2 = 114 and height
        // 16.
        QCOMPARE(sw.label()->geometry(), QRect(16, 1, 114, 16));
        sw.setCaptionLeft(22);
        QCOMPARE(sw.label()->x(), 22);
        const int onWidth = sw.label()->width();
        sw.setOn(false);
        // After setCaptionLeft(), each text change re-sizes the label with adjustSize(), so the
        // longer OFF caption widens the label instead of being cut.
        QVERIFY(sw.label()->width() > onWidth); // " OFF" is wider and not clipped
        QVERIFY(sw.label()->width() >= sw.label()->sizeHint().width());
    }
};

QTEST_MAIN(LampSwitchTest)
#include "lampswitch_test.moc"
