#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace tvt {

// Runs the benchmark's windows on Qt's offscreen platform (unless another one is asked for) and
// drops the warnings that platform gives at every raise() and size hint: the figures are what the
// run is for.
inline void useOffscreenPlatform()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && !message.contains(QStringLiteral("does not support raise()")) &&
            !message.contains(QStringLiteral("does not support propagateSizeHints()")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A benchmark program's whole main: its benchmarks run on the offscreen platform in an
// application that stays up when a window closes, reported by reporter.
inline int runOffscreenBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace tvt
