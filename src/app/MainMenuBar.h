#pragma once

#include <QList>
#include <QMenuBar>
#include <QRect>
#include <QSize>

#include <optional>
#include <utility>

namespace tvt {

// The main window's menu bar. Where its commands fit on one row it is Qt's menu bar as it is.
// Where they do not (a large desktop font, a narrow window), it wraps them onto further rows as
// a Windows menu bar does, so that every command stays in sight: Qt's own bar would hide the last
// ones behind an extension button. The keyboard goes through the commands in order, row after
// row, as on one row.
class MainMenuBar final : public QMenuBar {
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // Where a command is drawn: on one row where Qt's bar puts it (its actionGeometry), wrapped
    // on its row. Empty for an action the bar does not show.
    QRect commandGeometry(QAction* action) const;
    // How many rows the commands take at the bar's width.
    int rows() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Layout {
        QList<QRect> rects; // one per action, empty for one not shown
        int rows = 0;
        int rowHeight = 0;
    };
    Layout layOut(int width) const;
    // Each command's size on one row, measured once until its text, the font or the style
    // changes (a layout asks for it many times over as the window is shown).
    const QList<QSize>& commandSizes() const;
    bool wrapped() const { return layOut(width()).rows > 1; }
    QAction* commandAt(QPoint point) const;
    // Qt's bar repaints only where it puts a command on one row: on the later rows the bar
    // repaints whole when the command under the arrows or the pointer changes.
    void repaintOnChange();

    mutable std::optional<QList<QSize>> m_sizes;
    mutable std::optional<std::pair<int, int>> m_oneRowHeight; // a width, and Qt's height at it
    QAction* m_painted = nullptr; // the command drawn as selected in the last repaint
    bool m_pressed = false;
};

} // namespace tvt
