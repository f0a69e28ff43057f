#pragma once

#include <QColor>
#include <QWidget>

namespace umb {

// A vertical progress bar (0 to 100, no text) that fills from the bottom
// with a gradient bar colour over a flat background: the CPU load bar.
class GradientProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit GradientProgressBar(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Clamped to 0..100.
    void setValue(int percent);

    void setColors(const QColor &bar, const QColor &background);
    QColor barColor() const { return m_bar; }
    QColor backgroundColor() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    QColor m_bar;
    QColor m_background;
};

} // namespace umb
