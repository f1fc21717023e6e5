// The five reference documents grown a hundredfold (each row of their sources repeated 100
// times under names of its own, built as docgen builds them, and read as --documents reads a
// folder) beside the shipped ones, in one run: the cvar list viewer opened to its first paint,
// its find dialog opened, F2 to the next hit, F2 on a word that is nowhere (to the "0 Results"
// box painted), and the start with --documents against the plain start.
//
// A step must not cost much more on the large documents than on the shipped ones: opening a
// viewer at most twice, F2 and the find dialog at most 1.5 times, the start with the folder at
// most twice the plain one. On the shipped documents every step stays within a frame (16 ms).
#include "OffscreenBenchmark.h"
#include "ViewerBenchmark.h"

#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDump.h"
#include "documents/DocumentCatalogue.h"
#include "documents/DocumentSource.h"
#include "documents/ListingDocuments.h"
#include "documents/Manifest.h"
#include "documents/PackListing.h"
#include "documents/StoredFormWriter.h"
#include "find/FindDialog.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/LayoutFont.h"
#include "support/GrownSources.h"
#include "support/StepSeconds.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerKind.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tvt {
namespace {

namespace fs = std::filesystem;
using bench::readSource;

constexpr int kCopies = 100;
constexpr double kFrameSeconds = 0.016;
// Found throughout the cvar list's help texts, and nowhere in it.
constexpr std::u16string_view kHitWord = u"amount";
constexpr std::u16string_view kMissWord = u"zqxjvw";

// A manifest with each file there kCopies times, under names of its own in the same folder
// ("eyeball.tth", "eyeball_1.tth" ...); an empty folder stays one.
std::string grownManifest(std::string_view manifest)
{
    std::string grown;
    grown.reserve(manifest.size() * (kCopies + 1));
    for (int copy = 0; copy < kCopies; ++copy) {
        std::size_t at = 0;
        while (at < manifest.size()) {
            std::size_t end = manifest.find('\n', at);
            if (end == std::string_view::npos)
                end = manifest.size();
            const std::string_view line = manifest.substr(at, end - at);
            at = end + 1;
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos) {
                if (copy == 0 && !line.empty())
                    grown.append(line).push_back('\n');
                continue;
            }
            const std::string_view path = line.substr(0, tab);
            const std::size_t nameStart = path.rfind('/') + 1; // npos + 1 is 0
            std::size_t dot = path.rfind('.');
            if (dot == std::string_view::npos || dot < nameStart)
                dot = path.size();
            grown.append(path.substr(0, dot));
            // A piece at a time: g++ 12 at -O3 takes a literal put before a temporary string for
            // an overlap that cannot happen (-Wrestrict).
            if (copy > 0)
                grown.append(1, '_').append(std::to_string(copy));
            grown.append(path.substr(dot)).append(line.substr(tab)).push_back('\n');
        }
    }
    return grown;
}

FolderTree grownTree(const fs::path& manifest)
{
    return readManifest(grownManifest(readSource(manifest)), manifest.string());
}

// The five documents, grown, written into folder under their file names.
void writeGrownDocuments(const fs::path& folder)
{
    const std::vector<ConsoleRow> rows = bench::grownConsoleRows(kCopies);
    std::map<DocumentId, std::string> forms;
    forms[DocumentId::CvarList] =
        writeStoredForm(buildConsoleDocument(ConsoleDocument::CvarList, rows));
    forms[DocumentId::CommandList] =
        writeStoredForm(buildConsoleDocument(ConsoleDocument::CommandList, std::move(rows)));
    forms[DocumentId::ModelListing] =
        modelListingDocument(grownTree("model-listing.manifest").root(), StoredBlankLines::Drop)
            .bytes;
    forms[DocumentId::CharacterListing] =
        characterListingDocument(grownTree("character-listing.manifest").root()).bytes;
    std::vector<FolderTree> packs;
    for (const PackListingSection& section : packListingSections())
        packs.push_back(grownTree(fs::path("pack") / (std::string(section.pack) + ".manifest")));
    forms[DocumentId::PackListing] = packListingDocument(packs, StoredBlankLines::Drop).bytes;
    fs::create_directories(folder);
    for (const auto& [id, form] : forms)
        std::ofstream(folder / catalogueEntry(id).fileName, std::ios::binary) << form;
}

// The documents of the run: the shipped ones first, the baseline of every ratio.
struct Documents {
    std::string name;
    std::optional<fs::path> folder; // as given to --documents
    DocumentSource source;
    std::size_t cvarCharacters = 0;
};

std::vector<Documents>& documents()
{
    static std::vector<Documents> all;
    return all;
}

// Closes every message box once it has painted, as a user who reads it would, and counts them.
class MessageBoxCloser final : public QObject {
public:
    MessageBoxCloser() { qApp->installEventFilter(this); }
    ~MessageBoxCloser() override { qApp->removeEventFilter(this); }
    int closed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++closed;
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
            }
        return false;
    }
};

// The cvar list viewer of one set of documents, open, with its find dialog instance.
struct Session {
    explicit Session(const Documents& set)
        : shown(set), windows(desktop.services(), set.source),
          finder(windows.findDialog(viewerKind(cvarListViewer()).findDialog))
    {
        open();
    }
    ~Session()
    {
        finder.unload();
        windows.viewer(cvarListViewer()).unload();
        settleDeletes();
    }

    void open()
    {
        windows.viewer(cvarListViewer()).show();
        viewer = static_cast<ViewerWindow*>(windows.viewer(cvarListViewer()).widget());
        PaintWatch watch(viewer->Text1()->viewport());
        watch.waitForOne();
    }

    void reopen()
    {
        finder.unload();
        windows.viewer(cvarListViewer()).unload();
        settleDeletes();
        open();
    }

    DocumentView& view() const { return *viewer->Text1(); }

    // The Search button, to the dialog active and painted.
    FindDialog* openFinder()
    {
        viewer->Command1()->click();
        FindDialog* dialog = finder.dialog();
        PaintWatch watch(dialog);
        while (watch.paints == 0 || QApplication::activeWindow() != dialog)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return dialog;
    }

    void closeFinder()
    {
        finder.unload();
        settleDeletes();
        viewer->activateWindow();
        while (QApplication::activeWindow() != viewer)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // The word (folded) as the dialog's search text, typed into it; nothing selected.
    void searchFor(std::u16string_view word)
    {
        view().setSelStart(0);
        FindDialog* dialog = openFinder();
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))
            ->setText(QString::fromUtf16(word.data(), qsizetype(word.size())));
        closeFinder();
    }

    const Documents& shown;
    NativeDesktop desktop;
    WindowInstances windows;
    FindDialogInstance& finder;
    ViewerWindow* viewer = nullptr;
};

std::unique_ptr<Session>& session()
{
    static std::unique_ptr<Session> current;
    return current;
}

Session& sessionFor(std::size_t index) { return sessionOf(session(), documents()[index]); }

// The menu command to the viewer painted with its document.
void Open(benchmark::State& state, std::size_t index)
{
    session().reset();
    NativeDesktop desktop;
    WindowInstances windows(desktop.services(), documents()[index].source);
    WindowInstance& viewer = windows.viewer(cvarListViewer());
    for (auto _ : state) {
        viewer.show();
        PaintWatch watch(static_cast<ViewerWindow*>(viewer.widget())->Text1()->viewport());
        watch.waitForOne();
        state.PauseTiming();
        viewer.unload();
        settleDeletes();
        state.ResumeTiming();
    }
}

// The Search button to the find dialog shown, active and painted, again on a viewer whose text
// the dialog has taken before.
void FindOpen(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    s.openFinder();
    s.closeFinder();
    for (auto _ : state) {
        s.openFinder();
        state.PauseTiming();
        s.closeFinder();
        state.ResumeTiming();
    }
}

// The same, the first time on a viewer just opened.
void FindOpenFirst(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    for (auto _ : state) {
        state.PauseTiming();
        s.reopen();
        state.ResumeTiming();
        s.openFinder();
        state.PauseTiming();
        s.closeFinder();
        state.ResumeTiming();
    }
}

// F2 in the viewer, from one hit of a word to the next, with the paint it asks for.
void F2(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    const std::u16string text = s.view().Text();
    std::u16string lower = text;
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
    const std::size_t first = lower.find(kHitWord);
    if (first == std::u16string::npos) {
        state.SkipWithError("the word is not in the document");
        return;
    }
    s.view().setSelStart(std::int32_t(first));
    s.view().setSelLength(std::int32_t(kHitWord.size()));
    QCoreApplication::processEvents();
    std::int64_t moved = 0;
    for (auto _ : state) {
        const std::int32_t before = s.view().SelStart();
        pressKey(s.view(), Qt::Key_F2);
        s.view().viewport()->repaint();
        moved += s.view().SelStart() != before;
    }
    if (moved != state.iterations())
        state.SkipWithError("F2 did not move to the next hit");
}

// F2 on a word that is nowhere: both passes over the text, then the "0 Results" box to its
// first paint and closed.
void Miss(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    s.searchFor(kMissWord);
    MessageBoxCloser closer;
    for (auto _ : state) {
        pressKey(s.view(), Qt::Key_F2);
        QCoreApplication::processEvents();
    }
    if (closer.closed != state.iterations())
        state.SkipWithError("the box did not come up once a press");
}

// The program started as a process of its own (bench/startup/ProgramProbe.cpp, which starts
// as src/main.cpp does and says so at its first paint), with --documents FOLDER where there is
// one: the seconds to its first paint, or a negative time when it failed.
double startProgram(const std::optional<fs::path>& folder)
{
    const std::string probe = TVT_BINARY_DIR "/bench/startup/tvt_startup_probe";
    std::vector<std::string> arguments{probe};
    if (folder) {
        arguments.emplace_back("--documents");
        arguments.push_back(folder->string());
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int told[2];
    if (pipe(told) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, told[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, told[0]);
    // What Qt says on the offscreen platform is not wanted.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, probe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(told[1]);
    char said[16] = {};
    const ssize_t got = spawned == 0 ? read(told[0], said, sizeof said - 1) : -1;
    const auto painted = std::chrono::steady_clock::now();
    close(told[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || got <= 0 || std::string_view(said).rfind("painted", 0) != 0)
        return -1;
    return std::chrono::duration<double>(painted - start).count();
}

// From starting the program to its main window painted, with --documents FOLDER for the large
// documents.
void Start(benchmark::State& state, std::size_t index)
{
    session().reset();
    const Documents& shown = documents()[index];
    for (auto _ : state) {
        const double seconds = startProgram(shown.folder);
        if (seconds < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

struct Step {
    const char* name;
    void (*run)(benchmark::State&, std::size_t);
    double ratio; // at most this many times the shipped step; 0 for no goal
    const char* what;
};

constexpr Step kSteps[] = {
    {"Open", Open, 2, "menu command to the cvar list viewer painted"},
    {"FindOpen", FindOpen, 1.5, "the find dialog opened (again)"},
    {"FindOpenFirst", FindOpenFirst, 1.5, "the find dialog opened, first on the viewer"},
    {"F2", F2, 1.5, "F2 to the next hit, per press"},
    {"Miss", Miss, 0, "F2 on a miss, to the \"0 Results\" box"},
    {"Start", Start, 2, "start to the main window painted (--documents)"},
};

class RatioReporter final : public SecondsReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const Documents& shipped = documents().front();
        std::printf("\nratios (the documents grown %dx / the shipped ones; cvar list %zu and %zu "
                    "characters):\n",
                    kCopies, shipped.cvarCharacters, documents().back().cvarCharacters);
        std::printf("  %-46s %11s %9s %7s %6s  %s\n", "step", "shipped ms", "large ms", "ratio",
                    "goal", "");
        for (const Step& step : kSteps) {
            const double baseline = seconds(stepName(step.name, shipped.name));
            if (baseline <= 0)
                continue;
            const bool inFrame = baseline <= kFrameSeconds;
            for (std::size_t i = 1; i < documents().size(); ++i) {
                const double measured = seconds(stepName(step.name, documents()[i].name));
                if (measured <= 0)
                    continue;
                const double ratio = measured / baseline;
                std::printf("  %-46s %11.2f %9.2f %7.2f %6s  %s%s\n", step.what, baseline * 1e3,
                            measured * 1e3, ratio,
                            step.ratio > 0 ? std::to_string(step.ratio).substr(0, 3).c_str() : "-",
                            step.ratio == 0 || ratio <= step.ratio ? "ok" : "OVER",
                            step.name == std::string_view("Start") || inFrame
                                ? ""
                                : " (OVER a frame on the shipped documents)");
            }
        }
    }
};

} // namespace
} // namespace tvt

int main(int argc, char** argv)
{
    using namespace tvt;
    useOffscreenPlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    substituteLayoutFont();
    benchmark::Initialize(&argc, argv);

    // TVT_LARGE_DOCUMENTS=FOLDER keeps the documents there, to be shown with --documents.
    const QString kept = qEnvironmentVariable("TVT_LARGE_DOCUMENTS");
    const fs::path folder =
        !kept.isEmpty()
            ? fs::path(kept.toStdString())
            : fs::temp_directory_path() /
                  ("tvt-large-documents-" + std::to_string(QCoreApplication::applicationPid()));
    try {
        writeGrownDocuments(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the large documents: %s\n", error.what());
        if (kept.isEmpty())
            fs::remove_all(folder);
        return 1;
    }
    documents().push_back({"shipped", std::nullopt, DocumentSource(), 0});
    std::vector<std::string> problems;
    documents().push_back(
        {std::to_string(kCopies) + "x", folder, DocumentSource::fromFolder(folder, problems), 0});
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    for (Documents& set : documents()) {
        DocumentView view;
        view.setDocument(DocumentId::CvarList, set.source);
        set.cvarCharacters = view.toPlainText().size();
    }

    std::vector<std::string> names;
    for (const Documents& set : documents())
        names.push_back(set.name);
    registerSteps(kSteps, names, [](const Step& step, benchmark::internal::Benchmark& registered) {
        if (step.run == Start) // a process of its own: its wall time
            registered.UseManualTime()->Iterations(10);
    });

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    session().reset();
    benchmark::Shutdown();
    if (kept.isEmpty())
        fs::remove_all(folder);
    return 0;
}
