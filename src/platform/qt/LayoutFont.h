#pragma once

namespace tvt {

// The windows' layouts were drawn for the face "MS Sans Serif". Where the desktop has no face of
// that name (Linux), Qt would fall back on its default sans face, which is wider, and texts
// would be cut off at the right of their boxes. There, from the call on, the name stands for
// Liberation Sans, whose letters are as wide as Arial's, and so as the layouts' face. Where the
// face exists (Windows, wine) or Liberation Sans is missing, nothing changes.
void substituteLayoutFont();

} // namespace tvt
