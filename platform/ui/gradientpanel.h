#pragma once

#include <QColor>
#include <QWidget>

namespace umb {

// A panel filled with a two-colour gradient: caption panels of the side
// buttons, the CPU lamps, the busy lamp and switch indicators. While
// transparent it draws nothing, which is how a lamp or caption goes dark.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget *parent = nullptr);

    void setColors(const QColor &start, const QColor &end);
    QColor startColor() const { return m_start; }
    QColor endColor() const { return m_end; }

    // Horizontal runs start to end left to right, vertical top to bottom.
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_start;
    QColor m_end;
    Qt::Orientation m_orientation = Qt::Horizontal;
    bool m_transparent = false;
};

} // namespace umb
