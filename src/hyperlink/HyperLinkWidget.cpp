#include "hyperlink/HyperLinkWidget.h"

#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkAccessible.h"
#include "hyperlink/LinkFonts.h"
#include "hyperlink/TextBoxLineBreaker.h"
#include "hyperlink/WebLinkView.h"
#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMessageBox>
#include <QResizeEvent>

namespace tvt {

namespace {

// Where the inner parts lie in the control's design area; the first layout replaces both.
constexpr double kDesignWidth = 2805;
constexpr double kDesignHeight = 1335;
constexpr double kWebLinkDesign[] = {120, 120, 2535, 255};
constexpr double kTxtHiddenDesign[] = {120, 600, 2535, 615};

} // namespace

HyperLinkWidget::HyperLinkWidget(UrlOpener& urls, QWidget* parent) : QWidget(parent)
{
    HyperLinkAccessible::install();
    // Tab reaches a link as it reaches any control; a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);

    m_webLink = new WebLinkView(this);
    m_webLink->setObjectName(QStringLiteral("WebLink"));
    m_txtHidden = std::make_unique<TextBoxLineBreaker>(*m_webLink);
    m_txtHidden->setFontSettings(HyperLink::creationFont());
    m_control =
        std::make_unique<HyperLink>(HyperLink::Parts{*m_webLink, *m_txtHidden, *this, urls});

    const TwipsScale twips = screenTwips(this);
    resize(twips.toPixelsX(kDesignWidth), twips.toPixelsY(kDesignHeight));
    m_webLink->place(kWebLinkDesign[0], kWebLinkDesign[1], kWebLinkDesign[2], kWebLinkDesign[3]);
    m_txtHidden->place(kTxtHiddenDesign[0], kTxtHiddenDesign[1], kTxtHiddenDesign[2],
                       kTxtHiddenDesign[3]);

    HyperLink* control = m_control.get();
    connect(m_webLink, &WebLinkView::MouseMove, this,
            [control](std::int16_t b, std::int16_t s, float x, float y) {
                control->WebLink_MouseMove(b, s, x, y);
            });
    connect(m_webLink, &WebLinkView::MouseDown, this,
            [control](std::int16_t b, std::int16_t s, float x, float y) {
                control->WebLink_MouseDown(b, s, x, y);
            });
    connect(m_webLink, &WebLinkView::MouseUp, this,
            [control](std::int16_t b, std::int16_t s, float x, float y) {
                control->WebLink_MouseUp(b, s, x, y);
            });
    connect(m_webLink, &WebLinkView::Click, this, [control] { control->WebLink_Click(); });
    // Colours that come from the palette, and the text colour a dark palette decides, are drawn
    // anew.
    connect(m_webLink, &WebLinkView::PaletteChanged, this,
            [control] { control->RefreshWeblink(); });
}

HyperLinkWidget::~HyperLinkWidget() = default;

void HyperLinkWidget::Move(double left, double top, double width, double height)
{
    const TwipsScale twips = screenTwips(this);
    setGeometry(toPixels(twips, {left, top, width, height}));
    layOut();
}

void HyperLinkWidget::press()
{
    if (m_control->Enabled())
        m_control->WebLink_Click();
}

// A hidden widget gets its resize event only when it is shown; Move has laid it out by then.
void HyperLinkWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_laidOutSize)
        layOut();
}

void HyperLinkWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_webLink->setFocusShown(true);
}

void HyperLinkWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_webLink->setFocusShown(false);
}

void HyperLinkWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        if (!event->isAutoRepeat())
            press();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void HyperLinkWidget::layOut()
{
    m_laidOutSize = size();
    const TwipsScale twips = screenTwips(this);
    m_control->Resize(0, 0, twips.toTwipsX(width()), twips.toTwipsY(height()));
}

FontSettings HyperLinkWidget::ambientFont() const { return toFontSettings(font()); }

void HyperLinkWidget::propertyChanged(std::u16string_view name)
{
    if (name == u"UserText") {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (name == u"URL") {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT PropertyChanged(toQString(name));
}

void HyperLinkWidget::raiseClick() { Q_EMIT Click(); }

void HyperLinkWidget::raiseMouseDown(MouseEventArgs& args)
{
    Q_EMIT MouseDown(args.Button, args.Shift, args.X, args.Y);
}

void HyperLinkWidget::raiseMouseMove(MouseEventArgs& args)
{
    Q_EMIT MouseMove(args.Button, args.Shift, args.X, args.Y);
}

void HyperLinkWidget::raiseMouseUp(MouseEventArgs& args)
{
    Q_EMIT MouseUp(args.Button, args.Shift, args.X, args.Y);
}

void HyperLinkWidget::showInformation(std::u16string_view text, std::u16string_view title)
{
    installContainerAccessible<QMessageBox, QAccessible::AlertMessage>();
    QMessageBox box(QMessageBox::Information, toQString(title), toQString(text), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("AboutHyperLink"));
    box.exec();
}

} // namespace tvt
