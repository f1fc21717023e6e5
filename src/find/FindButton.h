#pragma once

#include <QPushButton>

namespace tvt {

// The find dialog's Find button. It is the default button, which the platform's style may draw
// as it draws a focused one; while it has the focus a frame inside its edge, in a colour that
// stands out from its face, tells the two apart.
class FindButton final : public QPushButton {
    Q_OBJECT

public:
    FindButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tvt
