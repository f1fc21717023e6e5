#pragma once

#include <QMainWindow>

class QSystemTrayIcon;

namespace tvt {

class WindowInstances;

// The start-up window: a menu bar of eight commands that open every other window, and the
// tray icon. Its client area, below the menu bar, stays empty.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(WindowInstances& windows);

    QSystemTrayIcon* SystemTrayIcon1() const { return m_systemTrayIcon1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();

    WindowInstances& m_windows;
    QSystemTrayIcon* m_systemTrayIcon1 = nullptr;
};

} // namespace tvt
