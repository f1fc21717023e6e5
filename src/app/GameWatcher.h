#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QFileSystemWatcher;

namespace tvt {

struct GameWatchList;

// Watches the files and folders a game is read from, and tells once a burst of changes has been
// quiet for a moment: a copy of a large pack, or of a mod's many loose files, is then read once,
// not at each of its writes.
class GameWatcher final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kQuiet{400};
    // A pack written within this is taken as still being written (copied): shorter than the
    // quiet, so that a copy that ended as the quiet began is read at once.
    static constexpr std::chrono::milliseconds kStillWriting{200};

    explicit GameWatcher(QObject* parent = nullptr);

    // Watches what the list holds and nothing else: what was watched and is not in it is let go,
    // what is new is added (a folder that has just appeared among them). Applied on the thread the
    // watcher lives in, from a list found on another.
    void watch(const GameWatchList& list);
    // Tells changed() once more after a quiet moment, whether or not a change is seen meanwhile:
    // for files found still being written.
    void waitForQuiet();

Q_SIGNALS:
    // Something watched changed, and nothing more has for kQuiet.
    void changed();

private:
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer m_quiet;
};

} // namespace tvt
