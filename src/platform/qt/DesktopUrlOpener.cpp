#include "platform/qt/DesktopUrlOpener.h"

#include "platform/widgets/QtStrings.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

namespace tvt {

void DesktopUrlOpener::open(std::u16string_view address)
{
    const QUrl url(toQString(address));
    if (!url.isValid()) {
        qWarning().noquote()
            << QStringLiteral("Not opening \"%1\": %2").arg(toQString(address), url.errorString());
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace tvt
