#include "platform/widgets/ContainerAccessible.h"

#include <QWidget>

namespace tvt {

ContainerAccessible::ContainerAccessible(QWidget* container, QAccessible::Role role)
    : QAccessibleWidget(container, role)
{
}

QWidgetList ContainerAccessible::shownChildren() const
{
    QWidgetList shown;
    for (QObject* object : widget()->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (control && !control->isWindow() && !control->isHidden())
            shown << control;
    }
    return shown;
}

int ContainerAccessible::childCount() const { return int(shownChildren().size()); }

QAccessibleInterface* ContainerAccessible::child(int index) const
{
    const QWidgetList shown = shownChildren();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

} // namespace tvt
