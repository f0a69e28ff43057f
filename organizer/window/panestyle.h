#pragma once

class QColor;
class QWidget;

namespace umb {

class LampSwitch;

// The side-panel panes are light forms inside the dark frame: black text in
// Tahoma 8 on the panes' own panel colours, white edit fields. The skin's
// bitmap buttons keep their dark faces; the two-state switches of the panes
// take the same form as the option buttons' captions (a dark socket with its
// lamp beside a one-pixel bordered caption), see applyPaneSwitchStyle.
void applyPaneStyle(QWidget *pane);

// A switch in a light pane: no black panel, a dark socket for the lamp, and
// a black caption that is silver while the switch is off and lets the pane
// show through while it is on (the caption's transparency is the state).
// applyPaneStyle does this for every switch already in the pane.
void applyPaneSwitchStyle(LampSwitch *lampSwitch);

// One strip of a pane: a fixed-height panel in its own colour, with black
// text and white edit fields on it.
QWidget *paneStrip(const char *name, const QColor &color, int height, QWidget *parent);

} // namespace umb
