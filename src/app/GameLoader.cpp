#include "app/GameLoader.h"

#include "app/CommandLine.h"
#include "core/ApplicationInfo.h"
#include "documents/DocumentSource.h"
#include "platform/MessageBoxService.h"
#include "platform/Utf8Path.h"

#include <QMetaObject>

#include <memory>
#include <utility>

namespace tvt {

GameLoader::GameLoader(GameInput input, DocumentSource& documents, MessageBoxService& messages,
                       std::vector<std::string> notes)
    : m_input(std::move(input)), m_documents(documents), m_messages(messages),
      m_notes(std::move(notes))
{
}

GameLoader::~GameLoader()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void GameLoader::start()
{
    if (m_started)
        return; // the game is read once
    m_started = true;
    m_thread = std::thread([this] {
        // Everything the thread tells the windows goes to this object's thread as an event;
        // once this object is gone, Qt drops what is still on its way.
        const auto progress = [this](const GameReadProgress& step) {
            QMetaObject::invokeMethod(
                this,
                [this, done = int(step.done), steps = int(step.steps),
                 read = QString::fromStdString(step.read),
                 files = qulonglong(step.files)] { Q_EMIT progressed(done, steps, read, files); },
                Qt::QueuedConnection);
        };
        auto read = std::make_shared<GameDocuments>();
        try {
            *read = readGameDocuments(m_input, progress, &m_stop);
        } catch (const GameReadStopped&) {
            return; // the program is closing: nothing more to show
        } catch (const std::exception& error) {
            // Not a fault of an input, which readGameDocuments keeps, but of the system (memory).
            read->problems.push_back(
                {"the documents of your game", utf8Path(m_input.folder) + ": " + error.what()});
        }
        QMetaObject::invokeMethod(
            this, [this, read] { finish(std::move(*read)); }, Qt::QueuedConnection);
    });
}

bool GameLoader::replaces(DocumentId id) const
{
    switch (id) {
    case DocumentId::CharacterListing:
    case DocumentId::ModelListing:
    case DocumentId::PackListing: return !m_input.folder.empty();
    case DocumentId::CvarList:
    case DocumentId::CommandList: return m_input.consoleDump.has_value();
    case DocumentId::Help: return false;
    }
    return false;
}

void GameLoader::finish(GameDocuments documents)
{
    m_thread.join();
    for (std::size_t i = 0; i < documents.storedForms.size(); ++i)
        if (std::optional<std::string>& form = documents.storedForms[i])
            m_documents.setOwn(static_cast<DocumentId>(i), std::move(*form));
    m_documents.setGameCopies(std::move(documents.copies));
    m_ready = true;
    // Said once, with what --documents could not show (a folder read before the game was).
    const std::vector<std::string> folderProblems = std::exchange(m_notesPending, false)
                                                        ? m_documents.folderProblems()
                                                        : std::vector<std::string>();
    if (!documents.problems.empty() || !m_notes.empty() || !folderProblems.empty())
        m_messages.show(gameProblemsMessage(documents.problems, m_notes, folderProblems),
                        kApplicationTitle);
    m_notes.clear();
    Q_EMIT ready();
}

} // namespace tvt
