#pragma once

#include "DocgenCommand.h"

namespace docgen {

// docgen overrides GAME_FOLDER: every copy of each file of a game held more than once, in the
// table docgen where prints.
const DocgenCommand& overridesCommand();

} // namespace docgen
