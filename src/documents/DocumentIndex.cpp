#include "documents/DocumentIndex.h"

#include "documents/ConsoleRowFormat.h"
#include "documents/PackListing.h"
#include "documents/TextEncoding.h"

#include <algorithm>

namespace tvt {

namespace {

constexpr std::u16string_view kNoSize = u"-------";

std::u16string_view lineOf(const DocumentText& text, std::int32_t line)
{
    const auto& starts = text.lineStarts;
    const auto from = static_cast<std::size_t>(starts[static_cast<std::size_t>(line)]);
    std::size_t to = static_cast<std::size_t>(line) + 1 < starts.size()
                         ? static_cast<std::size_t>(starts[static_cast<std::size_t>(line) + 1]) - 1
                         : text.text.size();
    std::u16string_view view(text.text);
    view = view.substr(from, to - from);
    if (!view.empty() && view.back() == u'\r')
        view.remove_suffix(1);
    return view;
}

// The TAB-separated cells of a line; only the first few are needed.
struct Cells {
    std::array<std::u16string_view, 7> cell{};
    std::size_t count = 0;
};
Cells cellsOf(std::u16string_view line)
{
    Cells cells;
    std::size_t start = 0;
    while (cells.count < cells.cell.size()) {
        const std::size_t tab = line.find(u'\t', start);
        cells.cell[cells.count++] =
            line.substr(start, tab == std::u16string_view::npos ? tab : tab - start);
        if (tab == std::u16string_view::npos)
            break;
        start = tab + 1;
    }
    return cells;
}

// A folder or total row: PATH, "-------", D, F, S, S; labelled rows have their label first.
bool isPathRow(const Cells& cells, std::size_t first)
{
    return cells.count >= first + 6 && cells.cell[first + 1] == kNoSize;
}

std::optional<std::uint64_t> listingNumber(std::u16string_view cell)
{
    if (cell.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char16_t c : cell) {
        if (c == u',')
            continue;
        if (c < u'0' || c > u'9' || value > (~std::uint64_t{0} - 9) / 10)
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    return value;
}

// The folder a row's path names below the listing's root, "/" between names, or nullopt when
// the path does not lie below the root.
std::optional<std::string> belowRoot(std::u16string_view path, std::u16string_view root,
                                     std::string_view base)
{
    if (path.size() < root.size() || path.substr(0, root.size()) != root)
        return std::nullopt;
    std::string relative(base);
    std::string rest = relativeUtf8(path.substr(root.size()));
    while (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    if (!rest.empty()) {
        if (!relative.empty())
            relative += '/';
        relative += rest;
    }
    return relative;
}

std::string joined(std::string folder, std::u16string_view name)
{
    if (!folder.empty())
        folder += '/';
    folder += relativeUtf8(name);
    return folder;
}

bool isRuleOfDots(std::u16string_view line)
{
    while (!line.empty() && line.back() == u'\t')
        line.remove_suffix(1);
    return !line.empty() &&
           std::all_of(line.begin(), line.end(), [](char16_t c) { return c == u'.'; });
}

std::optional<std::string> asciiOf(std::u16string_view line)
{
    std::string out;
    out.reserve(line.size());
    for (const char16_t c : line) {
        if (c >= 0x80)
            return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

std::u16string widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

constexpr std::size_t slot(DocumentId id) { return static_cast<std::size_t>(id); }

} // namespace

std::string relativeUtf8(std::u16string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char32_t c = path[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 &&
            path[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            ++i;
        }
        if (c == U'\\')
            c = U'/';
        appendUtf8(out, c);
    }
    return out;
}

// What a listing's lines are: the lines that open a folder (the first row of a path; in the pack
// listing, its "FOLDER" rows), and the root each row's path starts with. The pack listing also
// has its sections: each one's title line, pack and root.
struct DocumentIndex::Listing {
    bool labelled = false;
    std::vector<std::int32_t> folderLines;
    struct Section {
        std::int32_t titleLine = 0;
        std::u16string pack;
        std::u16string root; // its first folder row's path
        std::string base;    // that folder below the game's folder
    };
    std::vector<Section> sections; // a listing without labels: one, from its first folder row

    const Section* sectionOf(std::int32_t line) const
    {
        const auto after = std::upper_bound(
            sections.begin(), sections.end(), line,
            [](std::int32_t at, const Section& section) { return at < section.titleLine; });
        return after == sections.begin() ? nullptr : &*(after - 1);
    }
    // The last line before line that opens a folder, or -1.
    std::int32_t folderBefore(std::int32_t line) const
    {
        const auto after = std::lower_bound(folderLines.begin(), folderLines.end(), line);
        return after == folderLines.begin() ? -1 : *(after - 1);
    }
};

namespace {

// The folder below the game's folder of a pack section's root: the shipped sections list one
// folder of their pack; a user's own section lists the whole pack from the game's folder.
std::string sectionBase(std::u16string_view root)
{
    for (const PackListingSection& section : packListingSections())
        if (widened(section.rootPath) == root)
            return std::string(section.folder);
    return {};
}

} // namespace

DocumentIndex::DocumentIndex(Inputs inputs) : m_inputs(std::move(inputs))
{
    constexpr std::array<std::pair<DocumentId, std::string_view>, 3> kListings = {{
        {DocumentId::CharacterListing, "materials/models/character"},
        {DocumentId::ModelListing, "models/character"},
        {DocumentId::PackListing, ""},
    }};
    auto fromDocuments = m_inputs.gameCopies ? nullptr : std::make_shared<FileIndex>();
    for (std::size_t k = 0; k < kListings.size(); ++k) {
        const auto& [id, base] = kListings[k];
        auto listing = std::make_unique<Listing>();
        listing->labelled = id == DocumentId::PackListing;
        const SharedText& shared = m_inputs.texts[slot(id)];
        if (!shared) {
            m_listings[k] = std::move(listing);
            continue;
        }
        const DocumentText& text = *shared;
        const auto lines = static_cast<std::int32_t>(text.lineStarts.size());
        std::vector<std::u16string_view> open; // a listing without labels: its open folders
        std::u16string_view folderPath;        // the pack listing: the folder of the file rows
        std::optional<std::string> folderBelow;
        std::u16string_view previous;
        // The source of the section's copies; kNoSource past the most packs the index takes.
        constexpr int kNoSource = -1;
        int source = kNoSource;
        for (std::int32_t line = 0; line < lines; ++line) {
            const std::u16string_view row = lineOf(text, line);
            if (listing->labelled) {
                if (isRuleOfDots(row) && line > 0 && !previous.empty() &&
                    previous.find(u'\t') == std::u16string_view::npos) {
                    const std::size_t space = previous.find(u' ');
                    listing->sections.push_back(
                        {line - 1, std::u16string(previous.substr(0, space)), {}, {}});
                    source = kNoSource;
                    if (fromDocuments && fromDocuments->packCount() < FileIndex::kMostPacks)
                        source =
                            fromDocuments->addPack(relativeUtf8(listing->sections.back().pack));
                }
                previous = row;
                // A file row names a copy the game's own index already holds.
                if (!fromDocuments && row.starts_with(u"FILE\t"))
                    continue;
                const Cells cells = cellsOf(row);
                if (cells.cell[0] == u"FOLDER" && isPathRow(cells, 1)) {
                    listing->folderLines.push_back(line);
                    folderPath = cells.cell[1];
                    if (!listing->sections.empty()) {
                        Listing::Section& section = listing->sections.back();
                        if (section.root.empty()) {
                            section.root = std::u16string(folderPath);
                            section.base = sectionBase(section.root);
                        }
                        folderBelow = belowRoot(folderPath, section.root, section.base);
                    }
                } else if (cells.cell[0] == u"FILE" && cells.count >= 2 && fromDocuments &&
                           source != kNoSource && folderBelow) {
                    fromDocuments->addCopy(joined(*folderBelow, cells.cell[1]),
                                           static_cast<FileIndex::Source>(source), std::nullopt);
                }
                continue;
            }
            if (row.find(u'\t') == std::u16string_view::npos)
                continue; // a file row, a text line or an empty one
            const Cells cells = cellsOf(row);
            if (!isPathRow(cells, 0))
                continue;
            const std::u16string_view path = cells.cell[0];
            if (!open.empty() && open.back() == path) {
                open.pop_back(); // its total row
                continue;
            }
            if (listing->sections.empty())
                listing->sections.push_back({0, {}, std::u16string(path), std::string(base)});
            open.push_back(path);
            listing->folderLines.push_back(line);
        }
        m_listings[k] = std::move(listing);
    }
    if (fromDocuments) {
        fromDocuments->finish();
        m_copies = std::move(fromDocuments);
    } else {
        m_copies = m_inputs.gameCopies;
    }

    // The built-in values, to tell the user's own from them.
    for (const DocumentId id : {DocumentId::CvarList, DocumentId::CommandList}) {
        const SharedText& builtIn = m_inputs.builtIn[slot(id)];
        if (!m_inputs.own[slot(id)] || !builtIn)
            continue;
        for (std::int32_t line = 0; line < static_cast<std::int32_t>(builtIn->lineStarts.size());
             ++line) {
            const std::optional<std::string> ascii = asciiOf(lineOf(*builtIn, line));
            if (!ascii)
                continue;
            const ConsoleRowParseResult parsed = parseConsoleRow(*ascii);
            if (parsed.ok())
                m_builtInValues.emplace_back(
                    widened(parsed.row.name),
                    widened(parsed.row.value.value_or(std::string(kConsoleCommandValue))));
        }
    }
    // The first row of a name counts (a name listed twice has one value).
    std::stable_sort(m_builtInValues.begin(), m_builtInValues.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_builtInValues.erase(
        std::unique(m_builtInValues.begin(), m_builtInValues.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first; }),
        m_builtInValues.end());
}

DocumentIndex::~DocumentIndex() = default;

HitDetails DocumentIndex::details(DocumentId id, std::int32_t position) const
{
    HitDetails details;
    const SharedText& shared = m_inputs.texts[slot(id)];
    if (!shared || shared->lineStarts.empty())
        return details;
    const auto& starts = shared->lineStarts;
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    details.line = static_cast<std::int32_t>(after - starts.begin()) - 1;
    if (details.line < 0)
        details.line = 0;
    const std::u16string_view line = lineOf(*shared, details.line);
    details.lineText = std::u16string(line);
    switch (id) {
    case DocumentId::CharacterListing:
    case DocumentId::ModelListing:
    case DocumentId::PackListing: {
        ListingRowDetails row = listingRow(id, details.line);
        if (!row.wholePath.empty())
            details.row = std::move(row);
        break;
    }
    case DocumentId::CvarList:
    case DocumentId::CommandList: {
        ConsoleRowDetails row = consoleRow(id, line);
        if (!row.name.empty())
            details.row = std::move(row);
        break;
    }
    case DocumentId::Help: break;
    }
    return details;
}

bool DocumentIndex::inConsoleName(DocumentId id, std::int32_t position) const
{
    if (id != DocumentId::CvarList && id != DocumentId::CommandList)
        return false;
    const SharedText& shared = m_inputs.texts[slot(id)];
    if (!shared || shared->lineStarts.empty() || position < 0)
        return false;
    const auto& starts = shared->lineStarts;
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    const std::int32_t line = static_cast<std::int32_t>(after - starts.begin()) - 1;
    const std::u16string_view row = lineOf(*shared, line);
    const std::size_t separator = row.find(u" : ");
    const auto column = static_cast<std::size_t>(position - starts[static_cast<std::size_t>(line)]);
    return separator != std::u16string_view::npos && column < separator;
}

bool DocumentIndex::putNameHitsFirst(DocumentId id, std::vector<std::int32_t>& positions) const
{
    if (id != DocumentId::CvarList && id != DocumentId::CommandList)
        return false;
    const auto inName = [&](std::int32_t position) { return inConsoleName(id, position); };
    if (std::is_partitioned(positions.begin(), positions.end(), inName))
        return false;
    std::stable_partition(positions.begin(), positions.end(), inName);
    return true;
}

ListingRowDetails DocumentIndex::listingRow(DocumentId id, std::int32_t line) const
{
    ListingRowDetails details;
    const std::size_t k = id == DocumentId::CharacterListing ? 0
                          : id == DocumentId::ModelListing   ? 1
                                                             : 2;
    const Listing& listing = *m_listings[k];
    const DocumentText& text = *m_inputs.texts[slot(id)];
    const Cells cells = cellsOf(lineOf(text, line));
    const std::size_t first = listing.labelled ? 1 : 0;
    const Listing::Section* section = listing.sectionOf(line);
    if (!section || section->root.empty())
        return details;
    if (listing.labelled)
        details.pack = section->pack;

    if (isPathRow(cells, first) &&
        (!listing.labelled || cells.cell[0] == u"FOLDER" || cells.cell[0] == u"TOTAL")) {
        details.folder = true;
        details.total = listing.labelled ? cells.cell[0] == u"TOTAL"
                                         : !std::binary_search(listing.folderLines.begin(),
                                                               listing.folderLines.end(), line);
        details.wholePath = std::u16string(cells.cell[first]);
        details.size = listingNumber(cells.cell[first + 4]);
        details.relativePath =
            belowRoot(details.wholePath, section->root, section->base).value_or(std::string());
        return details;
    }
    // A file row: the bare name (after its label); its folder is the last one opened before it,
    // as a folder's files come straight after its folder row.
    std::u16string_view name;
    if (listing.labelled) {
        if (cells.cell[0] != u"FILE" || cells.count < 2)
            return details;
        name = cells.cell[1];
    } else {
        if (cells.count != 1 || cells.cell[0].empty())
            return details;
        name = cells.cell[0];
    }
    const std::int32_t folderLine = listing.folderBefore(line);
    if (folderLine < 0 || (listing.labelled && folderLine < section->titleLine))
        return details;
    const std::u16string_view folder = cellsOf(lineOf(text, folderLine)).cell[first];
    details.wholePath = std::u16string(folder) + std::u16string(name);
    if (const std::optional<std::string> below = belowRoot(folder, section->root, section->base))
        details.relativePath = joined(*below, name);
    if (details.relativePath.empty())
        return details;
    details.copies = m_copies->copiesOf(details.relativePath);
    // The size of the copy the row stands for: its pack's in the pack listing, else the game's.
    const std::string pack = relativeUtf8(details.pack);
    for (const FileCopy& copy : details.copies.copies)
        if (listing.labelled ? copy.source == pack : copy.wins)
            details.size = copy.size;
    return details;
}

ConsoleRowDetails DocumentIndex::consoleRow(DocumentId id, std::u16string_view line) const
{
    ConsoleRowDetails details;
    const std::optional<std::string> ascii = asciiOf(line);
    if (!ascii)
        return details;
    const ConsoleRowParseResult parsed = parseConsoleRow(*ascii);
    if (!parsed.ok())
        return details;
    details.name = widened(parsed.row.name);
    details.value = widened(parsed.row.value.value_or(std::string(kConsoleCommandValue)));
    details.flags = widened(formatConsoleFlags(parsed.row.flags));
    details.help = widened(parsed.row.description);
    if (m_inputs.own[slot(id)] && m_inputs.builtIn[slot(id)]) {
        const auto found = std::lower_bound(
            m_builtInValues.begin(), m_builtInValues.end(), details.name,
            [](const auto& entry, const std::u16string& name) { return entry.first < name; });
        if (found == m_builtInValues.end() || found->first != details.name)
            details.notBuiltIn = true;
        else if (found->second != details.value)
            details.builtInValue = found->second;
    }
    return details;
}

std::size_t DocumentIndex::memoryBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const auto& listing : m_listings) {
        if (!listing)
            continue;
        bytes += sizeof(Listing) + listing->folderLines.capacity() * sizeof(std::int32_t);
        for (const Listing::Section& section : listing->sections)
            bytes += sizeof(section) + (section.pack.capacity() + section.root.capacity()) * 2 +
                     section.base.capacity();
    }
    for (const auto& [name, value] : m_builtInValues)
        bytes += sizeof(name) * 2 + (name.capacity() + value.capacity()) * 2;
    if (m_copies)
        bytes += m_copies->memoryBytes();
    return bytes;
}

} // namespace tvt
