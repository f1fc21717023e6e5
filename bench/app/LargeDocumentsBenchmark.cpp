// The five reference documents grown a hundredfold (each row of their sources repeated 100
// times under names of its own, built as docgen builds them, and read as --documents reads a
// folder) beside the shipped ones, in one run: the cvar list viewer opened to its first paint,
// its find dialog opened, F2 to the next hit, F2 on a word that is nowhere (to the "0 Results"
// box painted), and the start with --documents against the plain start.
//
// A step must not cost much more on the large documents than on the shipped ones: opening a
// viewer at most twice, F2 and the find dialog at most 1.5 times, the start with the folder at
// most twice the plain one. On the shipped documents every step stays within a frame (16 ms).
//
// Beside them, the reading of a --documents folder itself: the hundredfold one, and one holding
// the two console lists grown a thousandfold (the cvar list 174 MB), each against a bare pass
// over the same files that only reads them and widens each byte to 16 bits once. The
// thousandfold read takes at most 1.2 times that pass, and its peak memory (a process of its
// own) is at most 1.2 times the UTF-16 text it reads.
#include "OffscreenBenchmark.h"
#include "ViewerBenchmark.h"

#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDump.h"
#include "documents/DocumentCatalogue.h"
#include "documents/DocumentSource.h"
#include "documents/InputFile.h"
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
#include <future>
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
// The console lists as the largest documents a folder is read with.
constexpr int kReadCopies = 1000;
constexpr double kReadRatio = 1.2;   // the read against the bare pass
constexpr double kMemoryRatio = 1.2; // its peak against the UTF-16 text read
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

// The two console lists grown kReadCopies times, written into folder under their file names.
void writeReadDocuments(const fs::path& folder)
{
    const std::vector<ConsoleRow> rows = bench::grownConsoleRows(kReadCopies);
    fs::create_directories(folder);
    for (const auto& [id, document] :
         {std::pair{DocumentId::CvarList, ConsoleDocument::CvarList},
          std::pair{DocumentId::CommandList, ConsoleDocument::CommandList}})
        std::ofstream(folder / catalogueEntry(id).fileName, std::ios::binary)
            << writeStoredForm(buildConsoleDocument(document, rows));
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

Session& sessionFor(std::size_t index) { return sessionOf<Session>(documents()[index]); }

// The menu command to the viewer painted with its document.
void Open(benchmark::State& state, std::size_t index)
{
    openSession<Session>().reset();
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
    openSession<Session>().reset();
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

// The folders whose reading is measured: the hundredfold documents and the thousandfold lists.
struct ReadFolder {
    std::string name;
    fs::path folder;
};

std::vector<ReadFolder>& readFolders()
{
    static std::vector<ReadFolder> all;
    return all;
}

// The folder read as --documents reads it (each document on a thread of its own), to every
// document's text and line starts in place; the source is let go outside the timing.
void Read(benchmark::State& state, const fs::path& folder)
{
    for (auto _ : state) {
        std::vector<std::string> problems;
        std::optional<DocumentSource> source = DocumentSource::fromFolder(folder, problems);
        if (!problems.empty()) {
            state.SkipWithError(problems.front().c_str());
            return;
        }
        state.PauseTiming();
        source.reset();
        state.ResumeTiming();
    }
}

// The bare pass a read is measured against: a document file read through InputFile, a block of
// 64 KiB at a time, and each byte widened to 16 bits once into a text sized once.
std::u16string widenedFile(const fs::path& file)
{
    InputFile input(file);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(input.size()));
    std::vector<char> block(64 * 1024);
    std::vector<char16_t> wide(block.size());
    for (;;) {
        input.stream().read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(input.stream().gcount());
        for (std::size_t i = 0; i < got; ++i)
            wide[i] = static_cast<unsigned char>(block[i]);
        text.append(wide.data(), got);
        if (got < block.size())
            return text;
    }
}

// Every document file of the folder through that pass, each on a thread of its own as the
// source reads them.
std::vector<std::u16string> widenedFolder(const fs::path& folder)
{
    std::vector<std::future<std::u16string>> pending;
    for (const CatalogueEntry& entry : documentCatalogue())
        if (entry.id != DocumentId::Help && fs::exists(folder / entry.fileName))
            pending.push_back(std::async(std::launch::async, widenedFile, folder / entry.fileName));
    std::vector<std::u16string> texts;
    for (std::future<std::u16string>& text : pending)
        texts.push_back(text.get());
    return texts;
}

void BareRead(benchmark::State& state, const fs::path& folder)
{
    for (auto _ : state) {
        std::optional<std::vector<std::u16string>> texts = widenedFolder(folder);
        state.PauseTiming();
        texts.reset();
        state.ResumeTiming();
    }
}

struct ReadStep {
    const char* name;
    void (*run)(benchmark::State&, const fs::path&);
};

constexpr ReadStep kReadSteps[] = {{"Read", Read}, {"BareRead", BareRead}};

// The process's peak resident set (VmHWM), in bytes.
long long peakBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}

// A child's part (this program run again as "--peak read|bare FOLDER"): the folder read by the
// source or by the bare pass, then "PEAK TEXT" printed, its peak and the UTF-16 bytes it read.
int printPeak(std::string_view how, const fs::path& folder)
{
    std::size_t textBytes = 0;
    if (how == "read") {
        std::vector<std::string> problems;
        const DocumentSource source = DocumentSource::fromFolder(folder, problems);
        if (!problems.empty())
            return 1;
        for (const CatalogueEntry& entry : documentCatalogue())
            if (source.isOwn(entry.id))
                textBytes += source.text(entry.id)->text.size() * sizeof(char16_t);
    } else {
        for (const std::u16string& text : widenedFolder(folder))
            textBytes += text.size() * sizeof(char16_t);
    }
    std::printf("%lld %zu\n", peakBytes(), textBytes);
    return 0;
}

// The peak and text bytes a child gives for the folder, or nullopt when it failed.
std::optional<std::pair<long long, long long>> childPeak(const char* how, const fs::path& folder)
{
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string option = "--peak";
    std::string role = how;
    std::string where = folder.string();
    char* argv[] = {self.data(), option.data(), role.data(), where.data(), nullptr};
    int told[2];
    if (pipe(told) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, told[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, told[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(told[1]);
    std::string said;
    char buffer[64];
    for (ssize_t got = 0; spawned == 0 && (got = read(told[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(told[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    long long peak = 0;
    long long textBytes = 0;
    std::istringstream(said) >> peak >> textBytes;
    if (peak <= 0 || textBytes <= 0)
        return std::nullopt;
    return std::pair{peak, textBytes};
}

// The peaks of reading the folder, by the source and by the bare pass, each in a process of its
// own, with the UTF-16 bytes read.
struct ReadPeaks {
    long long read = 0;
    long long bare = 0;
    long long textBytes = 0;
};

std::map<std::string, ReadPeaks>& readPeaks()
{
    static std::map<std::string, ReadPeaks> all;
    return all;
}

void Peak(benchmark::State& state, const ReadFolder& read)
{
    for (auto _ : state) {
        const auto source = childPeak("read", read.folder);
        const auto bare = childPeak("bare", read.folder);
        if (!source || !bare) {
            state.SkipWithError("a child process failed");
            return;
        }
        readPeaks()[read.name] = {source->first, bare->first, source->second};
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
        std::printf("\nreading a --documents folder (the source / a bare pass reading each file "
                    "and widening each byte once):\n");
        std::printf("  %-46s %11s %9s %7s %6s\n", "folder", "source ms", "bare ms", "ratio",
                    "goal");
        for (const ReadFolder& read : readFolders()) {
            const double ratio =
                this->ratio(stepName("Read", read.name), stepName("BareRead", read.name));
            if (ratio <= 0)
                continue;
            const bool goal = read.name == readFolders().back().name;
            std::printf("  %-46s %11.1f %9.1f %7.2f %6s  %s\n", read.name.c_str(),
                        seconds(stepName("Read", read.name)) * 1e3,
                        seconds(stepName("BareRead", read.name)) * 1e3, ratio,
                        goal ? std::to_string(kReadRatio).substr(0, 3).c_str() : "-",
                        !goal || ratio <= kReadRatio ? "ok" : "OVER");
        }
        for (const auto& [name, peaks] : readPeaks()) {
            const double ratio = double(peaks.read) / double(peaks.textBytes);
            std::printf("  peak memory reading %s: %.0f MB for %.0f MB of UTF-16 text: %.2f "
                        "(goal %.1f) %s; the bare pass %.0f MB (%.2f)\n",
                        name.c_str(), double(peaks.read) / 1e6, double(peaks.textBytes) / 1e6,
                        ratio, kMemoryRatio, ratio <= kMemoryRatio ? "ok" : "OVER",
                        double(peaks.bare) / 1e6, double(peaks.bare) / double(peaks.textBytes));
        }
    }
};

} // namespace
} // namespace tvt

int main(int argc, char** argv)
{
    using namespace tvt;
    if (argc == 4 && std::string_view(argv[1]) == "--peak")
        return printPeak(argv[2], argv[3]);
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
    const fs::path readFolder = folder / (std::to_string(kReadCopies) + "x");
    try {
        writeGrownDocuments(folder);
        writeReadDocuments(readFolder);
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
    readFolders() = {{std::to_string(kCopies) + "x", folder},
                     {std::to_string(kReadCopies) + "x", readFolder}};
    for (const ReadFolder& read : readFolders()) {
        for (const ReadStep& step : kReadSteps)
            benchmark::RegisterBenchmark(
                stepName(step.name, read.name).c_str(),
                [run = step.run, &read](benchmark::State& state) { run(state, read.folder); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime(); // the reading is on threads of its own
    }
    benchmark::RegisterBenchmark(stepName("Peak", readFolders().back().name).c_str(),
                                 [](benchmark::State& state) { Peak(state, readFolders().back()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    openSession<Session>().reset();
    benchmark::Shutdown();
    if (kept.isEmpty())
        fs::remove_all(folder);
    return 0;
}
