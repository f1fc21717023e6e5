#include "platform/widgets/CaptionFit.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace tvt {

void widenToCaption(QWidget* control, int rightLimit)
{
    const int needed = control->sizeHint().width();
    const int room = std::max(control->width(), rightLimit - control->x());
    if (needed > control->width())
        control->resize(std::min(needed, room), control->height());
}

void widenToCaptionAboutCentre(QWidget* control)
{
    const int missing = control->sizeHint().width() - control->width();
    if (missing > 0)
        control->setGeometry(control->geometry().adjusted(-missing / 2, 0, (missing + 1) / 2, 0));
}

void widenToCaptionLeftwards(QPushButton* button, int leftLimit)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    const QRect inside =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The access key's mark is drawn as an underline, not as a character.
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    const int missing = button->fontMetrics().horizontalAdvance(caption) - inside.width();
    const QRect place = button->geometry();
    const int room = place.left() - leftLimit;
    if (missing > 0 && room > 0) {
        const int grow = std::min(missing, room);
        button->setGeometry(place.left() - grow, place.y(), place.width() + grow, place.height());
    }
}

} // namespace tvt
