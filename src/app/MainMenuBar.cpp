#include "app/MainMenuBar.h"

#include <QAction>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QToolButton>

#include <algorithm>

namespace tvt {

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    // Qt's bar shows its extension button where the commands overflow one row, which is where
    // this bar wraps them instead: the button is never seen.
    for (auto* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setMaximumSize(0, 0);
}

const QList<QSize>& MainMenuBar::commandSizes() const
{
    if (m_sizes)
        return *m_sizes;
    // The sizes Qt's bar gives its commands on one row.
    const QStyle* style = this->style();
    const QFontMetrics metrics = fontMetrics();
    const QList<QAction*> commands = actions();
    QList<QSize> sizes(commands.size());
    for (qsizetype i = 0; i < commands.size(); ++i) {
        QAction* action = commands[i];
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        sizes[i] =
            style->sizeFromContents(QStyle::CT_MenuBarItem, &option,
                                    metrics.size(Qt::TextShowMnemonic, action->text()), this);
    }
    m_sizes = std::move(sizes);
    return *m_sizes;
}

MainMenuBar::Layout MainMenuBar::layOut(int width) const
{
    // The spacing Qt's bar gives its commands on one row.
    const QStyle* style = this->style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    const int hmargin = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
    const int vmargin = style->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
    const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    const QList<QSize>& sizes = commandSizes();
    Layout layout;
    layout.rects.resize(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (sizes[i].isEmpty())
            continue;
        layout.rects[i] = QRect(QPoint(), sizes[i]);
        layout.rowHeight = std::max(layout.rowHeight, sizes[i].height());
    }
    // Left to right, a command that would pass the right edge starting a new row.
    const int left = frame + hmargin + spacing;
    const int right = width - frame;
    int x = left;
    int y = frame + vmargin;
    for (QRect& rect : layout.rects) {
        if (rect.isNull())
            continue;
        if (layout.rows == 0) {
            layout.rows = 1;
        } else if (x + rect.width() > right && x > left) {
            x = left;
            y += layout.rowHeight;
            ++layout.rows;
        }
        rect = QRect(x, y, rect.width(), layout.rowHeight);
        x += rect.width() + spacing;
    }
    for (QRect& rect : layout.rects)
        if (!rect.isNull())
            rect = QStyle::visualRect(layoutDirection(), QRect(0, 0, width, height()), rect);
    return layout;
}

QRect MainMenuBar::commandGeometry(QAction* action) const
{
    const qsizetype index = actions().indexOf(action);
    const Layout layout = layOut(width());
    return index >= 0 ? layout.rects[index] : QRect();
}

int MainMenuBar::rows() const { return layOut(width()).rows; }

int MainMenuBar::heightForWidth(int width) const
{
    const Layout layout = layOut(width);
    // Qt's bar lays out all its commands to answer; the answer is kept for the width, as the
    // commands' sizes are.
    if (!m_oneRowHeight || m_oneRowHeight->first != width)
        m_oneRowHeight = std::pair(width, QMenuBar::heightForWidth(width));
    const int oneRow = m_oneRowHeight->second;
    return layout.rows > 1 ? oneRow + (layout.rows - 1) * layout.rowHeight : oneRow;
}

QSize MainMenuBar::minimumSizeHint() const
{
    // As wide as its widest command, which then has a row to itself.
    QSize size = QMenuBar::minimumSizeHint();
    const Layout layout = layOut(width());
    const int frame = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    const int hmargin = style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
    const int spacing = style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    for (const QRect& rect : layout.rects)
        size.setWidth(std::max(size.width(), frame + hmargin + spacing + rect.width() + frame));
    return size;
}

QAction* MainMenuBar::commandAt(QPoint point) const
{
    const Layout layout = layOut(width());
    const QList<QAction*> commands = actions();
    for (qsizetype i = 0; i < commands.size(); ++i)
        if (layout.rects[i].contains(point))
            return commands[i];
    return nullptr;
}

void MainMenuBar::repaintOnChange()
{
    if (activeAction() == m_painted)
        return;
    m_painted = activeAction();
    if (wrapped())
        update();
}

bool MainMenuBar::event(QEvent* event)
{
    // What the commands' sizes come from: their texts and visibility, the font, the style.
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::ScreenChangeInternal: m_sizes.reset(); break;
    default: break;
    }
    const bool handled = QMenuBar::event(event);
    repaintOnChange();
    return handled;
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's bar watches its window (and, while Alt is down, the application) for Alt.
    const bool filtered = QMenuBar::eventFilter(watched, event);
    repaintOnChange();
    return filtered;
}

void MainMenuBar::paintEvent(QPaintEvent* event)
{
    if (!wrapped()) {
        QMenuBar::paintEvent(event);
        return;
    }
    // As Qt's bar paints itself, with the commands on their rows.
    QPainter painter(this);
    QRegion emptyArea(rect());
    const Layout layout = layOut(width());
    int lastRowTop = 0;
    for (const QRect& place : layout.rects)
        lastRowTop = std::max(lastRowTop, place.top());
    const QList<QAction*> commands = actions();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const QRect place = layout.rects[i];
        if (place.isEmpty() || !event->rect().intersects(place))
            continue;
        // Some styles (Fusion) draw a command with the bar's bottom edge under it: only the last
        // row's commands stand on that edge.
        const QRect shown = place.top() < lastRowTop ? place.adjusted(0, 0, 0, -1) : place;
        emptyArea -= shown;
        QStyleOptionMenuItem option;
        initStyleOption(&option, commands[i]);
        option.rect = place;
        painter.setClipRect(shown);
        style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
    }
    if (const int frame = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this)) {
        QRegion border;
        border += QRect(0, 0, frame, height());
        border += QRect(width() - frame, 0, frame, height());
        border += QRect(0, 0, width(), frame);
        border += QRect(0, height() - frame, width(), frame);
        painter.setClipRegion(border);
        emptyArea -= border;
        QStyleOptionFrame panel;
        panel.rect = rect();
        panel.palette = palette();
        panel.state = QStyle::State_None;
        panel.lineWidth = frame;
        panel.midLineWidth = 0;
        style()->drawPrimitive(QStyle::PE_PanelMenuBar, &panel, &painter, this);
    }
    painter.setClipRegion(emptyArea);
    QStyleOptionMenuItem empty;
    empty.palette = palette();
    empty.state = QStyle::State_None;
    empty.menuItemType = QStyleOptionMenuItem::EmptyArea;
    empty.checkType = QStyleOptionMenuItem::NotCheckable;
    empty.rect = rect();
    empty.menuRect = rect();
    style()->drawControl(QStyle::CE_MenuBarEmptyArea, &empty, &painter, this);
}

// On one row Qt's bar follows the pointer itself; wrapped, it would look for the commands of the
// later rows where one row would put them, so the bar finds them on their rows.
void MainMenuBar::mousePressEvent(QMouseEvent* event)
{
    if (!wrapped()) {
        QMenuBar::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    QAction* action = commandAt(event->position().toPoint());
    setActiveAction(action && action->isEnabled() ? action : nullptr);
}

void MainMenuBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!wrapped()) {
        QMenuBar::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    QAction* action = commandAt(event->position().toPoint());
    if (action && action->isEnabled()) {
        setActiveAction(action);
        action->activate(QAction::Trigger);
    }
}

void MainMenuBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!wrapped()) {
        QMenuBar::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        m_pressed = false;
    QAction* action = commandAt(event->position().toPoint());
    if (action || !m_pressed)
        setActiveAction(action && action->isEnabled() ? action : nullptr);
}

} // namespace tvt
