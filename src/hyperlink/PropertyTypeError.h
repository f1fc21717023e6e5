#pragma once

#include <stdexcept>
#include <string>

namespace tvt {

// A stored setting holds a value of the wrong kind for its property.
class PropertyTypeError : public std::runtime_error {
public:
    explicit PropertyTypeError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tvt
