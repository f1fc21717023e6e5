// A cvar list whose one row has a description of 1, 10 or 100 million characters, in the cvar
// list viewer on the offscreen platform: opening it, a paint, End, Page Down and a find miss,
// each beside the same step on the shipped cvar list in the same run, and their ratio.
//
// Steps that show or move through the line (paint, End, Page Down) must cost what they cost on
// the shipped document, however long the line: their goal is a ratio of 2. Opening goes through
// the whole text once, so its goal is the ratio of the characters: no more per character than
// on the shipped document. A find miss is held to three times the ratio of a memchr pass over
// the same text, since a text that no longer fits in the caches costs more per character to go
// through. Beside the ratios stand the times themselves, against a second for opening and a
// tenth of a second for every other step.
#include "OffscreenBenchmark.h"
#include "ViewerBenchmark.h"

#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDump.h"
#include "documents/DocumentSource.h"
#include "documents/StoredFormWriter.h"
#include "find/CaseFold.h"
#include "find/FindEngine.h"
#include "find/FindFields.h"
#include "platform/MessageBoxService.h"
#include "platform/widgets/LayoutFont.h"
#include "support/StepSeconds.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerKind.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tvt {
namespace {

// The documents of the run: the shipped cvar list first, the baseline of every ratio.
struct Document {
    std::string name;
    DocumentSource source;
    std::size_t characters = 0;
    // The long row's line (the shipped list's longest) in the plain text.
    std::int32_t lineStart = 0;
    std::int32_t lineEnd = 0;
    std::u16string folded; // the find dialog's copy
};

std::vector<Document>& documents()
{
    static std::vector<Document> all;
    return all;
}

std::string readShippedDump()
{
    std::ifstream in(TVT_SOURCE_DIR "/documents/source/console-dump.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The help text of the row in the middle of the dump made as long as asked, of words as a
// description has them.
std::string storedFormWithLongRow(const std::vector<ConsoleRow>& shipped, std::size_t length)
{
    std::vector<ConsoleRow> rows = shipped;
    std::string& description = rows[rows.size() / 2].description;
    const std::string words = "Sets the distance at which a far model fades out, 0 off. ";
    description.clear();
    description.reserve(length);
    while (description.size() + words.size() <= length)
        description += words;
    description.append(length - description.size(), 'x');
    return writeStoredForm(buildConsoleDocument(ConsoleDocument::CvarList, std::move(rows)));
}

void addDocument(std::string name, DocumentSource source)
{
    Document document;
    document.name = std::move(name);
    document.source = std::move(source);
    documents().push_back(std::move(document));
}

class NoMessages final : public MessageBoxService {
public:
    void show(std::u16string_view, std::u16string_view) override {}
};

// The windows of one document's run; one at a time is open.
struct Session {
    explicit Session(const Document& document)
        : shown(document), windows(desktop.services(), document.source), view(open())
    {
    }
    ~Session()
    {
        windows.viewer(cvarListViewer()).unload();
        settleDeletes();
    }

    DocumentView* open()
    {
        windows.viewer(cvarListViewer()).show();
        auto* viewer = static_cast<ViewerWindow*>(windows.viewer(cvarListViewer()).widget());
        DocumentView* text = viewer->Text1();
        PaintWatch watch(text->viewport());
        watch.waitForOne();
        return text;
    }

    // Lets the view finish what it was asked to do, outside the time measured.
    void settle() const { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    const Document& shown;
    NativeDesktop desktop;
    WindowInstances windows;
    DocumentView* view;
};

// The session of the document, opened unless it is the one open.
Session& sessionFor(std::size_t index) { return sessionOf<Session>(documents()[index]); }

// From nothing to the cvar list viewer painted with the document.
void Open(benchmark::State& state, std::size_t index)
{
    openSession<Session>().reset();
    const Document& document = documents()[index];
    NativeDesktop desktop;
    WindowInstances windows(desktop.services(), document.source);
    WindowInstance& viewer = windows.viewer(cvarListViewer());
    for (auto _ : state) {
        viewer.show();
        PaintWatch watch(static_cast<ViewerWindow*>(viewer.widget())->Text1()->viewport());
        watch.waitForOne();
        state.PauseTiming();
        viewer.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A paint of the whole view, scrolled to the end of the long line.
void Paint(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    s.view->setSelStart(documents()[index].lineEnd);
    s.settle();
    PaintWatch watch(s.view->viewport());
    for (auto _ : state)
        s.view->viewport()->repaint();
    if (watch.paints == 0)
        state.SkipWithError("the view did not paint");
}

// End from the start of the long line, and the paint it asks for.
void End(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    const Document& document = documents()[index];
    for (auto _ : state) {
        state.PauseTiming();
        s.view->setSelStart(document.lineStart);
        s.settle();
        state.ResumeTiming();
        pressKey(*s.view, Qt::Key_End);
        s.view->viewport()->repaint();
    }
    if (s.view->caret() != document.lineEnd)
        state.SkipWithError("End did not reach the end of the line");
}

// Page Down from the end of the long line, and the paint it asks for.
void PageDown(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    const Document& document = documents()[index];
    for (auto _ : state) {
        state.PauseTiming();
        s.view->setSelStart(document.lineEnd);
        s.settle();
        state.ResumeTiming();
        pressKey(*s.view, Qt::Key_PageDown);
        s.view->viewport()->repaint();
    }
    if (s.view->caret() <= document.lineEnd)
        state.SkipWithError("Page Down did not move on");
}

// The Find command for a word that is nowhere in the document, from the start of the long
// line, with the view of the document as the one the dialog searches for.
void FindMiss(benchmark::State& state, std::size_t index)
{
    Session& s = sessionFor(index);
    const Document& document = documents()[index];
    s.view->setSelStart(document.lineStart);
    FindFields fields;
    fields.OwnerText = document.folded;
    fields.SearchText = u"zqxjvw";
    NoMessages messages;
    for (auto _ : state) {
        fields.LastPos = document.lineStart + 1;
        FindNext(fields, *s.view, messages);
        benchmark::DoNotOptimize(fields.LastPos);
    }
}

// memchr over the folded text for a byte that is not in it: the pace of memory, which a text
// that no longer fits in the caches slows down.
void Scan(benchmark::State& state, std::size_t index)
{
    const std::u16string& text = documents()[index].folded;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), 0xFF, text.size() * sizeof(char16_t)));
}

// Reads each document once in a view of its own, for its size, its long line and its folded
// copy.
void prepare(Document& document)
{
    DocumentView view;
    view.setDocument(DocumentId::CvarList, document.source);
    const std::u16string text = view.Text();
    document.characters = text.size();
    std::size_t longestStart = 0;
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        if (end - start > longest) {
            longest = end - start;
            longestStart = start;
        }
        start = end + 1;
    }
    document.lineStart = static_cast<std::int32_t>(longestStart);
    document.lineEnd = static_cast<std::int32_t>(longestStart + longest);
    document.folded = folded(text);
    if (document.folded.find(u"zqxjvw") != std::u16string::npos)
        std::fprintf(stderr, "%s holds the word that is to miss\n", document.name.c_str());
}

enum class Goal { Bounded, PerCharacter, AsTheScan, None };

struct Step {
    const char* name;
    void (*run)(benchmark::State&, std::size_t);
    Goal goal;
};

constexpr Step kSteps[] = {
    {"Open", Open, Goal::PerCharacter},
    {"Paint", Paint, Goal::Bounded},
    {"End", End, Goal::Bounded},
    {"PageDown", PageDown, Goal::Bounded},
    {"FindMiss", FindMiss, Goal::AsTheScan},
    {"Scan", Scan, Goal::None},
};

// Prints each step on each long line beside the same step on the shipped cvar list.
class RatioReporter final : public SecondsReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const Document& shipped = documents().front();
        std::printf(
            "\nratios (a cvar list with one long row / the shipped cvar list, %zu characters):\n",
            shipped.characters);
        std::printf("  %-10s %-5s %10s %11s %9s %8s\n", "step", "line", "time ms", "shipped ms",
                    "ratio", "goal");
        for (const Step& step : kSteps) {
            if (step.goal == Goal::None)
                continue;
            for (std::size_t i = 1; i < documents().size(); ++i) {
                const Document& document = documents()[i];
                const double ratio = stepRatio(step.name, document);
                if (ratio <= 0)
                    continue;
                double goal = 2;
                if (step.goal == Goal::PerCharacter)
                    goal = double(document.characters) / double(shipped.characters);
                else if (step.goal == Goal::AsTheScan)
                    goal = 3 * stepRatio("Scan", document);
                const double time = seconds(stepName(step.name, document.name));
                const double limit = step.goal == Goal::PerCharacter ? 1.0 : 0.1;
                std::printf("  %-10s %-5s %10.2f %11.3f %9.2f %8.1f  %s%s\n", step.name,
                            document.name.c_str(), time * 1e3,
                            seconds(stepName(step.name, shipped.name)) * 1e3, ratio, goal,
                            ratio <= goal ? "ok" : "OVER",
                            time <= limit ? "" : " (longer than a user waits)");
            }
        }
    }

private:
    // The step on the document over the same step on the shipped one; 0 when either is missing.
    double stepRatio(const char* step, const Document& document) const
    {
        return ratio(stepName(step, document.name), stepName(step, documents().front().name));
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

    const ConsoleDumpReadResult dump = readConsoleDump(readShippedDump());
    if (!dump.ok()) {
        std::fprintf(stderr, "the shipped console dump: line %zu: %s\n", dump.errorLine,
                     dump.error.c_str());
        return 1;
    }
    addDocument("shipped", DocumentSource());
    for (const std::size_t millions : {1, 10, 100}) {
        DocumentSource source;
        source.setOwn(DocumentId::CvarList, storedFormWithLongRow(dump.rows, millions * 1000000));
        addDocument(std::to_string(millions) + "M", std::move(source));
    }
    for (Document& document : documents())
        prepare(document);

    std::vector<std::string> names;
    for (const Document& document : documents())
        names.push_back(document.name);
    registerSteps(kSteps, names);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    openSession<Session>().reset();
    benchmark::Shutdown();
    return 0;
}
