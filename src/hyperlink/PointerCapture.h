#pragma once

namespace tvt {

// The pointer capture of a link's surface: while it holds it, every pointer move is reported
// to it in its own coordinates, also outside it.
class PointerCapture {
public:
    virtual ~PointerCapture() = default;

    virtual bool holdsCapture() const = 0;
    virtual void takeCapture() = 0;
    virtual void releaseCapture() = 0;
};

} // namespace tvt
