#include "websites/WebsitesWindow.h"

#include "core/ApplicationIcon.h"
#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkWidget.h"
#include "hyperlink/PropertyValue.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "websites/StoredLinks.h"
#include "websites/WebsitesLayout.h"

#include <QFrame>
#include <QLabel>

#include <map>

namespace tvt {

// The box around a link. To assistive technology it groups its link: it is drawn as a frame but
// is no window, which is what the role of a frame would say.
class LinkBoxFrame final : public QFrame {
    Q_OBJECT

public:
    explicit LinkBoxFrame(QWidget* parent) : QFrame(parent)
    {
        installContainerAccessible<LinkBoxFrame, QAccessible::Grouping>();
    }
};

namespace {

// A box with the platform's sunken border and button-face background. Its links live in an
// inner area so that they are cut off inside the border, not drawn over it.
QWidget* makeBox(const LinkBox& box, const TwipsScale& twips, QWidget* window)
{
    auto* frame = new LinkBoxFrame(window);
    frame->setObjectName(toQString(box.name));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setBackgroundRole(QPalette::Button);
    frame->setAutoFillBackground(true);
    frame->setGeometry(toPixels(twips, {box.left, box.top, kLinkBoxWidth, kLinkBoxHeight}));
    auto* inside = new QWidget(frame);
    inside->setGeometry(frame->contentsRect());
    return inside;
}

} // namespace

WebsitesWindow::WebsitesWindow(UrlOpener& urls)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    installContainerAccessible<WebsitesWindow, QAccessible::Window>();
    setObjectName(toQString(kName));
    setWindowTitle(toQString(kWebsitesCaption));
    setWindowIcon(applicationIcon());
    // Its headings in the face the layout was drawn in, not the desktop's.
    setFont(layoutFont());

    const TwipsScale twips = screenTwips(this);
    setFixedSize(twips.toPixelsX(kWebsitesWidth), twips.toPixelsY(kWebsitesHeight));

    std::map<std::string_view, QString> headingTexts;
    for (const Heading& heading : headings()) {
        headingTexts[heading.name] = toQString(heading.text);
        auto* label = new QLabel(toQString(heading.text), this);
        label->setObjectName(toQString(heading.name));
        // Each heading is centred over its boxes: where its caption is wider than its stored box
        // (as "Offical Tarnwick Websites" is, by a tenth), the label widens about that centre.
        label->setGeometry(
            toPixels(twips, {heading.left, heading.top, heading.width, kHeadingHeight}));
        widenToCaptionAboutCentre(label);
    }

    for (const LinkBox& box : linkBoxes()) {
        QWidget* inside = makeBox(box, twips, this);
        if (box.link.empty())
            continue;
        const StoredLink* stored = storedLink(box.link);
        if (!stored)
            continue;
        auto* link = new HyperLinkWidget(urls, inside);
        link->setObjectName(toQString(box.link));
        // A screen reader reads the link with the heading of its group.
        link->setAccessibleDescription(headingTexts[box.heading]);
        link->control().ReadProperties(stored->settings);
        const PropertyBag& settings = stored->settings;
        const double width =
            storedExtentToTwips(toInt32(settings.read(u"_extentx", std::int32_t{0}), u"_extentx"));
        const double height =
            storedExtentToTwips(toInt32(settings.read(u"_extenty", std::int32_t{0}), u"_extenty"));
        link->Move(0, 0, width, height);
    }
    // The window opens with no link focused: the first Tab goes to the first link, and Enter or
    // Space open nothing until then. Holding the focus itself keeps the window system's
    // activation from handing it to the first link.
    setFocus(Qt::OtherFocusReason);
}

} // namespace tvt

#include "WebsitesWindow.moc"
