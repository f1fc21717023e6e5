#pragma once

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <functional>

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

// Moves the pointer over a widget and waits (up to a second) until the move has done what it
// must. Offscreen the move arrives at once. On a desktop platform (the Windows tests run on one)
// QTest moves the real pointer in one jump and the window system delivers the move a little
// later; as a user's pointer comes in over several moves, it is first put one pixel to the left.
inline bool movePointer(QWidget* widget, QPoint at, const std::function<bool()>& arrived)
{
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QTest::mouseMove(widget, at - QPoint(1, 0));
        QTest::qWait(50);
    }
    QTest::mouseMove(widget, at);
    return QTest::qWaitFor(arrived, 1000);
}

} // namespace tvt
