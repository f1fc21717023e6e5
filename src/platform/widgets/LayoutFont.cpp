#include "platform/widgets/LayoutFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <array>

namespace tvt {

namespace {

constexpr auto kLayoutFace = "MS Sans Serif";

// In order of preference: each has the layout face's widths at the layout face's sizes.
constexpr std::array kStandIns = {"Microsoft Sans Serif", "Liberation Sans", "Arial"};

QFont sized(const QString& face, double points)
{
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

QString scalableStandIn(const QStringList& families)
{
    for (const char* name : kStandIns) {
        const QString face = QString::fromLatin1(name);
        if (families.contains(face, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(face))
            return face;
    }
    return {};
}

// The face to draw a font in that names the layout face, at its size and in its style.
QString layoutFace(const QFont& asked)
{
    const QStringList families = QFontDatabase::families();
    const QString layout = QString::fromLatin1(kLayoutFace);
    const QString standIn = scalableStandIn(families);
    if (standIn.isEmpty())
        return layout;
    if (!families.contains(layout, Qt::CaseInsensitive))
        return standIn;
    if (QFontDatabase::isSmoothlyScalable(layout))
        return layout;
    // A bitmap face comes in the sizes and styles it has, and Qt takes the size it lists nearest
    // to the one asked for (or, for a style it lacks, another face): where that is not the size
    // asked for, the stand-in draws at it.
    QFont bitmap = asked;
    bitmap.setFamily(layout);
    const QFontInfo drawn(bitmap);
    QFont scalable = asked;
    scalable.setFamily(standIn);
    const bool asAsked = drawn.family().compare(layout, Qt::CaseInsensitive) == 0 &&
                         drawn.pixelSize() == QFontInfo(scalable).pixelSize();
    return asAsked ? layout : standIn;
}

} // namespace

QFont layoutFont(double points)
{
    QFont font = sized(QString::fromLatin1(kLayoutFace), points);
    font.setFamily(layoutFace(font));
    return font;
}

QFont withLayoutFace(QFont font)
{
    if (font.family().compare(QLatin1String(kLayoutFace), Qt::CaseInsensitive) != 0)
        return font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(layoutFace(font));
    return font;
}

void substituteLayoutFont()
{
    const QString layout = QString::fromLatin1(kLayoutFace);
    const QString standIn = QStringLiteral("Liberation Sans");
    const QStringList families = QFontDatabase::families();
    if (families.contains(layout, Qt::CaseInsensitive) ||
        !families.contains(standIn, Qt::CaseInsensitive))
        return;
    QFont::insertSubstitution(layout, standIn);
}

} // namespace tvt
