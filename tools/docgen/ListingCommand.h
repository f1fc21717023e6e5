#pragma once

#include "DocgenCommand.h"

namespace docgen {

// docgen listing MANIFEST OUT [--root PATH] [--labels] [--below FOLDER] [--as model|character]:
// the listing of a manifest's tree in the stored form.
const DocgenCommand& listingCommand();

} // namespace docgen
