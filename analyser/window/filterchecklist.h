#pragma once

#include <QListWidget>

namespace umb {

class FilterList;

// CheckListBox: the 18 element filters as a check group over the window's
// FilterList, which the analysis reads while it runs. Items are 12 pixels
// high with 2 between them and carry the window's own check glyphs; a click
// anywhere on an item, or Space, toggles it.
class FilterCheckList : public QListWidget {
    Q_OBJECT
public:
    FilterCheckList(FilterList &filters, QWidget *parent = nullptr);

    bool isChecked(int position) const;
    void setChecked(int position, bool on);
    void setAllChecked(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggle(QListWidgetItem *item);

    FilterList &m_filters;
};

} // namespace umb
