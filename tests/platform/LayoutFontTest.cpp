#include "platform/widgets/LayoutFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace tvt {
namespace {

bool desktopHas(const char* face)
{
    return QFontDatabase::families().contains(QString::fromLatin1(face), Qt::CaseInsensitive);
}

// The layout face's 8-point size, the one both the controls' 8.25 points and the documents' 8.5
// come to at 96 dots per inch: 11 pixels high, lines 13 pixels apart, and the widths of the
// texts the layout had to hold (measured in wine's copy of the face at that size). Where the
// desktop's face of that name is a bitmap face without that size (wine), Qt would draw its
// 16-pixel face instead; where there is none (Linux), its default sans face, DejaVu Sans. Both
// are a fifth wider.
TEST(LayoutFont, DrawsAtTheSizeAndWidthsTheLayoutWasMadeFor)
{
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96)
        GTEST_SKIP() << "the layout's sizes are those of a 96-dpi screen";
    struct Width {
        const char* text;
        double layoutFace;
    };
    const Width widths[] = {
        {"FOLDER", 43},                        // before the listings' first stop, 48
        {"Halveys VPK  Extraction Tool", 139}, // the longest link, in a box 149 wide inside
        {"www.worldofdarkness.com", 127},
        {"Offical Tarnwick Websites", 124}, // the longest heading
        {"Whole word only", 79},
    };
    for (const double points : {kLayoutPointSize, 8.5}) {
        const QFont font = layoutFont(points);
        EXPECT_EQ(QFontInfo(font).pixelSize(), 11) << points << " points";
        EXPECT_EQ(std::ceil(QFontMetricsF(font).height()), 13) << points << " points";
        for (const Width& width : widths) {
            const double drawn =
                QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(width.text));
            EXPECT_NEAR(drawn, width.layoutFace, width.layoutFace * 0.06)
                << width.text << " at " << points << " points";
        }
    }
}

TEST(LayoutFont, IsTheLayoutFaceWhereTheDesktopDrawsItAtItsSizesAndAStandInElsewhere)
{
    const QString drawn = QFontInfo(layoutFont()).family();
    const QFont asked(QStringLiteral("MS Sans Serif"), 8);
    const bool layoutFaceAtItsSize =
        desktopHas("MS Sans Serif") &&
        (QFontDatabase::isSmoothlyScalable(asked.family()) || QFontInfo(asked).pixelSize() == 11);
    if (layoutFaceAtItsSize) {
        EXPECT_EQ(drawn, QStringLiteral("MS Sans Serif"));
        return;
    }
    // The first of the stand-ins the desktop has.
    const char* standIn = desktopHas("Microsoft Sans Serif") ? "Microsoft Sans Serif"
                          : desktopHas("Liberation Sans")    ? "Liberation Sans"
                                                             : "Arial";
    ASSERT_TRUE(desktopHas(standIn)) << "the fonts-liberation2 package is missing";
    EXPECT_EQ(drawn, QString::fromLatin1(standIn));
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(drawn));
}

// A link stores its font by name: the layout face's name is drawn in the layout face or its
// stand-in (never in a face of another shape that the platform falls back on), at the stored size
// and in the stored style; any other face is left as it was.
TEST(LayoutFont, AStoredFontNamingTheLayoutFaceKeepsItsSizeAndStyle)
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const QStringList layoutFaces = {QStringLiteral("MS Sans Serif"),
                                     QStringLiteral("Microsoft Sans Serif"),
                                     QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    struct Stored {
        double points;
        bool underline;
        QFont::Weight weight;
        bool italic;
    };
    for (const Stored& style :
         {Stored{kLayoutPointSize, true, QFont::Normal, false},
          Stored{10, false, QFont::Normal, false}, Stored{12, true, QFont::Bold, true}}) {
        QFont stored(QStringLiteral("ms sans serif"));
        stored.setPointSizeF(style.points);
        stored.setUnderline(style.underline);
        stored.setWeight(style.weight);
        stored.setItalic(style.italic);
        const QFont drawn = withLayoutFace(stored);
        EXPECT_TRUE(layoutFaces.contains(QFontInfo(drawn).family()))
            << QFontInfo(drawn).family().toStdString() << " at " << style.points << " points";
        EXPECT_EQ(QFontInfo(drawn).pixelSize(), std::lround(style.points * dpi / 72))
            << style.points << " points";
        EXPECT_DOUBLE_EQ(drawn.pointSizeF(), style.points);
        EXPECT_EQ(drawn.underline(), style.underline);
        EXPECT_EQ(drawn.weight(), style.weight);
        EXPECT_EQ(drawn.italic(), style.italic);
    }

    QFont other(QStringLiteral("DejaVu Serif"));
    other.setPointSizeF(10);
    EXPECT_EQ(withLayoutFace(other), other);
}

// The test programs start as the program does, with the substitution made.
TEST(LayoutFont, MsSansSerifIsLiberationSansWhereTheDesktopHasNoSuchFace)
{
    const QFontInfo layout(QFont(QStringLiteral("MS Sans Serif")));
    if (desktopHas("MS Sans Serif")) {
        EXPECT_EQ(layout.family(), QStringLiteral("MS Sans Serif"))
            << "the desktop's own face stays";
        return;
    }
    ASSERT_TRUE(desktopHas("Liberation Sans")) << "the fonts-liberation2 package is missing";
    EXPECT_EQ(layout.family(), QStringLiteral("Liberation Sans"));
    substituteLayoutFont(); // a second call changes nothing
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(),
              QStringLiteral("Liberation Sans"));
}

} // namespace
} // namespace tvt
