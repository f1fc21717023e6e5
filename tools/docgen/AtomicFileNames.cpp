#include "AtomicFileNames.h"

#include "AtomicFile.h"
#include "platform/Utf8Path.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace docgen {

namespace atomic {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;

} // namespace

NativePath TemporaryNames::next(const fs::path& target)
{
    std::string name = "."; // appended, not concatenated: GCC 12 warns wrongly on "." + name
    name += tvt::utf8Path(target.filename());
    name += ".docgen-";
    name += std::to_string(m_random() % 1000000000000ULL);
    name += ".tmp";
    return (target.parent_path() / tvt::pathFromUtf8(name)).native();
}

int createTemporary(TemporaryNames& names, const fs::path& target, NativePath& created)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        created = names.next(target);
        const int fd = createHeld(created);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int createBackup(TemporaryNames& names, const fs::path& target, NativePath& backup)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        backup = names.next(target);
        int linked = -1;
        switch (linkHeld(target.native(), backup, linked)) {
        case Linked::Held: return linked;
        case Linked::NameTaken: continue;
        case Linked::Failed: return -1;
        case Linked::NoLinks: break;
        }
        // No hard links here: a copy.
        std::error_code error;
        if (!fs::exists(fs::symlink_status(target, error))) {
            errno = ENOENT;
            return -1;
        }
        const int fd = createHeld(backup);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (copyInto(target.native(), fd))
            return fd;
        const int saved = errno;
        closeFile(fd);
        removeName(backup.c_str());
        errno = saved;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace atomic

bool isTemporaryFileName(std::string_view name)
{
    constexpr std::string_view marker = ".docgen-";
    constexpr std::string_view tail = ".tmp";
    if (name.empty() || name.front() != '.' || !name.ends_with(tail))
        return false;
    name.remove_suffix(tail.size());
    std::size_t digits = 0;
    while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
           name[name.size() - 1 - digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 20)
        return false;
    name.remove_suffix(digits);
    return name.size() > 1 + marker.size() && name.ends_with(marker);
}

} // namespace docgen
