#pragma once

#include "framedpanel.h"

class QLabel;

namespace umb {

class GradientPanel;

// A two-state switch: a framed panel with a lamp and a caption ending in
// ON or OFF. The state is the lamp's transparency; a mouse release on the
// panel, its caption or its lamp is a click.
class EditSwitch : public FramedPanel {
    Q_OBJECT
public:
    // names: the panel, its caption and its lamp (EditSwichPanel, ...).
    EditSwitch(const QString &panelName, const QString &labelName, const QString &indicatorName,
               const QString &caption, QWidget *parent = nullptr);

    bool isLit() const;
    void setLit(bool lit);
    QLabel *label() const { return m_label; }
    GradientPanel *indicator() const { return m_indicator; }

signals:
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    GradientPanel *m_indicator;
    QLabel *m_label;
};

} // namespace umb
