#include "documents/TreePath.h"

#include "documents/QuotedField.h"
#include "documents/TextEncoding.h"

#include <algorithm>

namespace tvt {

std::string relativePathProblem(std::string_view path)
{
    if (path.empty())
        return "the path is empty";
    if (path.size() > kLongestPath)
        return "the path is " + std::to_string(path.size()) + " characters long, more than the " +
               std::to_string(kLongestPath) + " of any real tree";
    if (path.front() == '/' || path.front() == '\\')
        return "the path " + quotedField(path) + " is absolute";
    if (path.size() >= 2 && path[1] == ':')
        return "the path " + quotedField(path) + " starts with a drive";
    if (const std::size_t bad = firstNonUtf8(path); bad != std::string_view::npos)
        return "the path is not UTF-8 text (byte " +
               std::to_string(static_cast<unsigned char>(path[bad])) + " at column " +
               std::to_string(bad + 1) + ")";
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return "the path " + quotedField(path) + " holds control character code " +
                   std::to_string(static_cast<unsigned char>(c));
    }
    std::size_t names = 0;
    for (std::size_t start = 0;; ++names) {
        const std::size_t separator = findSeparator(path, start);
        const std::string_view name =
            path.substr(start, separator == std::string_view::npos ? std::string_view::npos
                                                                   : separator - start);
        if (name.empty())
            return "the path " + quotedField(path) + " holds an empty name";
        if (name == "." || name == "..")
            return "the path " + quotedField(path) + " leaves its folder through \"" +
                   std::string(name) + "\"";
        if (separator == std::string_view::npos)
            break;
        start = separator + 1;
    }
    if (names > kDeepestPath)
        return "the path is " + std::to_string(names) + " folders deep, more than the " +
               std::to_string(kDeepestPath) + " of any real tree";
    return {};
}

std::string withForwardSlashes(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

} // namespace tvt
