#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvt {

// A document's plain text as the windows show it, and where its lines start: found as the text
// is read or built, so that whoever shows it need not go through it again. It never changes.
struct DocumentText {
    std::u16string text;
    std::vector<std::int32_t> lineStarts; // 0, and the position after each line break
};
// One text, shared by whoever shows it.
using SharedText = std::shared_ptr<const DocumentText>;

} // namespace tvt
