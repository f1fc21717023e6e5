#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tvt {

// The one process-wide object of a window kind. Loading builds the window (its factory builds
// the widget and runs its load step); unloading closes it, which runs its unload step and
// deletes the widget. The instance, and whatever its owner keeps beside it, stays for the run.
class WindowInstance {
public:
    using Factory = std::function<QWidget*()>;

    WindowInstance(QString name, Factory factory);
    ~WindowInstance();
    WindowInstance(const WindowInstance&) = delete;
    WindowInstance& operator=(const WindowInstance&) = delete;

    const QString& name() const { return m_name; }

    // The loaded window, or null when the window is not loaded.
    QWidget* widget() const { return m_widget.data(); }
    bool isLoaded() const { return !m_widget.isNull(); }

    // Loads the window if it is not loaded, without showing it.
    QWidget* load();
    // Loads the window if needed, makes it visible and activates it (modeless, no owner).
    void show();
    // Closes the window if it is loaded; closing is never refused.
    void unload();

    // How often the window has been loaded in this run.
    int loadCount() const { return m_loadCount; }

private:
    class CloseWatcher;

    QString m_name;
    Factory m_factory;
    QPointer<QWidget> m_widget;
    std::unique_ptr<CloseWatcher> m_watcher;
    int m_loadCount = 0;
};

} // namespace tvt
