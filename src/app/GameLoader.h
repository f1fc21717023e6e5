#pragma once

#include "documents/GameDocuments.h"

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tvt {

class DocumentSource;
class GameWatcher;
class MessageBoxService;
struct GameWatchList;

// Reads the user's game (TarnwickVelmoraTool GAME_FOLDER) beside the windows, on a thread of
// its own, so that the main window is up at once and can show how far reading has come. Once
// the game is read, its documents take the place of the built-in ones in documents; if some
// could not be built, one message says which and why, and the built-in ones stay for them.
//
// While the game is shown, its folder, its packs, its loose folders and their files and the
// console dump are watched: a change read again once it has been quiet for a moment (a pack
// still being written is waited for), or at once with readAgain (F5), on a thread as the first
// read is. A change during a read asks for one more read after it. Each read puts in place the
// documents it could build; the others keep what they showed before (the game's earlier text,
// or the built-in one), and what is wrong is said once, not again for each read while it lasts.
class GameLoader final : public QObject {
    Q_OBJECT

public:
    // notes are what the command line asked for and the program could not use, said in the
    // same message as the game's faults once the game is read.
    GameLoader(GameInput input, DocumentSource& documents, MessageBoxService& messages,
               std::vector<std::string> notes = {});
    // Stops reading (at the end of the step under way) and waits for it.
    ~GameLoader() override;
    GameLoader(const GameLoader&) = delete;
    GameLoader& operator=(const GameLoader&) = delete;

    // Starts the first read; once only, a later call does nothing.
    void start();
    // Reads the game again at once (F5): after the read under way, if there is one. Before the
    // first read has started, starts it.
    void readAgain();
    // Until the game's documents are in place (from before reading starts, so that a window
    // asked for in the moment before the main window's first paint waits too).
    bool isReading() const { return !m_ready; }
    // From readingStarted to ready: a read, the first or a later one, is under way.
    bool isReadUnderWay() const { return m_readUnderWay; }
    // From a read asked for (start, readAgain, a change) to the end of its ready and message, and
    // of the read asked for meanwhile, if any: the game may yet change.
    bool isBusy() const { return m_busy; }
    // Whether the document is one the game gives, so that a viewer of it waits for the game.
    bool replaces(DocumentId id) const;
    const GameInput& input() const { return m_input; }

Q_SIGNALS:
    // A read of the game's files begins (the first, or one again).
    void readingStarted();
    // A step of reading ended: done of steps, and what was read ("pack003.vpk", 1,234 files);
    // looseFolder when it was a folder of loose files ("materials").
    void progressed(int done, int steps, const QString& read, qulonglong files, bool looseFolder);
    // The documents of a read are in place. After the first read the message, if any, has been
    // dismissed by now; after a later one it comes next, so that the windows show what could be
    // built while it is read.
    void ready();

private:
    // Whether a read looks first for packs still being written (a change seen), or reads at once.
    enum class Wait { None, ForQuiet };
    struct Read;

    void begin(Wait wait);
    void filesChanged();
    void notQuietYet(const GameWatchList& list);
    void finish(Read read);
    // Starts the read asked for while one was under way, if any.
    void beginPending();

    GameInput m_input;
    DocumentSource& m_documents;
    MessageBoxService& m_messages;
    std::vector<std::string> m_notes;
    bool m_notesPending = true; // the folder's problems are yet to be said
    GameWatcher* m_watcher = nullptr;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_started = false;
    bool m_ready = false;
    bool m_busy = false; // from a read's start to the end of its finish, message included
    bool m_readUnderWay = false;
    std::optional<Wait> m_pending; // a read asked for while one was under way
    // What was wrong with the game as last said, so that it is not said again while it lasts.
    std::vector<std::string> m_said;
    // Each text put in place, so that a document read again the same is left as it is.
    std::array<SharedText, kDocumentCount> m_shown;
};

} // namespace tvt
