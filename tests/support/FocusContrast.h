#pragma once

#include "platform/ColourContrast.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace tvt {

// What a focus indicator adds to a picture: the pixels that the focus changed, how many of them
// stand at least kIndicatorContrast apart from what the same place shows without the focus (the
// background the indicator stands on), and the lowest contrast among them all.
struct FocusIndicator {
    int pixels = 0;
    int standingOut = 0;
    double lowestContrast = 0;
};

inline FocusIndicator focusIndicator(const QImage& unfocused, const QImage& focused)
{
    const QImage before = unfocused.convertToFormat(QImage::Format_RGB32);
    const QImage after = focused.convertToFormat(QImage::Format_RGB32);
    FocusIndicator indicator;
    indicator.lowestContrast = 21;
    if (before.size() != after.size())
        return {};
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            const QRgb is = after.pixel(x, y);
            if (was == is)
                continue;
            ++indicator.pixels;
            const double ratio = contrastRatio(
                Rgb{std::uint8_t(qRed(was)), std::uint8_t(qGreen(was)), std::uint8_t(qBlue(was))},
                Rgb{std::uint8_t(qRed(is)), std::uint8_t(qGreen(is)), std::uint8_t(qBlue(is))});
            indicator.lowestContrast = std::min(indicator.lowestContrast, ratio);
            if (ratio >= kIndicatorContrast)
                ++indicator.standingOut;
        }
    if (indicator.pixels == 0)
        indicator.lowestContrast = 0;
    return indicator;
}

// What the focus adds to a control and two pixels round it when it comes by the keyboard: Tab is
// pressed until the control has the focus, and the picture is compared with the one before the
// last Tab. Nothing when Tab does not reach the control.
inline FocusIndicator focusIndicatorByTab(QWidget* control)
{
    QWidget* window = control->window();
    const QRect around =
        QRect(control->mapTo(window, QPoint(0, 0)), control->size()).adjusted(-2, -2, 2, 2);
    for (int presses = 0; presses < 16 && QApplication::focusWidget(); ++presses) {
        const QImage before = window->grab(around).toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (control->hasFocus())
            return focusIndicator(before, window->grab(around).toImage());
    }
    return {};
}

// Whether a control looks, in the state it is in, as the application's style draws it: its own
// style is set aside for a moment to compare.
inline bool looksAsTheApplicationStyleDrawsIt(QWidget* control)
{
    QStyle* own = control->style();
    const QImage drawn = control->grab().toImage();
    control->setStyle(nullptr);
    const QImage plain = control->grab().toImage();
    control->setStyle(own);
    return drawn == plain;
}

} // namespace tvt
