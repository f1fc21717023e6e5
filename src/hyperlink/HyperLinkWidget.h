#pragma once

#include "hyperlink/HyperLinkHost.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace tvt {

class HyperLink;
class TextBoxLineBreaker;
class UrlOpener;
class WebLinkView;

// The link control as a widget: it holds `WebLink` and `txtHidden`, hosts the control's logic
// and delivers its events as signals. The window that holds it loads its settings through
// control() and then sizes it with Move, which draws it.
class HyperLinkWidget final : public QWidget, private HyperLinkHost {
    Q_OBJECT

public:
    explicit HyperLinkWidget(UrlOpener& urls, QWidget* parent = nullptr);
    ~HyperLinkWidget() override;

    HyperLink& control() { return *m_control; }
    const HyperLink& control() const { return *m_control; }
    WebLinkView* WebLink() const { return m_webLink; }
    const TextBoxLineBreaker& txtHidden() const { return *m_txtHidden; }

    // Places the control in its parent (twips) and lays it out at once, which draws the text.
    void Move(double left, double top, double width, double height);

    // A click from outside the pointer, as the keyboard (Enter or Space while the control has
    // the focus) and assistive technology ask for it; nothing while the control is disabled.
    void press();

Q_SIGNALS:
    void Click();
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FontSettings ambientFont() const override;
    void propertyChanged(std::u16string_view name) override;
    void raiseClick() override;
    void raiseMouseDown(MouseEventArgs& args) override;
    void raiseMouseMove(MouseEventArgs& args) override;
    void raiseMouseUp(MouseEventArgs& args) override;
    void showInformation(std::u16string_view text, std::u16string_view title) override;

    void layOut();

    WebLinkView* m_webLink = nullptr;
    std::unique_ptr<TextBoxLineBreaker> m_txtHidden;
    std::unique_ptr<HyperLink> m_control;
    QSize m_laidOutSize;
};

} // namespace tvt
