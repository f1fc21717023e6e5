// The find engine, searching the viewer's text where it lies and folding as it compares, each
// figure beside baselines measured in the same run, over two texts:
//
// - The largest shipped document, the pack listing (or a generated text in the same style while
//   that document is still short): std::u16string_view::find doing the same scan over a folded
//   copy of the text, a plain memchr pass over it (the memory bandwidth limit) and, for
//   SyncFromOwner, a plain copy.
// - The cvar list grown a thousandfold (each row there 1,000 times under names of its own, built
//   as docgen builds it, 165 million characters), shown in a document area as a game's document
//   is: F2 from the caret at the start to a hit near the start, one halfway and one near the end,
//   and to a miss, each with a dialog that has never searched the text. Goals: a hit within a
//   frame (16 ms), a miss at most 1.5 times a memchr pass over the text (the scan alone), and no
//   memory added by a search (the bytes it allocates and the process's resident memory before
//   and after). The first search as the dialog made it before, copying and folding the text
//   first, is measured beside them.
#include "documents/ConsoleDocumentBuilder.h"
#include "documents/DocumentCatalogue.h"
#include "documents/DocumentSource.h"
#include "documents/StoredFormWriter.h"
#include "find/CaseFold.h"
#include "find/FindDialogState.h"
#include "find/FindDialogWindow.h"
#include "find/FindEngine.h"
#include "find/FindOwner.h"
#include "platform/MessageBoxService.h"
#include "platform/TextView.h"
#include "support/GrownSources.h"
#include "support/StepSeconds.h"
#include "viewers/DocumentView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

// The bytes allocated through operator new while a search is counted: a search that copies or
// folds the text shows here, whether or not it keeps what it allocated.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_allocated{0};

void* allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocated.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tvt {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kRealDocumentThreshold = 250'000;
constexpr std::size_t kGeneratedSize = 300'000;
constexpr int kGrownCopies = 1000;
constexpr double kFrameSeconds = 0.016;
// What a search may allocate, for its search text and the view's selection, whatever the length
// of the text; and the growth of the resident memory it may cause.
constexpr std::size_t kAllocatedGoal = 64 * 1024;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's resident memory, in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Rows in the style of the pack listing: a label, a folder row with its counts, file rows.
std::u16string generatedListing()
{
    const std::array<const char16_t*, 12> names = {
        u"alastor", u"brujah", u"cleaner",  u"damsel", u"ferryman", u"gary",
        u"hostess", u"ichor",  u"jeanette", u"knox",   u"lasombra", u"mercurio"};
    const std::array<const char16_t*, 5> kinds = {u"_body", u"_head", u"_hair", u"_eyes", u"_coat"};
    std::mt19937 random(20240607);
    std::u16string text = u"*Note these packfiles were extracted one by one.\n\n";
    int pack = 0;
    while (text.size() < kGeneratedSize) {
        const std::u16string label = u"pak" + std::u16string(1, char16_t(u'0' + pack % 10)) + u"\t";
        text += u"pack00" + std::u16string(1, char16_t(u'0' + pack % 10)) + u".vpk\n";
        text += u"...........\n";
        for (int folder = 0; folder < 40 && text.size() < kGeneratedSize; ++folder) {
            const std::u16string name = names[random() % names.size()];
            text += label + u"FOLDER\tF:\\#tarnwick\\materials\\models\\character\\" + name +
                    u"\\\t-------\t0\t12\t1,204,768\t1,204,768\n";
            for (int file = 0; file < 12; ++file)
                text += label + u"FILE\t" + name + kinds[random() % kinds.size()] + u".vtf\t" +
                        std::u16string(1, char16_t(u'1' + random() % 9)) + u"00,352\n";
        }
        ++pack;
    }
    text.resize(kGeneratedSize);
    return text;
}

class NoMessages final : public MessageBoxService {
public:
    void show(std::u16string_view, std::u16string_view) override { ++shown; }
    int shown = 0;
};

// A document area that only takes selections: the Find command never reads the text.
class SelectionSink final : public TextView {
public:
    std::u16string Text() const override { return {}; }
    std::int32_t SelStart() const override { return m_start; }
    void setSelStart(std::int32_t position) override { m_start = position; }
    std::int32_t SelLength() const override { return m_length; }
    void setSelLength(std::int32_t length) override { m_length = length; }
    std::u16string SelText() const override { return {}; }

private:
    std::int32_t m_start = 0;
    std::int32_t m_length = 0;
};

// A document area that lends another's text and selection but names no revision of the text:
// the dialog copies the text on every sync, as it must for a text that may have changed.
class UnrevisedView final : public TextView {
public:
    explicit UnrevisedView(const TextView& view) : m_view(view) {}

    std::u16string Text() const override { return m_view.Text(); }
    std::int32_t SelStart() const override { return m_view.SelStart(); }
    void setSelStart(std::int32_t) override {}
    std::int32_t SelLength() const override { return m_view.SelLength(); }
    void setSelLength(std::int32_t) override {}
    std::u16string SelText() const override { return m_view.SelText(); }
    std::u16string_view peekText(std::u16string& buffer) const override
    {
        return m_view.peekText(buffer);
    }

private:
    const TextView& m_view;
};

// The dialog's window and controls, without a window.
class BareDialog final : public FindDialogWindow, public FindOwner {
public:
    explicit BareDialog(TextView& view) : state(*this, messages), m_view(view)
    {
        state.setOwner(this);
        state.setOwnerTxtBox(&m_view);
    }

    void show() override {}
    std::u16string Text1() override { return m_text1; }
    void setText1(std::u16string_view text) override
    {
        if (m_text1 != text) {
            m_text1 = text;
            state.Text1_Change();
        }
    }
    std::int16_t Check1() override { return 0; }
    void setCheck1(std::int16_t) override {}
    std::int16_t Check2() override { return 0; }
    void setCheck2(std::int16_t) override {}
    void focusText1() override {}
    void place(const FindDialogPlacement&) override {}
    TwipsRect outerGeometryTwips() const override { return {}; }
    TextView& documentView() override { return m_view; }
    void returnToDocument() override {}

    NoMessages messages;
    FindDialogState state;

private:
    TextView& m_view;
    std::u16string m_text1;
};

struct Corpus {
    std::u16string text;   // as the document area holds it
    std::u16string folded; // for the baselines, which compare exactly
    const char* source = "";
    std::u16string commonWord;
    std::u16string rareWord;
    std::size_t rareAt = 0;
    std::u16string missWord = u"zqxjvw";
    std::u16string letter;
    std::size_t letterCandidates = 0;
    DocumentView* view = nullptr;
};

Corpus& corpus()
{
    static Corpus c;
    return c;
}

bool isLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

// Picks the words to search for from the text itself, so that they fit any document.
void chooseWords(Corpus& c)
{
    std::map<std::u16string, std::pair<int, std::size_t>> words; // count, last position
    const std::u16string& t = c.folded;
    for (std::size_t i = 0; i < t.size();) {
        if (!isLetter(t[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < t.size() && isLetter(t[end]))
            ++end;
        auto& entry = words[t.substr(i, end - i)];
        ++entry.first;
        entry.second = i;
        i = end;
    }
    // Common: the most frequent word of four letters or more. Rare: the word whose first
    // occurrence (anywhere, also inside other words) lies farthest into the text.
    int best = 0;
    std::size_t rareAt = 0;
    for (const auto& [word, entry] : words) {
        if (word.size() < 4)
            continue;
        if (entry.first > best) {
            best = entry.first;
            c.commonWord = word;
        }
        const std::size_t first = t.find(word);
        if (first > rareAt) {
            rareAt = first;
            c.rareWord = word;
        }
    }
    c.rareAt = rareAt;
    // The letter with the most candidates that never stands as a whole word, so that Find
    // rejects every one of them; failing that, the most frequent letter.
    std::size_t bestCount = 0;
    bool bestNeverWhole = false;
    for (char16_t l = u'a'; l <= u'z'; ++l) {
        FindFields f;
        f.OwnerText = t;
        f.SearchText = std::u16string(1, l);
        f.WholeWord = 1;
        const bool neverWhole = FindFrom(f, 1) == 0;
        const auto count = static_cast<std::size_t>(std::count(t.begin(), t.end(), l));
        if ((neverWhole && !bestNeverWhole) ||
            (neverWhole == bestNeverWhole && count > bestCount)) {
            bestCount = count;
            bestNeverWhole = neverWhole;
            c.letter = f.SearchText;
        }
    }
    c.letterCandidates = bestCount;
    while (t.find(c.missWord) != std::u16string::npos)
        c.missWord += u'q';
}

// ---- The pack listing ----

// The Find command from the caret at the start (LastPos 1), over the document area's text where
// it lies, folded as it is compared.
void runFind(benchmark::State& state, const std::u16string& searchText, std::int16_t wholeWord)
{
    FindFields f;
    f.SearchText = searchText;
    f.WholeWord = wholeWord;
    const FindText text{corpus().text, TextCase::Folded};
    SelectionSink view;
    NoMessages messages;
    for (auto _ : state) {
        f.LastPos = 1;
        FindNext(f, text, view, messages);
        benchmark::DoNotOptimize(f.LastPos);
    }
}

// The same scan with std::u16string_view::find over a folded copy: from the second character,
// and from the start again if nothing lies after it.
void runFindBaseline(benchmark::State& state, const std::u16string& searchText)
{
    const std::u16string_view text = corpus().folded;
    for (auto _ : state) {
        std::size_t at = text.find(searchText, 1);
        if (at == std::u16string_view::npos)
            at = text.find(searchText, 0);
        benchmark::DoNotOptimize(at);
    }
}

void Find_CommonWord(benchmark::State& s) { runFind(s, corpus().commonWord, 0); }
void Baseline_Find_CommonWord(benchmark::State& s) { runFindBaseline(s, corpus().commonWord); }
void Find_RareWord(benchmark::State& s) { runFind(s, corpus().rareWord, 0); }
void Baseline_Find_RareWord(benchmark::State& s) { runFindBaseline(s, corpus().rareWord); }
void Find_Miss(benchmark::State& s) { runFind(s, corpus().missWord, 0); }

// A miss: one find over the whole text.
void Baseline_Find_Miss(benchmark::State& state)
{
    const std::u16string_view text = corpus().folded;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(corpus().missWord));
}

void Find_WholeWordLetter(benchmark::State& s) { runFind(s, corpus().letter, 1); }

// Every candidate of the letter, once over the whole text.
void Baseline_Find_WholeWordLetter(benchmark::State& state)
{
    const std::u16string_view text = corpus().folded;
    const char16_t letter = corpus().letter[0];
    for (auto _ : state) {
        std::size_t count = 0;
        for (std::size_t at = text.find(letter); at != std::u16string_view::npos;
             at = text.find(letter, at + 1))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

void runSync(benchmark::State& state, TextView& view)
{
    BareDialog dialog(view);
    corpus().view->setSelStart(0);
    for (auto _ : state) {
        dialog.state.SyncFromOwner();
        benchmark::ClobberMemory();
    }
}

// The document area names its text's revision: the sync leaves the text where it lies.
void SyncFromOwner(benchmark::State& state) { runSync(state, *corpus().view); }

// A view that names no revision: its text is copied on every sync, no longer folded.
void SyncFromOwner_NoRevision(benchmark::State& state)
{
    UnrevisedView view(*corpus().view);
    runSync(state, view);
}

// A plain copy of the text into a buffer of its size.
void Baseline_Copy(benchmark::State& state)
{
    const std::u16string& text = corpus().text;
    std::u16string copy(text.size(), u' ');
    for (auto _ : state) {
        copy.assign(text);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// memchr over the whole buffer for a byte that is not in it.
void Baseline_Memchr(benchmark::State& state)
{
    const std::u16string& text = corpus().folded;
    const std::size_t bytes = text.size() * sizeof(char16_t);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), 0xFF, bytes));
}

// ---- The cvar list grown a thousandfold ----

struct GrownWord {
    const char* what;
    std::u16string word;
    std::size_t firstAt = std::u16string::npos; // its first occurrence, folded
    // Measured once, on the first search of the process for it.
    double firstSeconds = 0;
    std::size_t allocated = 0;
    double residentBefore = 0;
    double residentAfter = 0;
};

struct Grown {
    DocumentSource source;
    DocumentView* view = nullptr;
    std::u16string_view text;
    std::vector<GrownWord> words; // near, halfway, near the end, a miss
    // The first search as it was: copy and fold, then the scan.
    double copyResidentBefore = 0;
    double copyResidentAfter = 0;
    bool built = false;
};

Grown& grown()
{
    static Grown g;
    return g;
}

// The first occurrence of a folded word in the text, folded as it is compared.
std::size_t firstAt(std::u16string_view text, std::u16string_view word)
{
    return firstOccurrence({text, TextCase::Folded}, word, 0, 0);
}

// Words of the text whose first occurrence lies near the start, halfway and near the end, and
// one that is nowhere. One pass over the words of the text, then the first occurrence of each
// chosen one found as the search finds it (it may begin inside an earlier word).
void chooseGrownWords(Grown& g)
{
    const std::u16string_view text = g.text;
    std::unordered_map<std::u16string, std::size_t> firstWord;
    std::vector<std::pair<std::size_t, std::u16string>> byFirst;
    for (std::size_t i = 0; i < text.size();) {
        if (!isLetter(foldAscii(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isLetter(foldAscii(text[end])))
            ++end;
        if (end - i >= 5) {
            std::u16string word = folded(text.substr(i, end - i));
            if (firstWord.emplace(word, i).second)
                byFirst.emplace_back(i, std::move(word));
        }
        i = end;
    }
    const auto chooseNear = [&](const char* what, double fraction) {
        const auto target = static_cast<std::size_t>(fraction * static_cast<double>(text.size()));
        auto at = std::lower_bound(byFirst.begin(), byFirst.end(),
                                   std::make_pair(target, std::u16string()));
        if (at == byFirst.end())
            --at;
        // From the word that first stands alone there on, the first that does not occur inside
        // another word more than a twentieth of the text before.
        for (int tries = 1; tries < 50 && std::next(at) != byFirst.end(); ++tries, ++at)
            if (firstAt(text, at->second) + text.size() / 20 >= target)
                break;
        g.words.push_back({what, at->second, firstAt(text, at->second)});
    };
    chooseNear("near the start", 0.0005);
    chooseNear("halfway", 0.5);
    chooseNear("near the end", 0.98);
    std::u16string miss = u"zqxjvw";
    while (firstAt(text, miss) != std::u16string::npos)
        miss += u'q';
    g.words.push_back({"nowhere", miss, std::u16string::npos});
}

// F2 in the grown cvar list's viewer from the caret at its start: a dialog that has never
// searched the text takes the word, syncs and finds.
void searchGrown(const std::u16string& word, BareDialog& dialog)
{
    grown().view->setSelStart(0);
    dialog.setText1(word);
    dialog.state.NoShow(dialog);
}

void Grown_F2(benchmark::State& state, std::size_t index)
{
    const GrownWord& w = grown().words[index];
    for (auto _ : state) {
        BareDialog dialog(*grown().view);
        grown().view->setSelStart(0);
        dialog.setText1(w.word);
        const auto start = Clock::now();
        dialog.state.NoShow(dialog);
        state.SetIterationTime(secondsSince(start));
        const bool hit = dialog.messages.shown == 0;
        if (hit != (w.firstAt != std::u16string::npos)) {
            state.SkipWithError("the search found another result than the word's");
            break;
        }
    }
}

// The first search as the dialog made it before: the whole text copied and folded into memory
// of its own, then the scan over the copy; the copy is freed and given back to the system after
// each run, so that every run is a first one.
void Baseline_Grown_CopyAndFold(benchmark::State& state)
{
    SelectionSink view;
    NoMessages messages;
    for (auto _ : state) {
        auto fields = std::make_unique<FindFields>();
        fields->SearchText = grown().words[0].word;
        fields->LastPos = 1;
        const auto start = Clock::now();
        foldInto(fields->OwnerText, grown().text);
        FindNext(*fields, view, messages);
        state.SetIterationTime(secondsSince(start));
        fields.reset();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
}

void Baseline_Grown_Memchr(benchmark::State& state)
{
    const std::u16string_view text = grown().text;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), 0xFF, text.size() * sizeof(char16_t)));
}

// Builds the grown cvar list and shows it in a document area; chooses its words and measures
// the first search of each, and the first search as it was, for time and memory.
void prepareGrown(DocumentView& view)
{
    Grown& g = grown();
    {
        const std::vector<ConsoleRow> rows = bench::grownConsoleRows(kGrownCopies);
        g.source.setOwn(DocumentId::CvarList,
                        writeStoredForm(buildConsoleDocument(ConsoleDocument::CvarList, rows)));
    }
    view.setDocument(DocumentId::CvarList, g.source);
    g.view = &view;
    std::u16string unused; // the document area lends its text
    g.text = view.peekText(unused);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    chooseGrownWords(g);
    // The view as a viewer has it once it has painted: its fonts loaded and a line laid out, as
    // they are before any search of it.
    view.setSelStart(1);
    view.setSelLength(1);

    for (GrownWord& w : g.words) {
        BareDialog dialog(view);
        g_allocated = 0;
        w.residentBefore = residentBytes();
        g_counting = true;
        const auto start = Clock::now();
        searchGrown(w.word, dialog);
        w.firstSeconds = secondsSince(start);
        g_counting = false;
        w.residentAfter = residentBytes();
        w.allocated = g_allocated;
    }
    {
        SelectionSink sink;
        NoMessages messages;
        FindFields fields;
        fields.SearchText = g.words[0].word;
        fields.LastPos = 1;
        g.copyResidentBefore = residentBytes();
        foldInto(fields.OwnerText, g.text);
        FindNext(fields, sink, messages);
        g.copyResidentAfter = residentBytes();
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    g.built = true;
}

void printRatios(const SecondsReporter& times)
{
    const auto ratio = [&](const char* a, const char* b) { return times.ratio(a, b); };
    std::printf(
        "\nText: %s, %zu characters. Common word \"%s\", rare \"%s\" (first at %zu), miss \"%s\", whole-word letter \"%s\" with %zu candidates.\n",
        corpus().source, corpus().folded.size(),
        QString::fromStdU16String(corpus().commonWord).toUtf8().constData(),
        QString::fromStdU16String(corpus().rareWord).toUtf8().constData(), corpus().rareAt,
        QString::fromStdU16String(corpus().missWord).toUtf8().constData(),
        QString::fromStdU16String(corpus().letter).toUtf8().constData(), corpus().letterCandidates);
    std::printf("%-24s %14s %14s %s\n", "case", "x find", "x memchr", "goal");
    // "ok" or "OVER" for a figure against its goal (0: one of the two was not run).
    const auto verdict = [](double x, double goal) {
        return x <= 0 ? "(not run)" : x <= goal ? "ok" : "OVER";
    };
    struct Line {
        const char* name;
        const char* find;
        double goal; // of "x find"; 0 for none
        const char* goalText;
    };
    const Line lines[] = {
        {"Find_CommonWord", "Baseline_Find_CommonWord", 0, ""},
        {"Find_RareWord", "Baseline_Find_RareWord", 0, ""},
        {"Find_Miss", "Baseline_Find_Miss", 3, "x find <= 3 (both passes)"},
        {"Find_WholeWordLetter", "Baseline_Find_WholeWordLetter", 5, "x find <= 5"},
    };
    for (const Line& l : lines) {
        const double x = ratio(l.name, l.find);
        std::printf("%-24s %14.2f %14.2f %s %s\n", l.name, x, ratio(l.name, "Baseline_Memchr"),
                    l.goalText, l.goal > 0 ? verdict(x, l.goal) : "");
    }
    std::printf("%-24s %14s %14.2f %s   (%.0f ns)\n", "SyncFromOwner", "-",
                ratio("SyncFromOwner", "Baseline_Memchr"), "",
                times.seconds("SyncFromOwner") * 1e9);
    const double copy = ratio("SyncFromOwner_NoRevision", "Baseline_Copy");
    std::printf("%-24s %14s %14.2f %s %s   (x copy %.2f)\n", "SyncFromOwner_NoRevision", "-",
                ratio("SyncFromOwner_NoRevision", "Baseline_Memchr"), "x copy <= 2",
                verdict(copy, 2), copy);

    const Grown& g = grown();
    if (!g.built)
        return;
    const double mb = 1024.0 * 1024.0;
    std::printf("\nThe cvar list grown %dx: %zu characters (%.0f MB). F2 from the caret at the "
                "start, a dialog new to the text each time; memchr over the text %.2f ms; the "
                "first search as it was (copy and fold, then the scan) %.1f ms, resident memory "
                "%.0f MB before it and %.0f MB after.\n",
                kGrownCopies, g.text.size(), static_cast<double>(g.text.size()) * 2 / mb,
                times.seconds("Baseline_Grown_Memchr") * 1e3,
                times.seconds("Baseline_Grown_CopyAndFold") * 1e3, g.copyResidentBefore / mb,
                g.copyResidentAfter / mb);
    std::printf("Goals: a hit within a frame (its first search and the median), a miss at most "
                "1.5 times memchr; each allocating at most %zu KiB and adding less than 1 MB to "
                "the resident memory (its first search).\n",
                kAllocatedGoal / 1024);
    std::printf("%-15s %-16s %-26s %12s %9s %9s %10s %10s %10s %s\n", "hit", "word", "first at",
                "first ms", "ms", "x memchr", "x as was", "allocated", "resident", "goal");
    for (std::size_t i = 0; i < g.words.size(); ++i) {
        const GrownWord& w = g.words[i];
        const std::string name = "Grown_F2/" + std::to_string(i);
        const double seconds = times.seconds(name);
        const double memchr = ratio(name.c_str(), "Baseline_Grown_Memchr");
        const bool miss = w.firstAt == std::u16string::npos;
        char where[64];
        if (miss)
            std::snprintf(where, sizeof where, "nowhere");
        else
            std::snprintf(where, sizeof where, "%zu (%.1f%%)", w.firstAt,
                          100.0 * static_cast<double>(w.firstAt) /
                              static_cast<double>(g.text.size()));
        const bool inTime =
            miss ? memchr > 0 && memchr <= 1.5
                 : seconds > 0 && seconds <= kFrameSeconds && w.firstSeconds <= kFrameSeconds;
        const bool noMemory =
            w.allocated <= kAllocatedGoal && w.residentAfter - w.residentBefore < mb;
        std::printf("%-15s %-16s %-26s %12.2f %9.2f %9.2f %10.3f %8zu B %+7.1f MB %s %s\n", w.what,
                    QString::fromStdU16String(w.word).toUtf8().constData(), where,
                    w.firstSeconds * 1e3, seconds * 1e3, memchr,
                    ratio(name.c_str(), "Baseline_Grown_CopyAndFold"), w.allocated,
                    (w.residentAfter - w.residentBefore) / mb, miss ? "x memchr <= 1.5" : "16 ms",
                    inTime && noMemory ? "ok" : "OVER");
    }
}

} // namespace
} // namespace tvt

int main(int argc, char** argv)
{
    using namespace tvt;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The grown document only when a benchmark of it is asked for: it takes a few seconds and
    // about a gigabyte to build.
    bool wantGrown = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0)
            wantGrown = std::strstr(argv[i], "Grown") != nullptr;
    benchmark::Initialize(&argc, argv);

    DocumentView view;
    view.setDocument(DocumentId::PackListing);
    Corpus& c = corpus();
    c.text = view.Text();
    if (c.text.size() >= kRealDocumentThreshold) {
        c.source = "the pack listing";
    } else {
        c.source = "a generated listing (the pack listing is still short)";
        c.text = generatedListing();
        view.setPlainText(QString::fromStdU16String(c.text));
    }
    c.folded = folded(c.text);
    c.view = &view;
    chooseWords(c);

    benchmark::RegisterBenchmark("Find_CommonWord", Find_CommonWord);
    benchmark::RegisterBenchmark("Baseline_Find_CommonWord", Baseline_Find_CommonWord);
    benchmark::RegisterBenchmark("Find_RareWord", Find_RareWord);
    benchmark::RegisterBenchmark("Baseline_Find_RareWord", Baseline_Find_RareWord);
    benchmark::RegisterBenchmark("Find_Miss", Find_Miss);
    benchmark::RegisterBenchmark("Baseline_Find_Miss", Baseline_Find_Miss);
    benchmark::RegisterBenchmark("Find_WholeWordLetter", Find_WholeWordLetter);
    benchmark::RegisterBenchmark("Baseline_Find_WholeWordLetter", Baseline_Find_WholeWordLetter);
    benchmark::RegisterBenchmark("SyncFromOwner", SyncFromOwner);
    benchmark::RegisterBenchmark("SyncFromOwner_NoRevision", SyncFromOwner_NoRevision);
    benchmark::RegisterBenchmark("Baseline_Copy", Baseline_Copy);
    benchmark::RegisterBenchmark("Baseline_Memchr", Baseline_Memchr);

    DocumentView grownView;
    if (wantGrown) {
        prepareGrown(grownView);
        for (std::size_t i = 0; i < grown().words.size(); ++i)
            benchmark::RegisterBenchmark(("Grown_F2/" + std::to_string(i)).c_str(),
                                         [i](benchmark::State& s) { Grown_F2(s, i); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Baseline_Grown_CopyAndFold", Baseline_Grown_CopyAndFold)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Baseline_Grown_Memchr", Baseline_Grown_Memchr)
            ->Unit(benchmark::kMillisecond);
    }

    SecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
