#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace tvt {

// The palette of qt6ct's "darker" colour scheme, as a user of a dark desktop sets it.
inline QPalette darkerPalette()
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(role, QColor(rgb));
    };
    set(QPalette::WindowText, 0xFFFFFF);
    set(QPalette::Button, 0x424245);
    set(QPalette::Light, 0x979797);
    set(QPalette::Midlight, 0x5E5C5B);
    set(QPalette::Dark, 0x302F2E);
    set(QPalette::Mid, 0x4A4947);
    set(QPalette::Text, 0xFFFFFF);
    set(QPalette::BrightText, 0xFFFFFF);
    set(QPalette::ButtonText, 0xFFFFFF);
    set(QPalette::Base, 0x3D3D3D);
    set(QPalette::Window, 0x222020);
    set(QPalette::Shadow, 0xE7E4E0);
    set(QPalette::Highlight, 0x12608A);
    set(QPalette::HighlightedText, 0xF9F9F9);
    set(QPalette::Link, 0x0986D3);
    set(QPalette::LinkVisited, 0xA70B06);
    return palette;
}

// Gives the application a palette for as long as it lives, then the one it had. The widgets
// learn of a change through the event loop, which is run for them.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette) : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    ~ApplicationPalette()
    {
        QApplication::setPalette(m_saved);
        QCoreApplication::processEvents();
    }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

private:
    QPalette m_saved;
};

} // namespace tvt
