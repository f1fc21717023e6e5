#include "hyperlink/HyperLinkAccessible.h"

#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkWidget.h"
#include "platform/qt/AccessibleFactory.h"
#include "platform/qt/QtStrings.h"

namespace tvt {

HyperLinkAccessible::HyperLinkAccessible(HyperLinkWidget* link)
    : QAccessibleWidget(link, QAccessible::Link)
{
}

void HyperLinkAccessible::install()
{
    installAccessibleFactory<HyperLinkWidget, HyperLinkAccessible>();
}

HyperLinkWidget* HyperLinkAccessible::link() const
{
    return static_cast<HyperLinkWidget*>(widget());
}

QString HyperLinkAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return toQString(link()->control().UserText());
    case QAccessible::Value: return toQString(link()->control().URL());
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State HyperLinkAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    if (!link()->control().Enabled())
        state.disabled = true;
    return state;
}

QStringList HyperLinkAccessible::actionNames() const
{
    if (!link()->control().Enabled())
        return {};
    return {pressAction()};
}

void HyperLinkAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        link()->press();
}

} // namespace tvt
