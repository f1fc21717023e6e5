#include "app/GameLoader.h"

#include "app/CommandLine.h"
#include "app/GameWatchList.h"
#include "app/GameWatcher.h"
#include "core/ApplicationInfo.h"
#include "documents/DocumentSource.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "platform/FreedMemory.h"
#include "platform/MessageBoxService.h"
#include "platform/Utf8Path.h"

#include <QMetaObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace tvt {

namespace {

// A problem as it is compared with those said before.
std::string problemKey(const GameDocuments::Problem& problem)
{
    return problem.documents + '\n' + problem.what;
}

} // namespace

// What a read hands to the windows: the documents, each as its text (a listing built so, a
// console list read from its stored form beside the windows, the form let go), and which of them
// are the same as the texts shown.
struct GameLoader::Read {
    GameDocuments documents;
    std::array<SharedText, kDocumentCount> texts;
    std::array<bool, kDocumentCount> same{};
};

GameLoader::GameLoader(GameInput input, DocumentSource& documents, MessageBoxService& messages,
                       std::vector<std::string> notes)
    : m_input(std::move(input)), m_documents(documents), m_messages(messages),
      m_notes(std::move(notes)), m_watcher(new GameWatcher(this))
{
    connect(m_watcher, &GameWatcher::changed, this, &GameLoader::filesChanged);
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
        return; // the first read, once; later ones come from changes and F5
    m_started = true;
    begin(Wait::None);
}

void GameLoader::readAgain()
{
    if (!m_started) {
        start();
        return;
    }
    if (m_busy) {
        m_pending = Wait::None; // at once, once the read under way is done
        return;
    }
    begin(Wait::None);
}

void GameLoader::filesChanged()
{
    if (!m_started)
        return;
    if (m_busy) {
        if (!m_pending)
            m_pending = Wait::ForQuiet;
        return;
    }
    begin(Wait::ForQuiet);
}

void GameLoader::begin(Wait wait)
{
    m_busy = true;
    m_thread = std::thread([this, wait, shown = m_shown] {
        // Everything the thread tells the windows goes to this object's thread as an event;
        // once this object is gone, Qt drops what is still on its way.
        const auto post = [this](std::function<void()> call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        };
        // What to watch is found first and watched before the game is read, so that a change
        // made while it is read is seen, and read once more after.
        auto watch = std::make_shared<GameWatchList>();
        try {
            *watch = gameWatchList(m_input);
        } catch (const std::exception&) {
            // Memory ran out on a walk of many folders: the read says what it finds, and fewer
            // changes are seen.
        }
        if (wait == Wait::ForQuiet && writtenWithin(watch->inputs, GameWatcher::kStillWriting)) {
            post([this, watch] { notQuietYet(*watch); }); // a pack still being copied
            return;
        }
        post([this, watch] {
            m_watcher->watch(*watch);
            m_readUnderWay = true;
            Q_EMIT readingStarted();
        });
        const auto progress = [this, &post](const GameReadProgress& step) {
            post(
                [this, done = int(step.done), steps = int(step.steps),
                 read = QString::fromStdString(step.read), files = qulonglong(step.files),
                 loose = step.looseFolder] { Q_EMIT progressed(done, steps, read, files, loose); });
        };
        auto read = std::make_shared<Read>();
        try {
            // The listings are built as the texts the windows show; the console lists come in
            // their stored forms, decoded here.
            GameInput input = m_input;
            input.listingsAs = BuiltAs::Text;
            read->documents = readGameDocuments(input, progress, &m_stop);
            giveBackFreedMemory(); // the trees of the read, now gone
            // Each document decoded to its text (when it came as its stored form) and compared
            // with the text shown, on a core of its own.
            std::vector<std::future<void>> decoded;
            for (std::size_t i = 0; i < read->texts.size(); ++i)
                if (read->documents.texts[i] || read->documents.storedForms[i])
                    decoded.push_back(std::async(std::launch::async, [&read, &shown, i] {
                        std::optional<std::string>& form = read->documents.storedForms[i];
                        SharedText text = std::move(read->documents.texts[i]);
                        if (!text && form) {
                            auto decoding = std::make_shared<DocumentText>();
                            if (!readStoredFormText(*form, decoding->text, decoding->lineStarts)
                                     .empty())
                                return; // put in place as its form, for the windows to say why
                            text = std::move(decoding);
                            form.reset();
                        }
                        read->same[i] = text && shown[i] && shown[i]->text == text->text;
                        read->texts[i] = std::move(text);
                    }));
            for (std::future<void>& done : decoded)
                done.get();
        } catch (const GameReadStopped&) {
            return; // the program is closing: nothing more to show
        } catch (const std::exception& error) {
            // Not a fault of an input, which readGameDocuments keeps, but of the system (memory).
            read->documents.problems.push_back(
                {"the documents of your game",
                 shownPath(utf8Path(m_input.folder)) + ": " + error.what()});
        }
        post([this, read] { finish(std::move(*read)); });
    });
}

void GameLoader::notQuietYet(const GameWatchList& list)
{
    m_thread.join();
    m_busy = false;
    m_watcher->watch(list); // so that the pack's own writes are seen from now on
    const std::optional<Wait> pending = std::exchange(m_pending, std::nullopt);
    if (pending == Wait::None)
        begin(Wait::None); // F5 meanwhile: read as the files are
    else
        m_watcher->waitForQuiet(); // and look again then
}

bool GameLoader::replaces(DocumentId id) const { return gameGives(m_input, id); }

void GameLoader::finish(Read read)
{
    m_thread.join();
    GameDocuments& documents = read.documents;
    // A document read again the same stays as it is, so that its viewers need not take it anew.
    for (std::size_t i = 0; i < documents.storedForms.size(); ++i) {
        if (read.same[i])
            continue;
        if (read.texts[i]) {
            m_shown[i] = read.texts[i];
            m_documents.setOwnText(static_cast<DocumentId>(i), std::move(read.texts[i]));
        } else if (std::optional<std::string>& form = documents.storedForms[i]) {
            m_shown[i] = nullptr;
            m_documents.setOwn(static_cast<DocumentId>(i), std::move(*form));
        } // else not built this time: it keeps what it showed
    }
    // Files that could not be read give no copies: those of the read before stay, as the
    // listings do.
    if (documents.copies)
        m_documents.setGameCopies(std::move(documents.copies));
    const bool first = !m_ready;
    m_ready = true;
    m_readUnderWay = false;

    std::vector<std::string> problems;
    std::vector<GameDocuments::Problem> fresh; // not said before
    for (const GameDocuments::Problem& problem : documents.problems) {
        problems.push_back(problemKey(problem));
        if (std::find(m_said.begin(), m_said.end(), problems.back()) == m_said.end())
            fresh.push_back(problem);
    }
    m_said = std::move(problems); // one that is gone and comes back is said again
    if (first) {
        // Said once, with what --documents could not show (a folder read before the game was).
        const std::vector<std::string> folderProblems = std::exchange(m_notesPending, false)
                                                            ? m_documents.folderProblems()
                                                            : std::vector<std::string>();
        if (!documents.problems.empty() || !m_notes.empty() || !folderProblems.empty())
            m_messages.show(gameProblemsMessage(documents.problems, m_notes, folderProblems),
                            kApplicationTitle);
        m_notes.clear();
        Q_EMIT ready();
    } else {
        Q_EMIT ready();
        if (!fresh.empty())
            m_messages.show(gameProblemsMessage(fresh, {}, {}, GameRead::Again), kApplicationTitle);
    }
    // A change or F5 while the message was up waited for it too.
    m_busy = false;
    beginPending();
}

void GameLoader::beginPending()
{
    if (const std::optional<Wait> wait = std::exchange(m_pending, std::nullopt))
        begin(*wait);
}

} // namespace tvt
