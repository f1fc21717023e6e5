#pragma once

namespace tvt {

// Past a file size limit (ulimit -f), has a write fail with "File too large" (EFBIG), to be
// reported as any failed write, in place of the signal (SIGXFSZ) that would end the process
// with no word. For the whole process, at its start. Windows has no such limit.
void failWritesPastFileSizeLimit();

} // namespace tvt
