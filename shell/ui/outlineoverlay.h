#pragma once

#include <QPolygon>
#include <QWidget>

namespace umb {

// Draws the window's outline as a thin olive rim over the frame pieces, so
// the cut edges of the mask look finished. Lets every mouse event through.
class OutlineOverlay : public QWidget {
    Q_OBJECT
public:
    explicit OutlineOverlay(QWidget *parent);

    void setOutline(const QPolygon &outline);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPolygon m_outline;
};

} // namespace umb
