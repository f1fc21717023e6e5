#pragma once

#include "DocgenCommand.h"

namespace docgen {

// docgen pack-listing MANIFEST-DIR OUT [--root PATH]: the pack-by-pack listing of a folder of
// manifests.
const DocgenCommand& packListingCommand();

} // namespace docgen
