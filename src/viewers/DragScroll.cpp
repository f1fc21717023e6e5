/*
 * Turns pointer distance and elapsed time into whole lines, carrying the fraction between calls.
 */
#include "viewers/DragScroll.h"

#include <algorithm>

namespace tvt {

int DragScroll::step(double distance, int stepMs)
{
    if (distance <= 0) {
        m_carry = 0;
        return 0;
    }
    const double rate =
        std::min(kMostLinesPerSecond,
                 kLinesPerSecondAtTheEdge + kMoreLinesPerSecondPerPixel * (distance - 1));
    // At distance 1 the rate is 20, so 20 ms steps add 0.4 each: 0, 0, then 1 line with 0.2 kept.
    m_carry += rate * stepMs / 1000.0;
    const int lines = static_cast<int>(m_carry);
    m_carry -= lines;
    return lines;
}

} // namespace tvt
