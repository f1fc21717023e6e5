#include "platform/qt/LayoutFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <gtest/gtest.h>

namespace tvt {
namespace {

// The test programs start as the program does, with the substitution made.
TEST(LayoutFont, MsSansSerifIsLiberationSansWhereTheDesktopHasNoSuchFace)
{
    const QFontInfo layout(QFont(QStringLiteral("MS Sans Serif")));
    if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive)) {
        EXPECT_EQ(layout.family(), QStringLiteral("MS Sans Serif"))
            << "the desktop's own face stays";
        return;
    }
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        << "the fonts-liberation2 package is missing";
    EXPECT_EQ(layout.family(), QStringLiteral("Liberation Sans"));
    // As wide as Arial's letters: a line of text measures as Liberation Sans does, which a
    // fallback on the default sans face (DejaVu Sans) does not.
    const QString line = QStringLiteral("Halveys VPK  Extraction Tool");
    QFont layoutFont(QStringLiteral("MS Sans Serif"));
    layoutFont.setPointSizeF(8.25);
    QFont standIn(QStringLiteral("Liberation Sans"));
    standIn.setPointSizeF(8.25);
    EXPECT_EQ(QFontMetricsF(layoutFont).horizontalAdvance(line),
              QFontMetricsF(standIn).horizontalAdvance(line));
    substituteLayoutFont(); // a second call changes nothing
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(),
              QStringLiteral("Liberation Sans"));
}

} // namespace
} // namespace tvt
