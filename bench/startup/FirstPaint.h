#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Ends the program right after the first paint of any of its widgets, so that a run measures
// start-up to the first painted window and nothing after it.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
