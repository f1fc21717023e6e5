#pragma once

#include "DocgenCommand.h"

namespace docgen {

// docgen scan FOLDER MANIFEST: the manifest of a real folder.
const DocgenCommand& scanCommand();

} // namespace docgen
