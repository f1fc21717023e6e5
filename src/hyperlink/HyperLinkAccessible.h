#pragma once

#include <QAccessibleWidget>

namespace tvt {

class HyperLinkWidget;

// What assistive technology sees of a link: a link named by its shown text, with its address
// as its value, that can be pressed.
class HyperLinkAccessible final : public QAccessibleWidget {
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

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    HyperLinkWidget* link() const;
};

} // namespace tvt
