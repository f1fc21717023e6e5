#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

namespace tvt {

// Registers Interface as what assistive technology sees of every Widget; the first call for a
// pair registers it, later calls do nothing.
template <class Widget, class Interface> void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* widget = qobject_cast<Widget*>(object))
                return new Interface(widget);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace tvt
