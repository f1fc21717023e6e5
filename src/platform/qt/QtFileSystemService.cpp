#include "platform/qt/QtFileSystemService.h"

#include <QFileInfo>
#include <QString>

namespace tvt {

bool QtFileSystemService::fileExists(std::string_view path)
{
    // A zero byte would cut the path short: the file tested would not be the one named.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    const QFileInfo file(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    return file.exists() && !file.isDir();
}

} // namespace tvt
