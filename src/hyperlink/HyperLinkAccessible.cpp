#include "hyperlink/HyperLinkAccessible.h"

#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkWidget.h"
#include "platform/widgets/AccessibleFactory.h"
#include "platform/widgets/QtStrings.h"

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
    case QAccessible::Description: {
        // Qt's AT-SPI bridge offers no hyperlink interface: the description is where a screen
        // reader on Linux hears the address, after what the window says of the link.
        const QString said = QAccessibleWidget::text(t);
        const QString address = toQString(link()->control().URL());
        if (address.isEmpty() || said.isEmpty())
            return said + address;
        return said + QStringLiteral(", ") + address;
    }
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

void* HyperLinkAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::HyperlinkInterface)
        return static_cast<QAccessibleHyperlinkInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString HyperLinkAccessible::anchor() const { return text(QAccessible::Name); }

QString HyperLinkAccessible::anchorTarget() const { return text(QAccessible::Value); }

int HyperLinkAccessible::endIndex() const { return int(anchor().size()); }

QStringList HyperLinkAccessible::actionNames() const
{
    if (!link()->control().Enabled())
        return {};
    return {pressAction()};
}

QString HyperLinkAccessible::localizedActionDescription(const QString& actionName) const
{
    if (actionName == pressAction())
        return QStringLiteral("Opens %1").arg(anchorTarget());
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void HyperLinkAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        link()->press();
}

} // namespace tvt
