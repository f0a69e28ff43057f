#pragma once

class QWidget;

namespace umb {

// The side-panel panes are light forms inside the dark frame: black text in
// Tahoma 8 on the panes' own panel colours, white edit fields.
void applyPaneStyle(QWidget *pane);

} // namespace umb
