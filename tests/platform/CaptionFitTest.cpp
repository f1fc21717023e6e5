#include "platform/qt/CaptionFit.h"

#include <QCheckBox>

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

} // namespace
} // namespace tvt
