// Start-up and the opening of each viewer on the offscreen platform, each beside a bare Qt
// baseline doing the same visible work, and their ratio.
#include "OffscreenBenchmark.h"

#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentCatalogue.h"
#include "documents/StoredFormReader.h"
#include "platform/qt/QtStrings.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerKind.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the widget has painted once.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

    void wait()
    {
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_StartupMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        tvt::NativeDesktop desktop;
        tvt::WindowInstances windows(desktop.services());
        windows.mainWindow().show();
        PaintWatch watch(windows.mainWindow().widget());
        watch.wait();
        windows.mainWindow().unload();
        settleDeletes();
    }
}

void BM_StartupBaseline(benchmark::State& state)
{
    const QStringList items = {QStringLiteral("CharacterFull"),
                               QStringLiteral("ModelFull"),
                               QStringLiteral("Vpk1x1Extraction"),
                               QStringLiteral("Cvarlist"),
                               QStringLiteral("Commandlist"),
                               QStringLiteral("Websites"),
                               QStringLiteral("Help"),
                               QStringLiteral("About")};
    for (auto _ : state) {
        auto* window = new QMainWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        for (const QString& item : items)
            window->menuBar()->addAction(item);
        window->setCentralWidget(new QWidget);
        window->resize(692, 307);
        window->show();
        PaintWatch watch(window);
        watch.wait();
        window->close();
        settleDeletes();
    }
}

void BM_OpenViewer(benchmark::State& state)
{
    const auto id = static_cast<tvt::ViewerId>(state.range(0));
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services());
    for (auto _ : state) {
        windows.viewer(id).show();
        auto* viewer = static_cast<tvt::ViewerWindow*>(windows.viewer(id).widget());
        PaintWatch watch(viewer->Text1()->viewport());
        watch.wait();
        state.PauseTiming();
        windows.viewer(id).unload();
        settleDeletes();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(tvt::viewerKind(id).name));
}

// A bare QPlainTextEdit given the same plain text, shown to its first paint.
void BM_OpenViewerBaseline(benchmark::State& state)
{
    const auto id = static_cast<tvt::ViewerId>(state.range(0));
    const tvt::StoredFormReadResult read =
        tvt::readStoredForm(tvt::storedForm(tvt::viewerKind(id).document));
    const QString text = tvt::toQString(tvt::plainText(read.lines));
    for (auto _ : state) {
        auto* edit = new QPlainTextEdit;
        edit->setAttribute(Qt::WA_DeleteOnClose);
        edit->setPlainText(text);
        edit->resize(682, 313);
        edit->show();
        PaintWatch watch(edit->viewport());
        watch.wait();
        state.PauseTiming();
        edit->close();
        settleDeletes();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(tvt::viewerKind(id).name));
}

constexpr int kViewers = 5;

BENCHMARK(BM_StartupMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewer)->DenseRange(0, kViewers - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewerBaseline)->DenseRange(0, kViewers - 1)->Unit(benchmark::kMillisecond);

// Prints each measured figure beside its baseline as a ratio, after the usual table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.error_occurred == false)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratios (program / bare Qt baseline):\n");
        print("start-up to the main window shown", "BM_StartupMainWindow", "BM_StartupBaseline",
              1.3);
        for (int i = 0; i < kViewers; ++i) {
            const std::string arg = "/" + std::to_string(i);
            const std::string name(tvt::viewerKinds()[static_cast<std::size_t>(i)].name);
            print("open " + name + " to its first paint", "BM_OpenViewer" + arg,
                  "BM_OpenViewerBaseline" + arg, 1.5);
        }
    }

private:
    void print(const std::string& what, const std::string& measured, const std::string& baseline,
               double limit)
    {
        if (!m_times.count(measured) || !m_times.count(baseline))
            return;
        const double ratio = m_times[measured] / m_times[baseline];
        std::printf("  %-40s %6.2f  (goal <= %.1f) %s\n", what.c_str(), ratio, limit,
                    ratio <= limit ? "ok" : "OVER");
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    tvt::useOffscreenPlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
