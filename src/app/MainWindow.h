#pragma once

#include "app/MainMenu.h"

#include <QMainWindow>
#include <QTimer>

#include <string_view>
#include <vector>

class QLabel;
class QProgressBar;
class QSystemTrayIcon;

namespace tvt {

class WindowInstances;

// The start-up window: a menu bar of eight commands that open every other window, and the
// tray icon. Its client area, below the menu bar, stays empty, but while the user's game is
// read (for longer than half a second, or once a window waits for it) it shows how far reading
// has come, also when the game is read again after a change; a command for a window of the
// game's documents opens that window once they are in (at once while the game is read again:
// the window shows what was read before, and then what is read).
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    static constexpr std::string_view kName = "Form1"; // window kind and objectName
    static constexpr int kClientWidthTwips = 10380;    // initial client size, below the menu bar
    static constexpr int kClientHeightTwips = 4320;

    explicit MainWindow(WindowInstances& windows);

    QSystemTrayIcon* SystemTrayIcon1() const { return m_systemTrayIcon1; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();
    void startReadingGame();
    void open(MenuTarget target);
    void showGameProgress();
    void gameReadingStarted();
    void gameProgressed(int done, int steps, const QString& read, qulonglong files,
                        bool looseFolder);
    void showGameStep();
    void gameReady();

    WindowInstances& m_windows;
    QSystemTrayIcon* m_systemTrayIcon1 = nullptr;
    std::vector<MenuTarget> m_waiting; // commands given while the game is read, in order
    QWidget* m_gameProgress = nullptr; // in the client area while it is shown
    QProgressBar* m_gameBar = nullptr;
    QLabel* m_gameStep = nullptr;
    struct GameStep {
        int done = 0;
        int steps = 0; // 0 until the first step is told
        QString read;
        qulonglong files = 0;
        bool looseFolder = false;
    } m_gameRead;
    QTimer m_gameProgressDelay; // from the start of a read to its progress shown
};

} // namespace tvt
