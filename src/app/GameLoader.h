#pragma once

#include "documents/GameDocuments.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tvt {

class DocumentSource;
class MessageBoxService;

// Reads the user's game (TarnwickVelmoraTool GAME_FOLDER) beside the windows, on a thread of
// its own, so that the main window is up at once and can show how far reading has come. Once
// the game is read, its documents take the place of the built-in ones in documents; if some
// could not be built, one message says which and why, and the built-in ones stay for them.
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

    // Starts reading; once only, a later call does nothing.
    void start();
    // Until the game's documents are in place (from before reading starts, so that a window
    // asked for in the moment before the main window's first paint waits too).
    bool isReading() const { return !m_ready; }
    // Whether the document is one the game gives, so that a viewer of it waits for the game.
    bool replaces(DocumentId id) const;
    const GameInput& input() const { return m_input; }

Q_SIGNALS:
    // A step of reading ended: done of steps, and what was read ("pack003.vpk", 1,234 files).
    void progressed(int done, int steps, const QString& read, qulonglong files);
    // The documents are in place (and the message, if any, dismissed).
    void ready();

private:
    void finish(GameDocuments documents);

    GameInput m_input;
    DocumentSource& m_documents;
    MessageBoxService& m_messages;
    std::vector<std::string> m_notes;
    bool m_notesPending = true; // the folder's problems are yet to be said
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_started = false;
    bool m_ready = false;
};

} // namespace tvt
