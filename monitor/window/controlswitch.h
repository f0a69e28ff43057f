#pragma once

#include "framedpanel.h"

class QLabel;

namespace umb {

class GradientPanel;

// A switch of the monitor's selection strip: framed panel, caption and
// lamp. The state is the lamp's transparency (lit = on); a mouse release
// on any of the three parts is reported by released().
class ControlSwitch : public FramedPanel {
    Q_OBJECT
public:
    ControlSwitch(const QString &panelName, const QString &labelName, const QString &lampName,
                  const QColor &lampStart, const QColor &lampEnd, int labelX, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    GradientPanel *lamp() const { return m_lamp; }
    bool isOn() const;

signals:
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    GradientPanel *m_lamp;
};

} // namespace umb
