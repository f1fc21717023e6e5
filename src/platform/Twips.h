#pragma once

namespace tvt {

// The one conversion between twips (1/1440 inch) and device-independent pixels.
// At 96 dots per inch a pixel is 15 twips.
class TwipsScale {
public:
    static constexpr double kTwipsPerInch = 1440.0;

    constexpr TwipsScale() = default;
    constexpr TwipsScale(double twipsPerPixelX, double twipsPerPixelY)
        : m_perPixelX(twipsPerPixelX), m_perPixelY(twipsPerPixelY)
    {
    }

    static TwipsScale fromDotsPerInch(double dpiX, double dpiY);

    double twipsPerPixelX() const { return m_perPixelX; }
    double twipsPerPixelY() const { return m_perPixelY; }

    // Rounded to the nearest whole pixel, halves to the even neighbour.
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    double toTwipsX(double pixels) const { return pixels * m_perPixelX; }
    double toTwipsY(double pixels) const { return pixels * m_perPixelY; }

private:
    double m_perPixelX = 15.0;
    double m_perPixelY = 15.0;
};

} // namespace tvt
