#pragma once

namespace tvt {

// How fast a document scrolls while a selection is dragged past its edge: a line every 50 ms
// just past the edge, and faster the further the pointer is, as desktop text views do (1,020
// lines a second 100 pixels out), so that dragging over a long document does not take minutes.
class DragScroll {
public:
    static constexpr double kLinesPerSecondAtTheEdge = 20;
    static constexpr double kMoreLinesPerSecondPerPixel = 10;
    static constexpr double kMostLinesPerSecond = 20000;

    // The lines to scroll for a step of stepMs with the pointer distance pixels past the edge
    // (none while it is inside); the fractions of a line carry over to the next step.
    int step(double distance, int stepMs);
    void reset() { m_carry = 0; }

private:
    double m_carry = 0;
};

} // namespace tvt
