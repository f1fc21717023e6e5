// The search over every document and the index of what a hit's row is, each figure beside a
// baseline measured in the same run, on two sets of five documents: those of a game of 2,000,000
// entries (four packs read from a folder of their own, with loose mods over them, and the
// shipped console dump), and the shipped documents with the cvar list grown a hundredfold.
//
// - A keystroke's results: from the start of the search to its first report (the first screen
//   of hits), against one search of the find dialog through the largest document of the set, a
//   miss, with the copy and fold of the text that its first Find press makes. At most 1. The
//   time to the complete report (every hit counted) is given beside it, with no goal.
// - The index's memory against the bytes of the five texts and their line starts: at most 0.25.
// - The index built beside the game's read (the DocumentIndex, and the FileIndex's share of the
//   read) against the whole read: at most 0.1.
#include "support/BenchGame.h"
#include "support/GrownSources.h"
#include "support/StepSeconds.h"

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDump.h"
#include "documents/DocumentCatalogue.h"
#include "documents/DocumentIndex.h"
#include "documents/DocumentSource.h"
#include "documents/FileCopies.h"
#include "documents/GameDocuments.h"
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"
#include "find/CaseFold.h"
#include "find/FindEngine.h"
#include "find/FindFields.h"
#include "search/AllDocumentsSearch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tvt {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPacks = 4;
constexpr std::size_t kPackEntries = 500'000;
// The last pack holds again this many of the first pack's paths, as a later pack patches files.
constexpr std::size_t kHeldAgain = 3'000;
// Loose mods: over files of the second pack, and new ones.
constexpr std::size_t kLooseOver = 600;
constexpr std::size_t kLooseNew = 400;
// Every copy's bytes are a slice of one block of random bytes at the start of each pack, so that
// copies of the same size compare equal or not by where their slices start.
constexpr std::size_t kDataBytes = std::size_t{1} << 16;
constexpr int kCopies = 100;
constexpr int kRepetitions = 3;
constexpr std::array<std::string_view, 7> kClans = {"brujah",   "gangrel", "malkavian", "nosferatu",
                                                    "toreador", "tremere", "ventrue"};
// The one file of its name, in the third pack.
constexpr std::string_view kRareName = "crypt_keeper";

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The game's file number i: models, materials and sounds in each pack, twenty files a folder,
// the clans' folders in turn.
std::string entryPath(std::size_t i)
{
    const std::size_t inPack = i % kPackEntries;
    const std::string clan(kClans[i / 2000 % kClans.size()]);
    const std::string folder = clan + "/npc_" + std::to_string(i / 20) + "/";
    const std::string name = clan + "_" + std::to_string(i % 20);
    if (inPack < kPackEntries * 2 / 5)
        return "models/character/npc/" + folder + name + ".mdl";
    if (inPack < kPackEntries * 4 / 5)
        return "materials/models/character/npc/" + folder + name + ".vmt";
    return "sound/character/" + clan + "/line_" + std::to_string(i / 50) + "/take_" +
           std::to_string(i % 50) + ".wav";
}

std::uint32_t entrySize(std::size_t i)
{
    return static_cast<std::uint32_t>(100 + i * 7919 % 30000);
}

std::uint32_t entryOffset(std::size_t i, std::uint32_t size)
{
    return static_cast<std::uint32_t>(i * 104729 % (kDataBytes - size));
}

struct StoredEntry {
    std::string path;
    std::uint32_t offset;
    std::uint32_t size;
};

// What the game's packs and loose folders hold, in the order the game reads them.
struct GameFiles {
    std::vector<std::vector<PackEntry>> packs;
    std::vector<StoredEntry> loose;
};

// The game folder of the run, written once and removed afterwards.
class SearchGame {
public:
    SearchGame()
        : m_root(fs::temp_directory_path() /
                 ("tvt-all-documents-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(folder());
        std::mt19937 random(20270104);
        std::string data(kDataBytes, '\0');
        for (char& c : data)
            c = static_cast<char>(random());
        for (std::size_t pack = 0; pack < kPacks; ++pack)
            writePack(pack, data);
        writeLoose(data);
    }
    ~SearchGame() { fs::remove_all(m_root); }
    SearchGame(const SearchGame&) = delete;
    SearchGame& operator=(const SearchGame&) = delete;

    fs::path folder() const { return m_root / "game"; }
    const std::vector<StoredEntry>& loose() const { return m_loose; }

private:
    void writePack(std::size_t pack, const std::string& data)
    {
        std::vector<StoredEntry> entries;
        entries.reserve(kPackEntries);
        for (std::size_t i = pack * kPackEntries; i < (pack + 1) * kPackEntries; ++i) {
            const std::uint32_t size = entrySize(i);
            entries.push_back({entryPath(i), entryOffset(i, size), size});
        }
        if (pack == 2)
            entries.front().path =
                "models/character/npc/giovanni/" + std::string(kRareName) + ".mdl";
        if (pack == kPacks - 1)
            for (std::size_t k = 0; k < kHeldAgain; ++k) {
                // The first pack's file again: of the same bytes, of others, of another size.
                const std::size_t first = k * 100;
                StoredEntry& again = entries[k];
                again = {entryPath(first), entryOffset(first, entrySize(first)), entrySize(first)};
                if (k % 3 == 0)
                    again.offset =
                        (again.offset + 1) % static_cast<std::uint32_t>(kDataBytes - again.size);
                else if (k % 3 == 2)
                    ++again.size;
            }
        std::string bytes = data;
        for (const StoredEntry& entry : entries) {
            bench::putU32(bytes, static_cast<std::uint32_t>(entry.path.size()));
            bytes += entry.path;
            bench::putU32(bytes, entry.offset);
            bench::putU32(bytes, entry.size);
        }
        bench::putU32(bytes, static_cast<std::uint32_t>(entries.size()));
        bench::putU32(bytes, static_cast<std::uint32_t>(kDataBytes));
        bytes += '\0';
        std::ofstream(folder() / ("pack00" + std::to_string(pack) + ".vpk"), std::ios::binary)
            << bytes;
    }

    void writeLoose(const std::string& data)
    {
        for (std::size_t k = 0; k < kLooseOver + kLooseNew; ++k) {
            StoredEntry file;
            if (k < kLooseOver) {
                // A file of the second pack (a model or a material), its bytes or others.
                const std::size_t over = kPackEntries + k * 600;
                file = {entryPath(over), entryOffset(over, entrySize(over)), entrySize(over)};
                if (k % 2 == 1)
                    file.offset =
                        (file.offset + 7) % static_cast<std::uint32_t>(kDataBytes - file.size);
            } else {
                const std::string clan(kClans[k % kClans.size()]);
                file.path = std::string(k % 2 == 0 ? "models" : "materials/models") +
                            "/character/mods/" + clan + "/mod_" + std::to_string(k) +
                            (k % 2 == 0 ? ".mdl" : ".vmt");
                file.size = entrySize(k);
                file.offset = entryOffset(k, file.size);
            }
            const fs::path path = folder() / fs::path(file.path);
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << data.substr(file.offset, file.size);
            m_loose.push_back(std::move(file));
        }
    }

    fs::path m_root;
    std::vector<StoredEntry> m_loose;
};

SharedText textOf(std::string_view storedForm)
{
    auto shared = std::make_shared<DocumentText>();
    if (const std::string error = readStoredFormText(storedForm, shared->text); !error.empty())
        throw std::runtime_error("a stored form that does not read: " + error);
    shared->lineStarts = lineStarts(shared->text);
    return shared;
}

// The five searched documents, in the catalogue's order.
std::vector<DocumentId> searchedDocuments()
{
    std::vector<DocumentId> ids;
    for (const CatalogueEntry& entry : documentCatalogue())
        if (entry.id != DocumentId::Help)
            ids.push_back(entry.id);
    return ids;
}

// A set of five documents, as the search and the index take them.
struct DocumentSet {
    std::string name;
    std::string what;
    std::vector<SearchedText> texts;
    SharedText largest;
    // Searched for: a word of many hits in the listings, one of many in the console lists, a
    // rare one, one that is nowhere.
    std::vector<std::string> words;
};

std::vector<DocumentSet>& documentSets()
{
    static std::vector<DocumentSet> sets;
    return sets;
}

std::size_t textBytes(const std::vector<SearchedText>& texts)
{
    std::size_t bytes = 0;
    for (const SearchedText& searched : texts)
        bytes += searched.text->text.size() * sizeof(char16_t) +
                 searched.text->lineStarts.size() * sizeof(std::int32_t);
    return bytes;
}

std::size_t characters(const std::vector<SearchedText>& texts)
{
    std::size_t count = 0;
    for (const SearchedText& searched : texts)
        count += searched.text->text.size();
    return count;
}

DocumentSet makeSet(std::string name, std::string what,
                    const std::array<SharedText, kDocumentCount>& texts, std::string rare)
{
    DocumentSet set{
        std::move(name), std::move(what), {}, {}, {"tremere", "sv", std::move(rare), "zqxjvw"}};
    for (const DocumentId id : searchedDocuments()) {
        const SharedText& text = texts[static_cast<std::size_t>(id)];
        set.texts.push_back({id, text});
        if (!set.largest || text->text.size() > set.largest->text.size())
            set.largest = text;
    }
    return set;
}

// The shipped cvar list with each row there kCopies times under names of its own ("name",
// "name_1" ...), built as docgen builds it.
SharedText grownCvarList()
{
    const std::vector<ConsoleRow> rows = bench::grownConsoleRows(kCopies);
    return textOf(writeStoredForm(buildConsoleDocument(ConsoleDocument::CvarList, rows)));
}

// What the run measures once, outside the timed loops.
struct Game {
    std::unique_ptr<SearchGame> folder;
    GameInput input;
    std::shared_ptr<const FileIndex> copies;
    DocumentIndex::Inputs inputs;
    GameFiles files;             // the packs' entries, as readPackFile gives them
    std::vector<bool> heldAgain; // by copy in the order read: a path held before
};

Game& game()
{
    static Game g;
    return g;
}

struct MemoryFigure {
    std::string what;
    std::size_t index = 0;
    std::size_t documents = 0;
};
std::vector<MemoryFigure>& memoryFigures()
{
    static std::vector<MemoryFigure> figures;
    return figures;
}

std::map<std::string, std::size_t>& hitTotals()
{
    static std::map<std::string, std::size_t> totals;
    return totals;
}

// The first Find press of the find dialog over the largest document: the dialog's folded copy
// of the text (as FindDialogState makes it), then one scan for a word that is nowhere.
void FindDialogMiss(benchmark::State& state, std::size_t set)
{
    const std::u16string& text = documentSets()[set].largest->text;
    const std::u16string miss = folded(u"zqxjvw");
    for (auto _ : state) {
        auto fields = std::make_unique<FindFields>();
        fields->SearchText = miss;
        const auto start = Clock::now();
        foldInto(fields->OwnerText, text);
        benchmark::DoNotOptimize(FindFrom(*fields, 1));
        state.SetIterationTime(secondsSince(start));
        fields.reset();
#ifdef __GLIBC__
        // The next copy comes fresh from the system, as on a first press, rather than into the
        // pages this one held, which glibc keeps once it has seen a block of their size freed.
        malloc_trim(0);
#endif
    }
}

enum class Until { FirstReport, Complete };

void Search(benchmark::State& state, std::size_t set, std::size_t word, Until until)
{
    const DocumentSet& documents = documentSets()[set];
    const std::string& ascii = documents.words[word];
    const std::u16string searchText(ascii.begin(), ascii.end());
    std::size_t total = 0;
    for (auto _ : state) {
        std::atomic<bool> stop = false;
        double took = 0;
        const auto start = Clock::now();
        searchAllDocuments(documents.texts, searchText, {}, stop,
                           [&](const AllDocumentsHits& hits) {
                               if (until == Until::FirstReport && took == 0) {
                                   took = secondsSince(start);
                                   stop = true; // the rest of the search is not this figure's
                               } else if (hits.complete) {
                                   took = secondsSince(start);
                                   total = hits.total;
                               }
                           });
        if (took == 0)
            took = secondsSince(start);
        state.SetIterationTime(took);
    }
    if (until == Until::Complete)
        hitTotals()[documents.name + "/" + ascii] = total;
}

// The program's read of the game: packs, loose folders, the copies compared, the documents.
void ReadGame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto read = std::make_unique<GameDocuments>(readGameDocuments(game().input));
        state.SetIterationTime(secondsSince(start));
        if (!read->problems.empty()) {
            state.SkipWithError(read->problems.front().what.c_str());
            return;
        }
    }
}

// The index of what a hit's row is, over the game's documents and its copies.
void BuildDocumentIndex(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto index = std::make_unique<DocumentIndex>(game().inputs);
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(index.get());
    }
}

// The FileIndex's share of the read, on the entries it reads: every copy added, the index
// sorted, and the walk over the paths held more than once that the comparing of their bytes
// makes (the bytes themselves are not read here).
void BuildFileIndex(benchmark::State& state)
{
    const GameFiles& files = game().files;
    const std::vector<bool>& heldAgain = game().heldAgain;
    for (auto _ : state) {
        auto index = std::make_unique<FileIndex>();
        const auto start = Clock::now();
        std::size_t copy = 0;
        for (std::size_t pack = 0; pack < files.packs.size(); ++pack) {
            const FileIndex::Source source =
                index->addPack("pack00" + std::to_string(pack) + ".vpk");
            for (const PackEntry& entry : files.packs[pack]) {
                index->addCopy(entry.path, source, entry.size, entry.offset);
                if (heldAgain[copy++])
                    index->noteHeldAgain(entry.path);
            }
        }
        for (const StoredEntry& entry : files.loose) {
            index->addCopy(entry.path, FileIndex::kLoose, entry.size);
            if (heldAgain[copy++])
                index->noteHeldAgain(entry.path);
        }
        index->finish();
        for (const FileIndex::Override& held : index->overrides())
            if (index->locationsOf(held.path).size() >= 2)
                index->setComparison(held.path, CopyComparison::Identical);
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(index.get());
    }
}

const char* verdict(double ratio, double goal) { return ratio <= goal ? "ok" : "OVER"; }

class RatioReporter final : public SecondsReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        constexpr double kFirstGoal = 1;
        std::printf(
            "\nResults for a keystroke: the first report (and the complete one) against one "
            "find dialog search, a miss with its copy and fold, through the set's largest "
            "document:\n");
        for (const DocumentSet& set : documentSets()) {
            const double baseline = seconds("FindDialogMiss/" + set.name);
            std::printf("  %s (%zu characters in all, the largest %zu): the find dialog %.2f ms\n",
                        set.what.c_str(), characters(set.texts), set.largest->text.size(),
                        baseline * 1e3);
            std::printf("    %-26s %9s %10s %8s %6s %12s %10s\n", "search text", "hits", "first ms",
                        "first x", "goal", "complete ms", "complete x");
            for (const std::string& word : set.words) {
                const std::string name = set.name + "/" + word;
                const double first = seconds("FirstReport/" + name);
                const double complete = seconds("Complete/" + name);
                if (baseline <= 0 || first <= 0)
                    continue;
                std::printf("    %-26s %9zu %10.2f %8.2f %6.1f %-4s %7.2f %10.2f\n", word.c_str(),
                            hitTotals()[name], first * 1e3, first / baseline, kFirstGoal,
                            verdict(first / baseline, kFirstGoal), complete * 1e3,
                            complete / baseline);
            }
        }

        constexpr double kMemoryGoal = 0.25;
        std::printf("\nThe index's memory against the five texts and their line starts:\n");
        for (const MemoryFigure& figure : memoryFigures()) {
            const double ratio = double(figure.index) / double(figure.documents);
            std::printf("  %-40s %9.2f MB against %8.2f MB: %.3f (goal %.2f) %s\n",
                        figure.what.c_str(), double(figure.index) / 1e6,
                        double(figure.documents) / 1e6, ratio, kMemoryGoal,
                        verdict(ratio, kMemoryGoal));
        }

        constexpr double kBuildGoal = 0.1;
        const double read = seconds("ReadGame");
        const double documentIndex = seconds("BuildDocumentIndex");
        const double fileIndex = seconds("BuildFileIndex");
        if (read > 0 && documentIndex > 0 && fileIndex > 0) {
            const double ratio = (documentIndex + fileIndex) / read;
            std::printf(
                "\nThe index beside the game's read: DocumentIndex %.1f ms + the FileIndex's "
                "share %.1f ms against the read %.1f ms: %.3f (goal %.1f) %s\n",
                documentIndex * 1e3, fileIndex * 1e3, read * 1e3, ratio, kBuildGoal,
                verdict(ratio, kBuildGoal));
        }
    }
};

std::array<SharedText, kDocumentCount> builtInTexts()
{
    std::array<SharedText, kDocumentCount> texts;
    for (const DocumentId id : searchedDocuments())
        texts[static_cast<std::size_t>(id)] = builtInDocuments().text(id);
    return texts;
}

// Reads the game once for its documents, its copies and the entries of its packs.
void prepareGame()
{
    Game& g = game();
    g.folder = std::make_unique<SearchGame>();
    g.input = {g.folder->folder(),
               fs::path(TVT_SOURCE_DIR) / "documents" / "source" / "console-dump.txt"};
    GameDocuments read = readGameDocuments(g.input);
    if (!read.problems.empty())
        throw std::runtime_error(read.problems.front().what);
    g.copies = read.copies;
    g.inputs.gameCopies = read.copies;
    for (const DocumentId id : searchedDocuments()) {
        const auto slot = static_cast<std::size_t>(id);
        g.inputs.texts[slot] = textOf(*read.storedForm(id));
        g.inputs.own[slot] = true;
    }

    std::unordered_set<std::string> seen;
    for (std::size_t pack = 0; pack < kPacks; ++pack) {
        g.files.packs.push_back(
            readPackFile(g.folder->folder() / ("pack00" + std::to_string(pack) + ".vpk")).entries);
        for (const PackEntry& entry : g.files.packs.back())
            g.heldAgain.push_back(!seen.insert(entry.path).second);
    }
    g.files.loose = g.folder->loose();
    for (const StoredEntry& entry : g.files.loose)
        g.heldAgain.push_back(!seen.insert(entry.path).second);
}

} // namespace
} // namespace tvt

int main(int argc, char** argv)
{
    using namespace tvt;
    benchmark::Initialize(&argc, argv);
    try {
        prepareGame();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the game of the run: %s\n", error.what());
        game().folder.reset();
        return 1;
    }
    const Game& g = game();
    std::printf("A game of %zu packed and %zu loose files, %zu copies in its index.\n",
                g.files.packs.size() * kPackEntries, g.files.loose.size(), g.copies->copyCount());

    documentSets().push_back(
        makeSet("game", "the game's five documents", g.inputs.texts, std::string(kRareName)));
    std::array<SharedText, kDocumentCount> grown = builtInTexts();
    grown[static_cast<std::size_t>(DocumentId::CvarList)] = grownCvarList();
    documentSets().push_back(makeSet("cvar100x",
                                     "the cvar list grown 100x with the other four shipped", grown,
                                     "voice_loopback_level_99"));

    {
        const DocumentIndex index(g.inputs);
        memoryFigures().push_back({"the game of 2,000,000 entries", index.memoryBytes(),
                                   textBytes(documentSets().front().texts)});
    }
    {
        DocumentIndex::Inputs inputs;
        inputs.texts = builtInTexts();
        const DocumentIndex index(inputs);
        std::vector<SearchedText> shipped;
        for (const DocumentId id : searchedDocuments())
            shipped.push_back({id, inputs.texts[static_cast<std::size_t>(id)]});
        memoryFigures().push_back(
            {"the built-in documents", index.memoryBytes(), textBytes(shipped)});
    }

    const auto timed = [](benchmark::internal::Benchmark* registered) {
        registered->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly(true);
        return registered;
    };
    for (std::size_t set = 0; set < documentSets().size(); ++set) {
        const std::string& name = documentSets()[set].name;
        timed(benchmark::RegisterBenchmark(("FindDialogMiss/" + name).c_str(),
                                           [set](benchmark::State& s) { FindDialogMiss(s, set); }));
        for (std::size_t word = 0; word < documentSets()[set].words.size(); ++word) {
            const std::string of = name + "/" + documentSets()[set].words[word];
            timed(benchmark::RegisterBenchmark(
                ("FirstReport/" + of).c_str(),
                [set, word](benchmark::State& s) { Search(s, set, word, Until::FirstReport); }));
            timed(benchmark::RegisterBenchmark(
                ("Complete/" + of).c_str(),
                [set, word](benchmark::State& s) { Search(s, set, word, Until::Complete); }));
        }
    }
    timed(benchmark::RegisterBenchmark("ReadGame", ReadGame))->Iterations(1);
    timed(benchmark::RegisterBenchmark("BuildDocumentIndex", BuildDocumentIndex))->Iterations(3);
    timed(benchmark::RegisterBenchmark("BuildFileIndex", BuildFileIndex))->Iterations(3);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    game().folder.reset();
    return 0;
}
