#include "core/WindowInstance.h"

#include <QEvent>

namespace tvt {

// Sees the window's close event and forgets the widget at once: from then on the window counts
// as unloaded, although Qt deletes the widget only when control returns to the event loop.
class WindowInstance::CloseWatcher final : public QObject {
public:
    explicit CloseWatcher(WindowInstance& instance) : m_instance(instance) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched == m_instance.m_widget.data())
            m_instance.m_widget.clear();
        return false;
    }

private:
    WindowInstance& m_instance;
};

WindowInstance::WindowInstance(QString name, Factory factory)
    : m_name(std::move(name)), m_factory(std::move(factory)),
      m_watcher(std::make_unique<CloseWatcher>(*this))
{
}

WindowInstance::~WindowInstance()
{
    if (QWidget* widget = m_widget.data()) {
        widget->removeEventFilter(m_watcher.get());
        delete widget;
    }
}

QWidget* WindowInstance::load()
{
    if (!m_widget) {
        QWidget* widget = m_factory();
        widget->setObjectName(m_name);
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->installEventFilter(m_watcher.get());
        m_widget = widget;
        ++m_loadCount;
    }
    return m_widget.data();
}

void WindowInstance::show()
{
    QWidget* widget = load();
    if (widget->isMinimized())
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void WindowInstance::unload()
{
    if (QWidget* widget = m_widget.data())
        widget->close();
}

} // namespace tvt
