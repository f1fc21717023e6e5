#pragma once

#include <QAccessible>

#include <QAccessibleWidget>

namespace tvt {

// What assistive technology sees of a window or of a box of controls: an object of the given
// role (a frame, a dialog or an alert, named by its caption; or a group), whose children are the
// controls that are shown. A hidden control is neither read out nor reachable, as if it were not
// there.
class ContainerAccessible final : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* container, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList shownChildren() const;
};

// Registers ContainerAccessible with Role for every Container; once is enough, later calls do
// nothing.
template <class Container, QAccessible::Role Role> void installContainerAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* container = qobject_cast<Container*>(object))
                return new ContainerAccessible(container, Role);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace tvt
