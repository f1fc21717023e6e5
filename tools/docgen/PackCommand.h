#pragma once

#include "DocgenCommand.h"

namespace docgen {

// docgen pack PACKFILE... MANIFEST-DIR: one manifest per pack, read straight from its directory.
const DocgenCommand& packCommand();

} // namespace docgen
