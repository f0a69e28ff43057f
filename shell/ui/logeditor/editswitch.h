#pragma once

#include <QFrame>

class QLabel;

namespace umb {

// A two-state switch: caption ending in ON or OFF beside a lamp. The state
// is the lamp's transparency; a mouse release anywhere on it is a click.
class EditSwitch : public QFrame {
    Q_OBJECT
public:
    // names: the panel, its caption and its lamp (EditSwichPanel, ...).
    EditSwitch(const QString &panelName, const QString &labelName, const QString &indicatorName,
               const QString &caption, QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QLabel *label() const { return m_label; }
    QWidget *indicator() const { return m_indicator; }

signals:
    void released();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    QWidget *m_indicator;
    bool m_lit = false;
};

} // namespace umb
