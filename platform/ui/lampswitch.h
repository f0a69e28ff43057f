#pragma once

#include "framedpanel.h"

#include <functional>

class QLabel;

namespace umb {

class GradientPanel;

// The suite's two-state switch: a framed panel holding a lamp and a caption
// that ends in ON or OFF ("Graph ON", "Edit OFF"). A mouse release with any
// button on the panel, its caption or its lamp is a click; a click flips the
// switch unless the owner made it inert or takes clicks itself.
//
//     auto *history = new LampSwitch(QStringLiteral("History"), false, parent);
//     connect(history, &LampSwitch::toggled, this, &Window::showHistory);
class LampSwitch : public FramedPanel {
    Q_OBJECT
public:
    // caption: the words before " ON" / " OFF".
    explicit LampSwitch(const QString &caption, bool on = false, QWidget *parent = nullptr);

    // Object names of the panel, its caption label and its lamp.
    void setNames(const QString &panel, const QString &label, const QString &lamp);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool isOn() const { return m_on; }
    // Lights or darkens the lamp and rewrites the caption; emits toggled()
    // when the state changes.
    void setOn(bool on);
    void toggle() { setOn(!m_on); }

    // While busy() answers true a click leaves the switch as it is.
    void setInertWhile(std::function<bool()> busy) { m_busy = std::move(busy); }
    // Off: a click only emits clicked() and the owner sets the state.
    void setAutoToggle(bool autoToggle) { m_autoToggle = autoToggle; }

    // Lamp look; by default a vertical run from OliveGlow to OliveDark.
    void setLampColors(const QColor &start, const QColor &end, Qt::Orientation orientation);
    // Caption starting at x and as wide as its text, instead of centred in
    // the room right of the lamp.
    void setCaptionLeft(int x);

    QLabel *label() const { return m_label; }
    GradientPanel *lamp() const { return m_lamp; }

signals:
    void clicked();
    void toggled(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void click();
    void placeCaption();

    GradientPanel *m_lamp;
    QLabel *m_label;
    QString m_caption;
    bool m_on = false;
    bool m_autoToggle = true;
    int m_captionLeft = -1; // -1: centred
    std::function<bool()> m_busy;
};

} // namespace umb
