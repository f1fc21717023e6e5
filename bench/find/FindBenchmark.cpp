// The find engine over the plain text of the largest document (or a generated text in the same
// style while that document is still short), each figure beside baselines measured in the same
// run: std::u16string_view::find doing the same scan over the same buffer, a plain memchr pass
// over the whole buffer (the memory bandwidth limit) and, for SyncFromOwner, a plain copy.
#include "documents/DocumentCatalogue.h"
#include "find/CaseFold.h"
#include "find/FindDialogState.h"
#include "find/FindDialogWindow.h"
#include "find/FindEngine.h"
#include "find/FindOwner.h"
#include "platform/MessageBoxService.h"
#include "platform/TextView.h"
#include "support/StepSeconds.h"
#include "viewers/DocumentView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tvt {
namespace {

constexpr std::size_t kRealDocumentThreshold = 250'000;
constexpr std::size_t kGeneratedSize = 300'000;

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
// the dialog copies and folds the text on every sync, as it does the first time it meets a text.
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
    std::u16string folded; // the dialog's copy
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

FindFields fieldsFor(const std::u16string& searchText, std::int16_t wholeWord)
{
    FindFields f;
    f.OwnerText = corpus().folded;
    f.SearchText = searchText;
    f.WholeWord = wholeWord;
    return f;
}

// The Find command from the caret at the start (LastPos 1).
void runFind(benchmark::State& state, const std::u16string& searchText, std::int16_t wholeWord)
{
    FindFields f = fieldsFor(searchText, wholeWord);
    SelectionSink view;
    NoMessages messages;
    for (auto _ : state) {
        f.LastPos = 1;
        Find(f, view, messages);
        benchmark::DoNotOptimize(f.LastPos);
    }
}

// The same scan with std::u16string_view::find: from the second character, and from the
// start again if nothing lies after it.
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
        benchmark::DoNotOptimize(dialog.state.OwnerText().data());
    }
}

// The copy and fold of the text, as on the first sync with a text.
void SyncFromOwner(benchmark::State& state)
{
    UnrevisedView view(*corpus().view);
    runSync(state, view);
}

// F2 again on the same text: the copy made before is kept.
void SyncFromOwner_SameText(benchmark::State& state) { runSync(state, *corpus().view); }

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
    std::printf("%-22s %14s %14s %s\n", "case", "x find", "x memchr", "goal");
    // "ok" or "OVER" for a ratio against its goal (0: one of the two was not run).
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
        std::printf("%-22s %14.2f %14.2f %s %s\n", l.name, x, ratio(l.name, "Baseline_Memchr"),
                    l.goalText, l.goal > 0 ? verdict(x, l.goal) : "");
    }
    const double copy = ratio("SyncFromOwner", "Baseline_Copy");
    std::printf("%-22s %14s %14.2f %s %s   (x copy %.2f)\n", "SyncFromOwner", "-",
                ratio("SyncFromOwner", "Baseline_Memchr"), "x copy <= 2", verdict(copy, 2), copy);
    std::printf("%-22s %14s %14.2f %s   (x copy %.2f)\n", "SyncFromOwner_SameText", "-",
                ratio("SyncFromOwner_SameText", "Baseline_Memchr"), "",
                ratio("SyncFromOwner_SameText", "Baseline_Copy"));
}

} // namespace
} // namespace tvt

int main(int argc, char** argv)
{
    using namespace tvt;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    benchmark::RegisterBenchmark("SyncFromOwner_SameText", SyncFromOwner_SameText);
    benchmark::RegisterBenchmark("Baseline_Copy", Baseline_Copy);
    benchmark::RegisterBenchmark("Baseline_Memchr", Baseline_Memchr);

    SecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
