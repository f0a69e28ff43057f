#pragma once

#include <QLabel>

namespace umb {

// The 120 x 16 caption beside an 18 x 18 option button: silver, centred,
// a one-pixel border. Pressing it (or its button) lights it: border
// RGB(177,174,160) on silver; releasing turns it back to RGB(192,192,192)
// and transparent. A click on it does what its button does.
class PressLabel : public QLabel {
    Q_OBJECT
public:
    PressLabel(const char *name, const QString &caption, QWidget *parent);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &color);

    // The press colours of the labels that have them.
    void pressed();
    void released();

Q_SIGNALS:
    void clicked();
    void mousePressed();
    void mouseReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void restyle();

    bool m_transparent = false;
    QColor m_border{192, 192, 192};
};

} // namespace umb
