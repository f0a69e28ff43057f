#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QAbstractScrollArea>

#include <cstdint>
#include <string>
#include <vector>

namespace umb {

// The lines of a sample list, kept compactly: the monitor adds two lines
// every 300 ms with no limit (a day is 576,000 lines), so a text document
// with a layout per line would hold hundreds of megabytes. Here a line
// costs its UTF-8 bytes and one offset.
class SampleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SampleListModel(const QColor &textColor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void addLine(const QString &line, const QColor &color);
    void clear();
    QString line(int row) const;
    std::size_t byteSize() const;

private:
    QColor m_textColor;
    std::string m_text;
    std::vector<std::uint32_t> m_ends;                   // end offset of each line
    std::vector<std::pair<std::uint32_t, QColor>> m_colored; // rows in another colour, ascending
};

// A read-only sample list (ReseivedHistory, SendHistory): black, one line
// per row, scrolled to the newest line as lines arrive. Only the rows in
// view are painted, so adding a line costs the same at any length. Rows
// can be selected with the mouse (Shift extends, Ctrl+A all) and copied
// with Ctrl+C.
class SampleList : public QAbstractScrollArea {
    Q_OBJECT
public:
    SampleList(const QString &name, const QColor &textColor, QWidget *parent = nullptr);

    SampleListModel *model() const { return m_model; }
    // Adds a line in the list's own colour or the given one, then scrolls down.
    void addLine(const QString &line, const QColor &color = QColor());
    void clear();
    int lineCount() const { return m_model->rowCount(); }
    QString line(int row) const { return m_model->line(row); }
    // All lines joined by "\n".
    QString text() const;
    // The selected rows joined by "\n" (what Ctrl+C copies).
    QString selectedText() const;
    void selectRows(int first, int last);

    // Pixels a line takes as the list draws it, tabs expanded.
    int lineWidth(const QString &line) const;
    // The list's width that shows line whole beside the vertical scroll bar.
    int widthFor(const QString &line) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int tabStop() const;
    int rowHeight() const;
    int visibleRows() const;
    int rowAt(int y) const;
    void updateScrollBars();

    SampleListModel *m_model;
    QColor m_textColor;
    int m_anchor = -1;
    int m_current = -1;
    int m_widest = 0;
};

} // namespace umb
