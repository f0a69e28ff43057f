#pragma once

#include <QWidget>

namespace umb {

// The rectangle shown while a window's resize grip is dragged: an olive
// outline only. Without a compositor a translucent box is painted opaque and
// hides the window, so the band is a window masked to its rim.
class ResizeBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRim = 2;

    ResizeBand();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace umb
