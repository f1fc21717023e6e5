#pragma once

#include "documents/DocumentCatalogue.h"
#include "viewers/ViewerKind.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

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

// The viewer that shows the cvar list, the benchmarks' largest document.
inline ViewerId cvarListViewer()
{
    for (const ViewerKind& kind : viewerKinds())
        if (kind.document == DocumentId::CvarList)
            return kind.id;
    return ViewerId::CvarList;
}

} // namespace tvt
