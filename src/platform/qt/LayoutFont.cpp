#include "platform/qt/LayoutFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tvt {

void substituteLayoutFont()
{
    const QString layoutFace = QStringLiteral("MS Sans Serif");
    const QString standIn = QStringLiteral("Liberation Sans");
    const QStringList families = QFontDatabase::families();
    if (families.contains(layoutFace, Qt::CaseInsensitive) ||
        !families.contains(standIn, Qt::CaseInsensitive))
        return;
    QFont::insertSubstitution(layoutFace, standIn);
}

} // namespace tvt
