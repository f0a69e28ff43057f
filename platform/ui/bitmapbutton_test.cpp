/*
 * Qt Test cases for BitmapButton's shown picture. One case disables, hovers, re-enables and leaves
 * a button, once with glyph-drawn faces and once with pictures passed in. Another checks the
 * dimmed fallback when no disabled picture is given, and a third checks that drawn disabled faces
 * hold less light than up faces. Each button is sized 25×24 first, and its currentPicture is
 * compared with faces drawn by skin::buttonFace at that same size.
 */
#include "bitmapbutton.h"

#include <QEnterEvent>
#include <QtTest>

using umb::BitmapButton;
namespace skin = umb::skin;

class BitmapButtonTest : public QObject {
    Q_OBJECT
private slots:
    // A disabled button shows its disabled picture whatever the mouse does,
    // and its usual face again once enabled.
    void disabledPicture_data()
    {
        QTest::addColumn<bool>("drawn"); // glyph faces, or pictures set from outside
        QTest::newRow("glyph") << true;
        QTest::newRow("pictures") << false;
    }
    void disabledPicture()
    {
        QFETCH(bool, drawn);
        BitmapButton button;
        // Sized before the faces are set, because setGlyph draws at the current size and the
        // expected faces below are drawn at s.
        button.resize(25, 24);
        const QSize s = button.size();
        if (drawn) {
            button.setGlyph(skin::Glyph::Save);
        } else {
            button.setPictures(skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Up),
                               skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Hot),
                               skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Down),
                               skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Disabled));
        }
        button.show();
        // The grabs below need the button on screen and painted.
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QImage up = button.grab().toImage();

        button.setEnabled(false);
        const QImage disabled = button.grab().toImage();
        // Compares the painted widget, not only the picture chosen, so a disabled face identical
        // to the up face would fail here.
        QVERIFY(disabled != up);
        const skin::Glyph glyph = drawn ? skin::Glyph::Save : skin::Glyph::Plus;
        // The pictures row passed the drawn Disabled face explicitly, so both rows expect the
        // Disabled face of their own glyph.
        QCOMPARE(button.currentPicture().toImage(), skin::buttonFace(glyph, s, skin::ButtonState::Disabled).toImage());

        // Sent directly because no real mouse moves in the test; it sets the hot flag, which must
        // not change the disabled picture.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(button.currentPicture().toImage(), skin::buttonFace(glyph, s, skin::ButtonState::Disabled).toImage());

        // Enabled again under the mouse: hot; once the mouse leaves: up.
        button.setEnabled(true);
        // The hot flag set while disabled is kept, so enabling shows the hot face without a new
        // enter event.
        QCOMPARE(button.currentPicture().toImage(), skin::buttonFace(glyph, s, skin::ButtonState::Hot).toImage());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(button.currentPicture().toImage(), skin::buttonFace(glyph, s, skin::ButtonState::Up).toImage());
    }

    // Pictures set without a disabled one: the up picture dimmed.
    void disabledPictureDefaultsToDimmedUp()
    {
        BitmapButton button;
        button.resize(25, 24);
        const QSize s = button.size();
        const QPixmap up = skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Up);
        button.setPictures(up, skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Hot),
                           skin::buttonFace(skin::Glyph::Plus, s, skin::ButtonState::Down));
        button.setEnabled(false);
        // Compared with dimmed(up) itself, which is what setPictures falls back to when the fourth
        // picture is null.
        QCOMPARE(button.currentPicture().toImage(), skin::dimmed(up).toImage());
        // Without this, a dimmed that returned the picture unchanged would let the previous
        // comparison pass.
        QVERIFY(button.currentPicture().toImage() != up.toImage());
    }

    // The disabled face is darker than the up face: less light in it.
    void disabledFaceIsDimmer()
    {
        // Total HSL lightness over every pixel, as a measure of how much light the face gives off.
        const auto lightness = [](const QImage &image) {
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    sum += image.pixelColor(x, y).lightness();
            return sum;
        };
        const QSize s(74, 58);
        for (skin::Glyph glyph : {skin::Glyph::Page, skin::Glyph::Monitor, skin::Glyph::Clear}) {
            const QImage up = skin::buttonFace(glyph, s, skin::ButtonState::Up).toImage();
            const QImage disabled = skin::buttonFace(glyph, s, skin::ButtonState::Disabled).toImage();
            // Integer arithmetic: an up total of 400000 allows the disabled total at most 299999.
            QVERIFY(lightness(disabled) < lightness(up) * 3 / 4);
        }
    }
};

// Creates the application the widgets need and runs each private slot as a test.
QTEST_MAIN(BitmapButtonTest)
#include "bitmapbutton_test.moc"
