#include "about/AboutBox.h"

#include "core/ApplicationIcon.h"
#include "core/ApplicationInfo.h"
#include "platform/DesktopServices.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/PaletteContrast.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "platform/widgets/TaskbarButton.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "about/icons/AboutIcon.xpm"

namespace tvt {

namespace {

constexpr int kClientWidth = 5730;
constexpr int kClientHeight = 3555;
constexpr int kScreenLeft = 2340;
constexpr int kScreenTop = 1935;

constexpr TwipsRect kPicIcon{240, 240, 540, 540};
constexpr TwipsRect kLblTitle{1050, 240, 3885, 480};
constexpr TwipsRect kLblVersion{1050, 780, 3885, 225};
constexpr TwipsRect kLblDescription{1050, 1125, 3885, 1170};
constexpr TwipsRect kLblDisclaimer{255, 2625, 3870, 825};
constexpr TwipsRect kCmdOK{4245, 2625, 1260, 345};
constexpr TwipsRect kCmdSysInfo{4260, 3075, 1245, 345};

// The etched separator Line1: a grey line with a white one just below it.
struct TwipsLine {
    int x1;
    int x2;
    int y;
    int width; // in pixels, as a line's drawing width is
    QRgb colour;
};
constexpr TwipsLine kLine1_0{105, 5654, 2460, 2, 0xFFFFFFFF};
constexpr TwipsLine kLine1_1{90, 5654, 2445, 1, 0xFF808080};

constexpr auto kDescription = u"Tarnwick Velmora Reference Tool";
constexpr auto kDisclaimer = u"Warning: ...";

void place(QWidget* control, const TwipsScale& twips, const TwipsRect& box)
{
    control->setGeometry(toPixels(twips, box));
}

QLabel* label(QWidget* parent, const char* name, const TwipsScale& twips, const TwipsRect& box)
{
    auto* control = new QLabel(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(true);
    place(control, twips, box);
    return control;
}

// The layout draws the title, description and disclaimer black; a dark palette's window would
// hide that, and there they take the palette's text colour.
void paintBlack(QLabel* control, const QPalette& window)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText,
                     readableColour(Qt::black, window.color(QPalette::Active, QPalette::Window),
                                    window, {QPalette::WindowText}));
    control->setPalette(palette);
}

void drawLine(QPainter& painter, const TwipsScale& twips, const TwipsLine& line)
{
    const int x1 = twips.toPixelsX(line.x1);
    const int x2 = twips.toPixelsX(line.x2);
    painter.fillRect(x1, twips.toPixelsY(line.y), x2 - x1 + 1, line.width, QColor(line.colour));
}

} // namespace

AboutBox::AboutBox(const DesktopServices& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_launcher(services.registry, services.files, services.processes, services.messages)
{
    setObjectName(toQString(kName));
    setWindowIcon(applicationIcon());
    keepOffTaskbar(this);
    // Its labels and buttons in the face the layout was drawn in, not the desktop's.
    setFont(layoutFont());
    const TwipsScale twips = screenTwips(this);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    showFocusInContrast(m_cmdOK);
    place(m_cmdOK, twips, kCmdOK);

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setPixmap(QPixmap(about_icon_xpm));
    m_picIcon->setAlignment(Qt::AlignCenter);
    m_picIcon->setFocusPolicy(Qt::TabFocus);
    // A tab stop: a screen reader says what it is.
    m_picIcon->setAccessibleName(toQString(kApplicationTitle).trimmed() + QStringLiteral(" icon"));
    // The icon draws no focus of its own: the box draws it round the icon.
    m_picIcon->installEventFilter(this);
    place(m_picIcon, twips, kPicIcon);

    m_cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    showFocusInContrast(m_cmdSysInfo);
    place(m_cmdSysInfo, twips, kCmdSysInfo);
    // Where the platform's face or a scaled screen makes the caption wider than the button, the
    // button grows to the left, short of the disclaimer.
    widenToCaptionLeftwards(m_cmdSysInfo,
                            twips.toPixelsX(kLblDisclaimer.left + kLblDisclaimer.width) + 1);

    m_lblTitle = label(this, "lblTitle", twips, kLblTitle);
    m_lblVersion = label(this, "lblVersion", twips, kLblVersion);
    m_lblDescription = label(this, "lblDescription", twips, kLblDescription);
    m_lblDescription->setText(toQString(std::u16string_view(kDescription)));
    m_lblDisclaimer = label(this, "lblDisclaimer", twips, kLblDisclaimer);
    m_lblDisclaimer->setText(toQString(std::u16string_view(kDisclaimer)));
    paintFixedColours();

    setTabOrder(m_cmdOK, m_picIcon);
    setTabOrder(m_picIcon, m_cmdSysInfo);
    m_cmdOK->setFocus();

    connect(m_cmdOK, &QPushButton::clicked, this, &AboutBox::cmdOK_Click);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &AboutBox::cmdSysInfo_Click);

    // The client area's top-left corner stands at a fixed place on the screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    setFixedSize(twips.toPixelsX(kClientWidth), twips.toPixelsY(kClientHeight));
    setGeometry(origin.x() + twips.toPixelsX(kScreenLeft), origin.y() + twips.toPixelsY(kScreenTop),
                width(), height());
    // At that place, or as near as the screen's available area allows (a small or scaled
    // screen), its frame included.
    const QRect outer = frameGeometry();
    moveOntoScreen(this, {outer.x(), outer.y(), outer.width(), outer.height()});
}

void AboutBox::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + toQString(kApplicationTitle));
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(kApplicationVersion.major)
                                .arg(kApplicationVersion.minor)
                                .arg(kApplicationVersion.revision);
    m_lblVersion->setText(QStringLiteral("Version ") + version);
    m_lblTitle->setText(toQString(kApplicationTitle));
    // A screen reader opening the box reads the labels that are not part of its caption and have
    // three words or more; the title is in the caption, the version and the disclaimer are
    // shorter. Their names say what they are, the title with the version.
    m_lblVersion->setAccessibleName(toQString(kApplicationTitle).trimmed() +
                                    QStringLiteral(" version ") + version);
    m_lblDisclaimer->setAccessibleName(QStringLiteral("Disclaimer: ") + m_lblDisclaimer->text());
}

void AboutBox::cmdOK_Click() { close(); }

void AboutBox::cmdSysInfo_Click() { m_launcher.StartSysInfo(); }

void AboutBox::reject() { cmdOK_Click(); }

void AboutBox::closeEvent(QCloseEvent* event)
{
    // QDialog would route the close box through reject(), which closes again: just close.
    event->accept();
}

void AboutBox::paintFixedColours()
{
    for (QLabel* control : {m_lblTitle, m_lblDescription, m_lblDisclaimer})
        paintBlack(control, palette());
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picIcon &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QDialog::eventFilter(watched, event);
}

void AboutBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_lblDisclaimer)
        paintFixedColours();
}

void AboutBox::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const TwipsScale twips = screenTwips(this);
    drawLine(painter, twips, kLine1_0);
    drawLine(painter, twips, kLine1_1);
    if (m_picIcon->hasFocus()) {
        // One pixel outside the icon's box, in a colour that stands out from the window.
        painter.setPen(QPen(focusIndicatorColour(palette().color(QPalette::Window), palette()), 0));
        painter.drawRect(m_picIcon->geometry().adjusted(-1, -1, 0, 0));
    }
}

} // namespace tvt
