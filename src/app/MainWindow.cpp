#include "app/MainWindow.h"

#include "app/GameLoader.h"
#include "app/MainMenu.h"
#include "app/MainMenuBar.h"
#include "app/WindowInstances.h"
#include "core/ApplicationIcon.h"
#include "core/ApplicationInfo.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "platform/Utf8Path.h"
#include "platform/widgets/MenuBarHighlight.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How long a read of the user's game goes unseen, and the margin of its progress.
constexpr int kGameProgressDelay = 500;   // ms
constexpr int kGameReadingFallback = 200; // ms
constexpr int kGameProgressMarginTwips = 180;

} // namespace

namespace tvt {

MainWindow::MainWindow(WindowInstances& windows) : QMainWindow(nullptr), m_windows(windows)
{
    setObjectName(toQString(kName));
    setWindowTitle(toQString(kMainWindowCaption));
    setWindowIcon(applicationIcon());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);

    // The desktop's own font; commands that do not fit on one row wrap onto the next.
    auto* bar = new MainMenuBar(this);
    setMenuBar(bar);
    bar->setNativeMenuBar(false);
    highlightMenuBarSelection(bar);
    for (const MenuCommand& command : mainMenu()) {
        QAction* action = bar->addAction(toQString(command.caption));
        action->setObjectName(toQString(command.name));
        const MenuTarget target = command.target;
        connect(action, &QAction::triggered, this, [this, target] { open(target); });
    }

    // F10 enters the menu bar as a press and release of Alt does, the convention on every
    // desktop; the arrow keys then move through the commands and Enter runs one.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        QCoreApplication::sendEvent(this, &release);
    });

    // The client size is that of the area below the menu bar.
    const TwipsScale twips = screenTwips(this);
    const int clientWidth = twips.toPixelsX(kClientWidthTwips);
    const int clientHeight = twips.toPixelsY(kClientHeightTwips);
    resize(clientWidth, clientHeight + bar->heightForWidth(clientWidth));

    // Shown where the desktop has a notification area; elsewhere it simply stays hidden.
    m_systemTrayIcon1 = new QSystemTrayIcon(applicationIcon(), this);
    m_systemTrayIcon1->setObjectName(QStringLiteral("SystemTrayIcon1"));
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_systemTrayIcon1->show();

    if (GameLoader* game = m_windows.game()) {
        connect(game, &GameLoader::readingStarted, this, &MainWindow::gameReadingStarted);
        connect(game, &GameLoader::progressed, this, &MainWindow::gameProgressed);
        connect(game, &GameLoader::ready, this, &MainWindow::gameReady);
        // The game is read once the window is on the screen, so that reading never holds up its
        // first paint; a window that is not painted (started minimised) starts it soon anyway.
        QTimer::singleShot(kGameReadingFallback, this, &MainWindow::startReadingGame);
        // A quick read shows nothing; a long one shows how far it has come, the first read from
        // the window's start on, a later one from its own.
        QTimer::singleShot(kGameProgressDelay, this, [this] {
            if (m_windows.game()->isReading())
                showGameProgress();
        });
        m_gameProgressDelay.setSingleShot(true);
        m_gameProgressDelay.setInterval(kGameProgressDelay);
        connect(&m_gameProgressDelay, &QTimer::timeout, this, [this] {
            if (m_windows.game()->isReadUnderWay())
                showGameProgress();
        });
    }
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Paint)
        startReadingGame();
    return handled;
}

void MainWindow::startReadingGame()
{
    if (GameLoader* game = m_windows.game())
        game->start(); // once: a later call does nothing
}

void MainWindow::open(MenuTarget target)
{
    const GameLoader* game = m_windows.game();
    const ViewerId* viewer = std::get_if<ViewerId>(&target);
    if (game != nullptr && game->isReading() && viewer != nullptr &&
        game->replaces(viewerKind(*viewer).document)) {
        if (std::find(m_waiting.begin(), m_waiting.end(), target) == m_waiting.end())
            m_waiting.push_back(target);
        showGameProgress();
        return;
    }
    m_windows.opened(target).show();
}

void MainWindow::showGameProgress()
{
    if (m_gameProgress != nullptr)
        return;
    const TwipsScale twips = screenTwips(this);
    m_gameProgress = new QWidget(centralWidget());
    m_gameProgress->setObjectName(QStringLiteral("GameProgress"));
    auto* layout = new QVBoxLayout(m_gameProgress);
    const int margin = twips.toPixelsX(kGameProgressMarginTwips);
    layout->setContentsMargins(margin, margin, margin, margin);
    const GameLoader& game = *m_windows.game();
    const QString folder = QString::fromStdString(utf8Path(game.input().folder));
    auto* heading = new QLabel(game.isReading() ? tr("Reading your game in %1").arg(folder)
                                                : tr("Reading your game again in %1").arg(folder),
                               m_gameProgress);
    heading->setObjectName(QStringLiteral("GameHeading"));
    heading->setWordWrap(true);
    m_gameBar = new QProgressBar(m_gameProgress);
    m_gameBar->setObjectName(QStringLiteral("GameBar"));
    m_gameBar->setRange(0, 0); // busy until the first step is told
    m_gameBar->setAccessibleName(tr("Reading your game"));
    m_gameStep = new QLabel(m_gameProgress);
    m_gameStep->setObjectName(QStringLiteral("GameStep"));
    layout->addWidget(heading);
    layout->addWidget(m_gameBar);
    layout->addWidget(m_gameStep);
    layout->addStretch();
    showGameStep();
    if (centralWidget()->layout() == nullptr)
        new QVBoxLayout(centralWidget());
    centralWidget()->layout()->setContentsMargins(0, 0, 0, 0);
    centralWidget()->layout()->addWidget(m_gameProgress);
}

void MainWindow::gameReadingStarted()
{
    m_gameRead = {};
    if (m_gameBar != nullptr) { // shown still, from the read before
        m_gameBar->setRange(0, 0);
        m_gameBar->setAccessibleName(tr("Reading your game"));
        m_gameBar->setAccessibleDescription({});
        m_gameStep->clear();
    }
    m_gameProgressDelay.start();
}

void MainWindow::gameProgressed(int done, int steps, const QString& read, qulonglong files,
                                bool looseFolder)
{
    m_gameRead = {done, steps, read, files, looseFolder};
    showGameStep();
}

void MainWindow::showGameStep()
{
    if (m_gameProgress == nullptr || m_gameRead.steps == 0)
        return;
    // The documents are built once every pack and loose folder is read: one step more.
    m_gameBar->setRange(0, m_gameRead.steps + 1);
    m_gameBar->setValue(m_gameRead.done);
    const QString files = m_gameRead.files == 1
                              ? tr("1 file")
                              : tr("%1 files").arg(QLocale().toString(m_gameRead.files));
    m_gameStep->setText(
        m_gameRead.done < m_gameRead.steps
            ? tr("Read %1: %2").arg(m_gameRead.read, files)
            : tr("Read %1: %2. Building the listings...").arg(m_gameRead.read, files));
    // A screen reader is told what was read, not only how far the bar has come: each change of
    // the name, the description and the value is an event of its own.
    const QString read = m_gameRead.looseFolder ? tr("Read the loose files in %1, %2 of %3")
                                                : tr("Read %1, %2 of %3");
    // One arg() for all three, so that a "%2" in a file's name stays as it is.
    const QString step = read.arg(m_gameRead.read, QLocale().toString(m_gameRead.done),
                                  QLocale().toString(m_gameRead.steps));
    m_gameBar->setAccessibleName(
        m_gameRead.done < m_gameRead.steps ? step : tr("%1. Building the listings").arg(step));
    m_gameBar->setAccessibleDescription(m_gameStep->text());
}

void MainWindow::gameReady()
{
    delete m_gameProgress;
    m_gameProgress = nullptr;
    m_gameBar = nullptr;
    m_gameStep = nullptr;
    const std::vector<MenuTarget> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const MenuTarget target : waiting)
        m_windows.opened(target).show();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void MainWindow::Form_Unload() { m_windows.findDialog(FindDialogId::Shared).unload(); }

} // namespace tvt
