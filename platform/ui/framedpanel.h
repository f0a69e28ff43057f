#pragma once

#include <QWidget>

namespace umb {

// A black panel with a thin olive frame: the side button panels and the
// central working area of every window.
class FramedPanel : public QWidget {
    Q_OBJECT
public:
    explicit FramedPanel(QWidget *parent = nullptr);

    bool isTransparent() const { return m_transparent; }
    // A transparent panel draws neither its fill nor its frame.
    void setTransparent(bool transparent);

    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_transparent = false;
    QColor m_frameColor;
};

} // namespace umb
