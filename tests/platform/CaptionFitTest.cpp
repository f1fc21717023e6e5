#include "platform/widgets/CaptionFit.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tvt {
namespace {

TEST(CaptionFit, WidensACutCaptionToTheRightUpToTheNextControlAndNoFurther)
{
    QCheckBox probe(QStringLiteral("Whole word only"));
    const int needed = probe.sizeHint().width();
    struct Case {
        const char* what;
        int storedWidth;
        int rightLimit; // from the box's left edge at x = 10
        int expectedWidth;
    };
    const Case cases[] = {
        {"a caption that fits keeps the stored width", needed + 20, needed + 40, needed + 20},
        {"a cut caption gets the width it needs", needed - 30, needed + 40, needed},
        {"up to the next control only", needed - 30, needed - 10, needed - 10},
        {"a limit inside the box never narrows it", needed - 30, needed - 50, needed - 30},
    };
    for (const Case& c : cases) {
        QCheckBox box(QStringLiteral("Whole word only"));
        box.setGeometry(10, 20, c.storedWidth, 17);
        widenToCaption(&box, 10 + c.rightLimit);
        EXPECT_EQ(box.geometry(), QRect(10, 20, c.expectedWidth, 17)) << c.what;
    }
}

TEST(CaptionFit, ARightHandButtonGrowsToTheLeftByWhatItsCaptionMisses)
{
    QPushButton button(QStringLiteral("&System Info..."));
    const int text = button.fontMetrics().horizontalAdvance(QStringLiteral("System Info..."));
    button.setGeometry(300, 40, text / 2, 23); // far too narrow
    widenToCaptionLeftwards(&button, 0);
    const QRect grown = button.geometry();
    EXPECT_EQ(grown.right(), 300 + text / 2 - 1) << "the right edge stays";
    EXPECT_GT(grown.width(), text) << "the caption fits now";

    button.setGeometry(300, 40, text / 2, 23);
    widenToCaptionLeftwards(&button, 290); // only ten pixels to spare
    EXPECT_EQ(button.geometry(), QRect(290, 40, text / 2 + 10, 23));

    button.setGeometry(300, 40, text + 40, 23);
    widenToCaptionLeftwards(&button, 0);
    EXPECT_EQ(button.geometry(), QRect(300, 40, text + 40, 23)) << "one that fits stays";
}

} // namespace
} // namespace tvt
