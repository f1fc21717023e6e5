#pragma once

#include <QAccessibleWidget>

namespace tvt {

class HyperLinkWidget;

// What assistive technology sees of a link: a link named by its shown text and described by
// what its window says of it (the websites window: the heading of its group) followed by its
// address, with that address as its value and as its hyperlink's target, that can be pressed to
// open it. The description carries the address because Qt's AT-SPI bridge maps no hyperlink
// interface; where a bridge does, the hyperlink is there too.
class HyperLinkAccessible final : public QAccessibleWidget, public QAccessibleHyperlinkInterface {
public:
    explicit HyperLinkAccessible(HyperLinkWidget* link);

    // Registers the interface for every link; once is enough, later calls do nothing.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;

    QString anchor() const override;
    QString anchorTarget() const override;
    int startIndex() const override { return 0; }
    int endIndex() const override;
    bool isValid() const override { return true; }

private:
    HyperLinkWidget* link() const;
};

} // namespace tvt
