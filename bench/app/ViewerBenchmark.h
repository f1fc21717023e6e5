#pragma once

#include "documents/DocumentCatalogue.h"
#include "viewers/ViewerKind.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <memory>

namespace tvt {

// Counts the paints of a widget.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

    void waitForOne()
    {
        const int before = paints;
        while (paints == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A key pressed and released on the widget, without modifiers.
inline void pressKey(QWidget& widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Deletes the windows unloaded since the last call, and lets what that sets off run.
inline void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The session of one set of documents at a time, kept open from one benchmark to the next (and
// closed by a benchmark that opens windows of its own: openSession<Session>().reset()). A
// Session is made from its set and keeps it as `shown`.
template <class Session> std::unique_ptr<Session>& openSession()
{
    static std::unique_ptr<Session> current;
    return current;
}

// The open session where it shows the set, else a new one in its place.
template <class Session, class Set> Session& sessionOf(const Set& set)
{
    std::unique_ptr<Session>& current = openSession<Session>();
    if (!current || &current->shown != &set) {
        current.reset();
        current = std::make_unique<Session>(set);
    }
    return *current;
}

// The viewer that shows the cvar list, the benchmarks' largest document.
inline ViewerId cvarListViewer()
{
    for (const ViewerKind& kind : viewerKinds())
        if (kind.document == DocumentId::CvarList)
            return kind.id;
    return ViewerId::CvarList;
}

} // namespace tvt
