#include "platform/qt/QtProcessService.h"

#include <QDir>
#include <QProcess>

namespace tvt {

bool QtProcessService::startProgram(std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    // The path names the file itself, as the registry gives it: taken from the current folder
    // when it is relative, never looked up on PATH.
    const QString program = QDir::current().absoluteFilePath(
        QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    QProcess process;
    process.setProgram(program);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace tvt
