#include "platform/widgets/MenuBarHighlight.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace tvt {

namespace {

// Over the application's style: a selected command is drawn as Fusion draws one whose menu is
// open, in the highlight colours.
class SelectedCommandStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) &&
            (option->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem selected = *item;
                selected.state |= State_Sunken;
                QProxyStyle::drawControl(element, &selected, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void highlightMenuBarSelection(QMenuBar* bar)
{
    if (bar->style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        return;
    // Without a base of its own the proxy draws with the application's style and leaves it be.
    auto* style = new SelectedCommandStyle;
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace tvt
