#pragma once

#include "skinart.h"

#include <QAbstractButton>
#include <QPixmap>

namespace umb {

// A button that shows one of four pictures: up, hot (under the mouse), down
// (pressed) and disabled. entered() and left() report the mouse crossing it, which
// the frame uses for the caption highlight of the side buttons.
class BitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget *parent = nullptr);

    // Without a disabled picture the up picture is shown dimmed while disabled.
    void setPictures(const QPixmap &up, const QPixmap &hot, const QPixmap &down,
                     const QPixmap &disabled = QPixmap());
    // Draws the four faces of glyph at the button's current size.
    void setGlyph(skin::Glyph glyph);
    skin::Glyph glyph() const { return m_glyph; }

    bool isHot() const { return m_hot; }
    // The picture shown now.
    const QPixmap &currentPicture() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap m_up;
    QPixmap m_hotPicture;
    QPixmap m_down;
    QPixmap m_disabled;
    skin::Glyph m_glyph = skin::Glyph::None;
    bool m_hot = false;
};

} // namespace umb
