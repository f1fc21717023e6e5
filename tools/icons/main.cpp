// Writes the application icon in the sizes the desktops' icon theme looks for, as
//   OUTDIR/hicolor/NxN/apps/NAME.png
// 16 to 128 pixels are the program's own 32x32 icon, scaled; 256 pixels is the same design drawn
// anew at that size, since eight times the small icon's pixels would show as blocks.
#include "core/icons/AppIcon.xpm"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The small icon's colours.
const QColor kBorder(0x2A, 0x04, 0x08);
const QColor kSpine(0x4A, 0x08, 0x12);
const QColor kCover(0x7A, 0x10, 0x20);
const QColor kPage(0xF2, 0xE6, 0xC8);
const QColor kPageEdge(0xC8, 0xB8, 0x90);
const QColor kGold(0xE8, 0xC0, 0x40);
const QColor kDarkGold(0xB0, 0x8A, 0x20);
const QColor kLens(0xBF, 0xE4, 0xF4);
const QColor kRim(0x40, 0x48, 0x50);
const QColor kHandle(0x20, 0x24, 0x28);

// The red book with its gold title lines and a magnifying glass over its lower right, on the
// small icon's 32-unit grid.
QImage drawLarge(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);

    painter.setBrush(kBorder);
    painter.drawRoundedRect(QRectF(5, 4, 20, 25), 0.6, 0.6);
    painter.setBrush(kCover);
    painter.drawRect(QRectF(6, 5, 18, 23));
    painter.setBrush(kSpine);
    painter.drawRect(QRectF(6, 5, 2, 23));
    painter.setBrush(kPage);
    painter.drawRect(QRectF(21, 6, 2, 21));
    painter.setPen(QPen(kPageEdge, 0.25));
    for (double y = 7; y < 27; y += 1.0)
        painter.drawLine(QPointF(21.9, y), QPointF(23, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawRect(QRectF(10, 8, 10, 1));
    painter.drawRect(QRectF(10, 10, 10, 1));
    painter.setBrush(kDarkGold);
    painter.drawRect(QRectF(11, 12, 8, 1));

    painter.setPen(QPen(kHandle, 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(22.5, 23.5), QPointF(29.5, 30.2));
    painter.setPen(QPen(kRim, 1.8));
    painter.setBrush(kLens);
    painter.drawEllipse(QPointF(17.5, 18.5), 5.0, 5.0);
    // The glint on the glass, from its upper right round to its left.
    QPainterPath glint;
    glint.arcMoveTo(QRectF(14.3, 15.3, 6.4, 6.4), 60);
    glint.arcTo(QRectF(14.3, 15.3, 6.4, 6.4), 60, 110);
    painter.setPen(QPen(Qt::white, 0.9, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glint);
    return image;
}

// Halving and smaller sizes are smoothed; whole multiples keep the small icon's crisp pixels.
QImage scaled(const QImage& icon, int size)
{
    const bool wholeMultiple = size >= icon.width() && size % icon.width() == 0;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio,
                       wholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tvt_icons OUTDIR NAME\n");
        return 2;
    }
    const QImage icon = QImage(app_icon_xpm).convertToFormat(QImage::Format_ARGB32);
    if (icon.size() != QSize(32, 32)) {
        std::fprintf(stderr, "tvt_icons: the application icon is not 32x32\n");
        return 1;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder =
            QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        const QImage image = size == 256 ? drawLarge(size) : scaled(icon, size);
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "tvt_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
