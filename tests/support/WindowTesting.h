#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tvt {

// Qt deletes a closed window when control returns to the event loop; tests do that here.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The top-level windows that are visible, by objectName.
inline QStringList visibleWindowNames()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->objectName().isEmpty())
            names << widget->objectName();
    names.sort();
    return names;
}

} // namespace tvt
