#include "app/GameWatcher.h"

#include "app/GameWatchList.h"
#include "platform/Utf8Path.h"

#include <QFileSystemWatcher>
#include <QSet>
#include <QStringList>

namespace tvt {

namespace {

void addPaths(const std::vector<std::filesystem::path>& paths, QSet<QString>& to)
{
    for (const std::filesystem::path& path : paths)
        to.insert(QString::fromStdString(utf8Path(path)));
}

} // namespace

GameWatcher::GameWatcher(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuiet);
    // Each change starts the quiet time anew.
    const auto changeSeen = [this] { m_quiet.start(); };
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, changeSeen);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, changeSeen);
    connect(&m_quiet, &QTimer::timeout, this, &GameWatcher::changed);
}

void GameWatcher::watch(const GameWatchList& list)
{
    QSet<QString> wanted;
    addPaths(list.folders, wanted);
    addPaths(list.inputs, wanted);
    addPaths(list.looseFiles, wanted);
    // A watched file or folder that was removed has left the watcher's lists already; one that is
    // back is added again here.
    QStringList gone;
    QSet<QString> watched;
    for (const QStringList& paths : {m_watcher->directories(), m_watcher->files()})
        for (const QString& path : paths) {
            watched.insert(path);
            if (!wanted.contains(path))
                gone << path;
        }
    QStringList added;
    for (const QString& path : wanted)
        if (!watched.contains(path))
            added << path;
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
    if (!added.isEmpty())
        m_watcher->addPaths(added); // one that has gone again meanwhile is left out, unsaid
}

void GameWatcher::waitForQuiet() { m_quiet.start(); }

} // namespace tvt
