// Soak test of the main window: many random commands through the real
// widgets of TForm1 on the offscreen platform, with the window repainting
// after each one. After every command the window's scene must be what the
// drill's own commands make of the texts typed so far (a scene of range/ run
// beside the window: no second model of the drill), and a generic check
// compares every element the window shows with its scene. Ends by comparing
// resident memory after the first 1000 commands, with every glyph the run
// can type drawn once through whatever fallback fonts the machine has, with
// the memory at the end.
//
//   soak_main_window [COMMANDS] [--seed S] [--grab-every K] [--max-growth-kib KIB] [--keys-only]
//   COMMANDS also from ZALPOMER_SOAK_COMMANDS, S from ZALPOMER_SOAK_SEED.
//
// Exit status 0 when every check held, 1 on the first broken one (with the
// seed and the last commands printed so the run can be repeated).

#include "Form1.h"
#include "Unit1.h"
#include "accessibility.h"
#include "canvas.h"

#include "drill.h"
#include "scene.h"
#include "trajectory.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZALPOMER_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZALPOMER_SOAK_ASAN 1
#endif
#endif

#ifdef ZALPOMER_SOAK_ASAN
// From the AddressSanitizer runtime: bytes of heap the program holds now.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using range::ElementId;
using ElementKind = forms::Kind;

constexpr long DefaultCommands = 40000;
constexpr std::uint64_t DefaultSeed = 20240611;
constexpr long BaselineAfter = 1000;
constexpr long DefaultMaxGrowthKiB = 1024;
constexpr long DefaultGrabEvery = 50;
constexpr std::size_t HistoryLength = 12;
// The texts typed key by key stay short; long ones are set whole (typing
// thousands of keys would dominate the run without testing anything new).
constexpr qsizetype MaxKeyedLength = 16;
constexpr qsizetype MaxFieldLength = 4000;

// ---------------------------------------------------------------- options

struct Options {
    long commands = DefaultCommands;
    std::uint64_t seed = DefaultSeed;
    long grabEvery = DefaultGrabEvery;
    long maxGrowthKiB = DefaultMaxGrowthKiB;
    bool keysOnly = false;  // fields typed only by keys, never by setText
};

std::optional<long long> number(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> parseOptions(const QStringList& args)
{
    Options o;
    if (auto n = number(std::getenv("ZALPOMER_SOAK_COMMANDS"))) {
        o.commands = static_cast<long>(*n);
    }
    if (auto s = number(std::getenv("ZALPOMER_SOAK_SEED"))) {
        o.seed = static_cast<std::uint64_t>(*s);
    }
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QByteArray arg = args[i].toUtf8();
        const auto valueOf = [&]() -> std::optional<long long> {
            return i + 1 < args.size() ? number(args[++i].toUtf8().constData()) : std::nullopt;
        };
        std::optional<long long> v;
        if (arg == "--seed") {
            v = valueOf();
            if (v) o.seed = static_cast<std::uint64_t>(*v);
        } else if (arg == "--grab-every") {
            v = valueOf();
            if (v) o.grabEvery = static_cast<long>(*v);
        } else if (arg == "--keys-only") {
            o.keysOnly = true;
            v = 1;
        } else if (arg == "--max-growth-kib") {
            v = valueOf();
            if (v) o.maxGrowthKiB = static_cast<long>(*v);
        } else {
            v = number(arg.constData());
            if (v) o.commands = static_cast<long>(*v);
        }
        if (!v) {
            std::fprintf(stderr, "soak: bad argument %s\n", arg.constData());
            return std::nullopt;
        }
    }
    return o;
}

// ---------------------------------------------------------------- memory

// Resident memory in KiB from /proc/self/status: the whole (VmRSS), and its
// anonymous and file-backed parts.
struct Resident {
    long total = -1;
    long anon = -1;
    long file = -1;
};

Resident resident()
{
    Resident r;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) {
        return r;
    }
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        long value = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &value) == 1) r.total = value;
        if (std::sscanf(line, "RssAnon: %ld kB", &value) == 1) r.anon = value;
        if (std::sscanf(line, "RssFile: %ld kB", &value) == 1) r.file = value;
    }
    std::fclose(f);
    return r;
}

// Heap the program holds now, in KiB.
long heapKiB()
{
#ifdef ZALPOMER_SOAK_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);  // large blocks are mapped apart
#endif
}

struct Memory {
    Resident rss;
    long heap = -1;
};

Memory memoryNow()
{
    return {resident(), heapKiB()};
}

std::string describe(const Memory& m)
{
    return std::to_string(m.rss.total) + " KiB (anonymous " + std::to_string(m.rss.anon) + ", files "
           + std::to_string(m.rss.file) + "; heap in use " + std::to_string(m.heap) + ")";
}

// ---------------------------------------------------------------- random texts

// Deterministic on every standard library: only the engine's raw output is used.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : engine_() % n; }
    int between(int low, int high) { return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1))); }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    template <typename T>
    const T& pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(below(from.size()))]; }

private:
    std::mt19937_64 engine_;
};

// A fixed alphabet, so the font caches fill during the first commands and
// stay the same size after that.
const QString Digits = QStringLiteral("0123456789");
const QString HexDigits = QStringLiteral("0123456789abcdefABCDEF");
const QString Cyrillic = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const std::vector<QString> OtherUnicode = {
    QStringLiteral("α"), QStringLiteral("Ω"), QStringLiteral("０"), QStringLiteral("９"), QStringLiteral("٣"),
    QStringLiteral("७"), QStringLiteral("๑"), QStringLiteral("²"), QStringLiteral("½"), QStringLiteral("−"),
    QStringLiteral("–"), QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("＄"), QStringLiteral("х"),
    QStringLiteral("О"), QStringLiteral("砲"), QStringLiteral("弾"), QStringLiteral("ש"), QStringLiteral("ل"),
    QStringLiteral("\u00A0"), QStringLiteral("\u3000"), QStringLiteral("\u200D"), QStringLiteral("\u200F"),
    QStringLiteral("\uFEFF"), QStringLiteral("e\u0301"), QStringLiteral("🎯"), QStringLiteral("💥"),
    QStringLiteral("𝟏"), QStringLiteral("𝟖"), QStringLiteral("\uE000"),
};
// Only setText can put these in a field: keys never type them.
const std::vector<QString> Unkeyable = {
    QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r"), QString(QChar(0x0001)),
    QString(QChar(0xD800)), QString(QChar(0xDC00)),
};
const std::vector<QString> Extremes = {
    QStringLiteral("2147483647"), QStringLiteral("-2147483648"), QStringLiteral("2147483648"),
    QStringLiteral("-2147483649"), QStringLiteral("4294967295"), QStringLiteral("4294967296"),
    QStringLiteral("99999999999999999999"), QStringLiteral("-0"), QStringLiteral("+0"),
    QStringLiteral("$7FFFFFFF"), QStringLiteral("$80000000"), QStringLiteral("0xFFFFFFFF"),
    QStringLiteral("$FFFFFFFFF"), QStringLiteral("x7fffffff"), QStringLiteral("-$80000000"),
    QStringLiteral(""), QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("$"),
    QStringLiteral("0x"), QStringLiteral("x"), QStringLiteral("0X"), QStringLiteral("--1"), QStringLiteral("+-1"),
    QStringLiteral(" -800"), QStringLiteral("8 00"), QStringLiteral("800 "), QStringLiteral("0"),
    QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("360"), QStringLiteral("-90"),
};

QChar charOf(const QString& from, Random& rnd)
{
    return from[static_cast<qsizetype>(rnd.below(static_cast<std::uint64_t>(from.size())))];
}

QString digitsText(Random& rnd, int count, const QString& from)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        s += charOf(from, rnd);
    }
    return s;
}

QString junkPiece(Random& rnd, bool keyable)
{
    switch (rnd.below(keyable ? 6 : 7)) {
    case 0: return QString(charOf(Digits, rnd));
    case 1: return QString(charOf(HexDigits, rnd));
    case 2: return QString(charOf(Cyrillic, rnd));
    case 3: return rnd.pick(OtherUnicode);
    case 4: return QString(charOf(QStringLiteral(" -+$xX.,;!?&%/"), rnd));
    case 5: return QString(QChar(static_cast<char16_t>(rnd.between(0x21, 0x7E))));
    default: return rnd.pick(Unkeyable);
    }
}

QString prefixOf(Random& rnd)
{
    static const std::vector<QString> prefixes = {
        QStringLiteral("$"), QStringLiteral("0x"), QStringLiteral("0X"), QStringLiteral("x"), QStringLiteral("X")};
    return rnd.pick(prefixes);
}

// A field text: which field matters only for the sensible values, which aim
// near the target so that hits come up too.
QString randomText(Random& rnd, int field, bool keyable)
{
    const int shape = rnd.between(0, 99);
    if (shape < 30) {
        static constexpr int low[] = {0, 0, 0};
        static constexpr int high[] = {1100, 250, 95};
        QString s = QString::number(rnd.between(low[field], high[field]));
        if (rnd.chance(10)) s.prepend(QString(rnd.between(1, 3), QLatin1Char(' ')));
        if (rnd.chance(10)) s.prepend(rnd.chance(50) ? QLatin1Char('-') : QLatin1Char('+'));
        return s;
    }
    if (shape < 45) {
        QString s = digitsText(rnd, rnd.between(0, 12), Digits);
        if (rnd.chance(30)) s.prepend(rnd.chance(50) ? QLatin1Char('-') : QLatin1Char('+'));
        if (rnd.chance(20)) s.prepend(QString(rnd.between(1, 4), QLatin1Char(' ')));
        if (rnd.chance(25)) s += junkPiece(rnd, keyable);
        return s;
    }
    if (shape < 57) {
        QString s = prefixOf(rnd) + digitsText(rnd, rnd.between(0, 10), HexDigits);
        if (rnd.chance(20)) s.prepend(QLatin1Char('-'));
        if (rnd.chance(15)) s += junkPiece(rnd, keyable);
        return s;
    }
    if (shape < 67) {
        return rnd.pick(Extremes);
    }
    if (shape < 82) {
        QString s;
        const int pieces = rnd.between(1, 12);
        for (int i = 0; i < pieces; ++i) {
            s += junkPiece(rnd, keyable);
        }
        return s;
    }
    if (shape < 90) {
        QString s = QString::number(rnd.between(-2000, 2000));
        s.insert(rnd.between(0, static_cast<int>(s.size())), junkPiece(rnd, keyable));
        return s;
    }
    if (shape < 95 || keyable) {
        return {};
    }
    // Very long: leading zeros before a real number, blanks before one, or junk.
    const int length = rnd.between(256, static_cast<int>(MaxFieldLength) - 16);
    switch (rnd.below(3)) {
    case 0: return QString(length, QLatin1Char('0')) + QString::number(rnd.between(0, 1000));
    case 1: return QString(length, QLatin1Char(' ')) + QString::number(rnd.between(0, 1000));
    default: {
        QString s;
        while (s.size() < length) {
            s += junkPiece(rnd, false);
        }
        return s;
    }
    }
}

// ---------------------------------------------------------------- the run

enum class Button { SetTarget, LoadGun, Fire };

constexpr ElementId FieldIds[] = {ElementId::Edit1, ElementId::Edit2, ElementId::Edit3};

const char* buttonName(Button b)
{
    switch (b) {
    case Button::SetTarget: return "BitBtn1";
    case Button::LoadGun: return "Button2";
    case Button::Fire: return "Button1";
    }
    return "";
}

// Printable form of a typed text for the failure report.
std::string shown(const QString& text)
{
    std::string out;
    const QString head = text.left(48);
    for (QChar c : head) {
        if (c.unicode() < 0x20 || c.isSurrogate()) {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04X", c.unicode());
            out += buf;
        } else {
            out += QString(c).toStdString();
        }
    }
    if (text.size() > head.size()) {
        out += "...(" + std::to_string(text.size()) + " chars)";
    }
    return "\"" + out + "\"";
}

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), rnd_(options.seed) {}

    int run();

private:
    void findWidgets();
    bool applyOne(long index);
    void typeInto(int field);
    void click(Button b);
    bool check(long index, std::optional<Button> clicked, const QRegion& repainted);
    bool fail(long index, const std::string& what);
    void note(std::string line);
    Memory settleAndMeasure();
    void warmUpFonts();

    Options options_;
    Random rnd_;
    ui::TForm1 form_;
    range::RangeScene expected_;  // the drill's commands on the typed texts
    QString announced_;           // what screen readers were last told
    std::array<QString, 3> typed_;  // what each field must hold
    std::array<QLineEdit*, 3> fields_{};
    std::array<QPushButton*, 3> buttons_{};
    std::array<int, range::ElementCount> canvasIndex_{};
    std::array<QWidget*, range::ElementCount> widgets_{};
    std::deque<std::string> history_;
    QRegion repainted_;  // of the range, since the last command began
    bool lastClickDead_ = false;

    long fires_ = 0, deadClicks_ = 0, hits_ = 0, overshoots_ = 0, undershoots_ = 0;
    long keyedEdits_ = 0, setTexts_ = 0, longTexts_ = 0, grabs_ = 0;
};

// Gathers what the range repaints, to see that every command repaints all of it.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QRegion& region) : region_(region) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            region_ += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QRegion& region_;
};

// Two readings compare like with like: the fields get short texts again
// (a field's layout grows with its text) and the allocator hands its free
// pages back, so what remains is what the window keeps, not the texts of
// the moment or the heap's high-water mark.
Memory Soak::settleAndMeasure()
{
    const QString start[] = {QStringLiteral("800"), QStringLiteral("100"), QStringLiteral("27")};
    for (std::size_t i = 0; i < 3; ++i) {
        // By keys: setText would also drop the field's undo history.
        QLineEdit* edit = fields_[i];
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, start[i]);
        typed_[i] = start[i];
    }
    QCoreApplication::processEvents();
#ifndef ZALPOMER_SOAK_ASAN
    malloc_trim(0);
#endif
    return memoryNow();
}

// Every piece of text the run can put into a field, drawn once in each
// field, alone and after a few different leads (a glyph lands on another
// fraction of a pixel, and another script comes first). Afterwards the
// font caches hold every glyph through every fallback font the machine
// offers, so what grows later is the window's own doing, whatever fonts
// are installed.
void Soak::warmUpFonts()
{
    std::vector<QString> pieces = OtherUnicode;
    pieces.insert(pieces.end(), Unkeyable.begin(), Unkeyable.end());
    pieces.insert(pieces.end(), Extremes.begin(), Extremes.end());
    for (const QString& set : {Digits, HexDigits, Cyrillic, QStringLiteral(" -+$xX.,;!?&%/")}) {
        for (const QChar c : set) {
            pieces.emplace_back(c);
        }
    }
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        pieces.emplace_back(QChar(c));
    }
    QString everything;
    for (const QString& piece : pieces) {
        everything += piece;
    }
    pieces.push_back(everything);
    const QString leads[] = {QString(), QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("Ж"),
                             QStringLiteral("0x"), QStringLiteral("-$"), QStringLiteral("砲")};
    // With each field's own font, by the same raster engine, into an image of
    // the window's own format: each piece at every fraction of a pixel
    // (glyphs are cached per fraction they start at), and after every other
    // piece (a character takes the script of its neighbours, a digit after a
    // Hebrew letter is shaped as Hebrew, and each script has its own list of
    // fallback fonts).
    QImage canvas(QSize(256, 64), form_.grab().toImage().format());
    for (QLineEdit* edit : fields_) {
        QPainter painter(&canvas);
        painter.setFont(edit->font());
        for (const QString& piece : pieces) {
            for (int sixtyfourth = 0; sixtyfourth < 64; ++sixtyfourth) {
                painter.drawText(QPointF(8 + sixtyfourth / 64.0, 40), piece);
            }
            for (const QString& lead : pieces) {
                painter.drawText(QPointF(8, 40), lead + piece);
            }
        }
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        for (const QString& lead : leads) {
            for (const QString& piece : pieces) {
                fields_[i]->setText(lead + piece);
                (void)fields_[i]->grab();
            }
        }
        fields_[i]->setText(typed_[i]);
    }
}

void Soak::note(std::string line)
{
    history_.push_back(std::move(line));
    if (history_.size() > HistoryLength) {
        history_.pop_front();
    }
}

bool Soak::fail(long index, const std::string& what)
{
    std::fprintf(stderr, "soak: FAILED at command %ld (seed %llu): %s\n", index,
                 static_cast<unsigned long long>(options_.seed), what.c_str());
    std::fprintf(stderr, "soak: the last commands, oldest first:\n");
    for (const std::string& line : history_) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    return false;
}

void Soak::findWidgets()
{
    const char* fieldNames[] = {"Edit1", "Edit2", "Edit3"};
    for (std::size_t i = 0; i < 3; ++i) {
        fields_[i] = form_.findChild<QLineEdit*>(QString::fromLatin1(fieldNames[i]));
        typed_[i] = fields_[i] != nullptr ? fields_[i]->text() : QString();
    }
    for (Button b : {Button::SetTarget, Button::LoadGun, Button::Fire}) {
        buttons_[static_cast<std::size_t>(b)] = form_.findChild<QPushButton*>(QString::fromLatin1(buttonName(b)));
    }
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto& e = form_.scene().elements()[i];
        const QString name = QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
        canvasIndex_[i] = form_.range()->indexOf(name);
        widgets_[i] = canvasIndex_[i] < 0 ? form_.findChild<QWidget*>(name) : nullptr;
    }
}

void Soak::typeInto(int field)
{
    QLineEdit* edit = fields_[static_cast<std::size_t>(field)];
    QString& expected = typed_[static_cast<std::size_t>(field)];
    const int how = rnd_.between(0, 99);
    const std::string name = "Edit" + std::to_string(field + 1);

    if (how < 45 && !options_.keysOnly) {
        const QString text = randomText(rnd_, field, false);
        edit->setText(text);
        expected = text;
        ++setTexts_;
        longTexts_ += text.size() > 255 ? 1 : 0;
        note(std::string("setText ") + name + " " + shown(text));
        return;
    }

    // Real keys: click into the field first, as a pupil does.
    QTest::mouseClick(edit, Qt::LeftButton);
    ++keyedEdits_;
    if (how < 85 || expected.isEmpty()) {
        QString text = randomText(rnd_, field, true);
        const bool append = how >= 70 && expected.size() + text.size() <= MaxFieldLength;
        if (append) {
            QTest::keyClick(edit, Qt::Key_End);
        } else {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        // One key per code point; its text is what the key types.
        QString keyed;
        for (qsizetype i = 0; i < text.size() && keyed.size() < MaxKeyedLength;) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString key = text.mid(i, n);
            const char32_t cp = key.toUcs4().value(0);
            QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(QChar::toUpper(cp)), key, Qt::NoModifier);
            keyed += key;
            i += n;
        }
        expected = append ? expected + keyed : keyed;
        note(std::string(append ? "keys end+" : "keys all ") + name + " " + shown(keyed));
        return;
    }

    // Backspace a few code points off the end.
    QTest::keyClick(edit, Qt::Key_End);
    const int count = rnd_.between(1, 5);
    for (int i = 0; i < count && !expected.isEmpty(); ++i) {
        QTest::keyClick(edit, Qt::Key_Backspace);
        const qsizetype n = expected.size() >= 2 && expected.back().isLowSurrogate()
                                    && expected[expected.size() - 2].isHighSurrogate()
                                ? 2 : 1;
        expected.chop(n);
    }
    note(std::string("backspace x") + std::to_string(count) + " " + name);
}

void Soak::click(Button b)
{
    // The drill's own commands run on the texts the fields should hold; a
    // disabled Fire delivers no click.
    const auto readFields = [&] {
        for (std::size_t i = 0; i < 3; ++i) {
            expected_[FieldIds[i]].text = typed_[i].toStdString();
        }
    };
    lastClickDead_ = false;
    switch (b) {
    case Button::SetTarget:
        readFields();
        range::setTarget(expected_);
        break;
    case Button::LoadGun:
        readFields();
        range::loadGun(expected_);
        break;
    case Button::Fire:
        if (expected_[ElementId::Button1].enabled) {
            readFields();
            range::fire(expected_);
            ++fires_;
            const std::string_view verdict = expected_[ElementId::Label4].text;
            hits_ += verdict == range::HitText ? 1 : 0;
            overshoots_ += verdict == range::OvershootText ? 1 : 0;
            undershoots_ += verdict == range::UndershootText ? 1 : 0;
        } else {
            ++deadClicks_;
            lastClickDead_ = true;
        }
        break;
    }
    note(std::string("click ") + buttonName(b));
    QTest::mouseClick(buttons_[static_cast<std::size_t>(b)], Qt::LeftButton);
}

QString declaredAnnouncement(const char* button)
{
    for (const forms::Element& e : forms::Form1.elements) {
        if (std::string_view(e.name) == button) {
            return QString::fromUtf8(e.announcement);
        }
    }
    return {};
}

// Far outside the range, the window may clamp a position; near it, never.
bool placedAlike(QPoint shownAt, std::int32_t left, std::int32_t top)
{
    constexpr std::int32_t Near = 100000;
    const auto alike = [](int shownCoord, std::int32_t coord) {
        if (coord > -Near && coord < Near) {
            return shownCoord == coord;
        }
        return (shownCoord >= Near && coord >= Near) || (shownCoord <= -Near && coord <= -Near);
    };
    return alike(shownAt.x(), left) && alike(shownAt.y(), top);
}

std::string describe(const range::SceneElement& e)
{
    return std::string(e.name) + " visible=" + (e.visible ? "1" : "0") + " enabled=" + (e.enabled ? "1" : "0")
           + " at " + std::to_string(e.left) + "," + std::to_string(e.top) + " text \"" + e.text.substr(0, 40) + "\"";
}

bool Soak::check(long index, std::optional<Button> clicked, const QRegion& repainted)
{
    const range::RangeScene& scene = form_.scene();

    // The fields hold what was typed.
    for (std::size_t i = 0; i < 3; ++i) {
        if (fields_[i]->text() != typed_[i]) {
            return fail(index, "Edit" + std::to_string(i + 1) + " holds " + shown(fields_[i]->text()) + ", typed "
                                   + shown(typed_[i]));
        }
    }

    // The window ran the drill's commands, each once, on what the fields hold.
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto& got = scene.elements()[i];
        const auto& want = expected_.elements()[i];
        if (got.visible != want.visible || got.enabled != want.enabled || got.left != want.left || got.top != want.top
            || got.text != want.text) {
            return fail(index, "the window's scene differs from the drill's: window " + describe(got) + "; drill "
                                   + describe(want));
        }
    }

    // What is on screen is the scene.
    int visibleMarkers = 0;
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto& e = scene.elements()[i];
        if (canvasIndex_[i] >= 0) {
            const ui::PaintedElement& p = form_.range()->element(canvasIndex_[i]);
            if (p.visible != e.visible || !placedAlike(p.box.topLeft(), e.left, e.top)) {
                return fail(index, "painted " + describe(e) + " shown visible=" + (p.visible ? "1" : "0") + " at "
                                       + std::to_string(p.box.left()) + "," + std::to_string(p.box.top()));
            }
            if (e.kind == ElementKind::Label && p.text.toStdString() != e.text) {
                return fail(index, "label " + describe(e) + " painted with \"" + p.text.toStdString() + "\"");
            }
            if (p.declaration->kind == forms::Kind::Marker && p.visible) {
                ++visibleMarkers;
            }
        } else if (QWidget* w = widgets_[i]; w != nullptr) {
            if (w->isHidden() == e.visible || w->isEnabled() != e.enabled || !placedAlike(w->pos(), e.left, e.top)) {
                return fail(index, "widget " + describe(e) + " is hidden=" + (w->isHidden() ? "1" : "0")
                                       + " enabled=" + (w->isEnabled() ? "1" : "0"));
            }
        } else {
            return fail(index, "no widget or painted element for " + std::string(e.name));
        }
    }
    if (visibleMarkers > static_cast<int>(range::MaxMarkers)) {
        return fail(index, std::to_string(visibleMarkers) + " markers visible");
    }
    if (buttons_[static_cast<std::size_t>(Button::Fire)]->isEnabled() != scene[ElementId::Button1].enabled) {
        return fail(index, "Fire button and scene disagree");
    }

    // The verdict and what goes with it.
    const std::string& verdict = scene[ElementId::Label4].text;
    const bool hit = verdict == range::HitText;
    const bool miss = verdict == range::OvershootText || verdict == range::UndershootText;
    if (!verdict.empty() && !hit && !miss) {
        return fail(index, "Label4 shows \"" + verdict + "\"");
    }
    if (scene[ElementId::Label5].visible && !(hit && scene[ElementId::Label4].visible)) {
        return fail(index, "the praise shows without a hit");
    }
    if (scene[ElementId::Label7].visible && !(miss && scene[ElementId::Label4].visible)) {
        return fail(index, "the reproach shows without a miss");
    }
    if (scene[ElementId::Image2].visible != scene[ElementId::Label5].visible) {
        return fail(index, "the medal and the praise disagree");
    }
    // "Готово!" is shown exactly while Fire can be pressed.
    if (scene[ElementId::Label6].visible != scene[ElementId::Button1].enabled) {
        return fail(index, "the ready sign and Fire disagree");
    }

    // Screen readers hear the last command's declared announcement, and a
    // shot's result as painted.
    if (clicked && !lastClickDead_) {
        if (*clicked == Button::Fire) {
            QStringList said;
            for (ElementId id : {ElementId::Label4, ElementId::Label5, ElementId::Label7}) {
                if (scene[id].visible && !scene[id].text.empty()) {
                    said << QString::fromStdString(scene[id].text);
                }
            }
            announced_ = said.join(QLatin1Char(' '));
        } else {
            QString declared = declaredAnnouncement(buttonName(*clicked));
            if (*clicked == Button::SetTarget) {
                declared = declared.arg(range::readIntegerField(expected_[ElementId::Edit1].text));
            }
            announced_ = declared;
        }
    }
    if (const QString heard = ui::announcement(form_.range()); heard != announced_) {
        return fail(index, "screen readers hear \"" + heard.toStdString() + "\", expected \"" + announced_.toStdString() + "\"");
    }

    // The focus never rests on a disabled widget.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && !focus->isEnabled()) {
        return fail(index, "focus on disabled " + focus->objectName().toStdString());
    }

    // Every command repaints the whole range (a click on a disabled Fire is
    // no command); a button's own repaint covers only the button.
    QRegion ownArea(form_.range()->rect());
    for (QWidget* child : form_.range()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) {
            ownArea -= child->geometry();  // children paint themselves
        }
    }
    if (clicked && !lastClickDead_ && !ownArea.subtracted(repainted).isEmpty()) {
        return fail(index, "the range was not repainted");
    }
    if (form_.range()->size() != QSize(forms::Form1.clientWidth, forms::Form1.clientHeight)) {
        return fail(index, "the range changed size");
    }
    return true;
}

bool Soak::applyOne(long index)
{
    std::optional<Button> clicked;
    const int roll = rnd_.between(0, 99);
    if (roll < 50) {
        typeInto(roll % 3);
    } else if (roll < 64) {
        clicked = Button::SetTarget;
    } else if (roll < 80) {
        clicked = Button::LoadGun;
    } else {
        clicked = Button::Fire;
    }
    repainted_ = QRegion();
    if (clicked) {
        click(*clicked);
    }
    QCoreApplication::processEvents();
    const QRegion repainted = repainted_;
    if (options_.grabEvery > 0 && index % options_.grabEvery == 0) {
        // The whole window, fields with their long texts included.
        const QPixmap picture = form_.grab();
        ++grabs_;
        if (picture.isNull()) {
            return fail(index, "the window could not be drawn");
        }
    }
    return check(index, clicked, repainted);
}

int Soak::run()
{
    std::printf("soak: %ld commands, seed %llu, whole window drawn every %ld%s\n", options_.commands,
                static_cast<unsigned long long>(options_.seed), options_.grabEvery,
                options_.keysOnly ? ", fields typed by keys only" : "");
    form_.show();
    form_.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form_) || !QTest::qWaitForWindowActive(&form_)) {
        std::fprintf(stderr, "soak: the window never showed\n");
        return 1;
    }
    findWidgets();
    for (const auto* w : fields_) {
        if (w == nullptr) return fail(0, "a field is missing"), 1;
    }
    for (const auto* w : buttons_) {
        if (w == nullptr) return fail(0, "a button is missing"), 1;
    }
    PaintWatcher watcher(repainted_);
    form_.range()->installEventFilter(&watcher);
    QCoreApplication::processEvents();
    if (!check(0, std::nullopt, repainted_)) {
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const long baselineAt = std::min(BaselineAfter, options_.commands);
    Memory baseline;
    for (long i = 1; i <= options_.commands; ++i) {
        if (!applyOne(i)) {
            return 1;
        }
        if (i == baselineAt) {
            const auto warming = std::chrono::steady_clock::now();
            warmUpFonts();
            std::printf("soak: fonts warmed up in %.1f s\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - warming).count());
            baseline = settleAndMeasure();
            note("fields set to their start texts for the memory reading");
        }
        if (i % 10000 == 0) {
            std::printf("soak: %ld commands, resident %s\n", i, describe(memoryNow()).c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Memory end = settleAndMeasure();

    std::printf("soak: %ld commands in %.1f s: %ld field edits (%ld set whole, %ld long, %ld by keys), "
                "%ld fires (%ld hits, %ld overshoots, %ld undershoots), %ld clicks on a disabled Fire, %ld window grabs\n",
                options_.commands, seconds, setTexts_ + keyedEdits_, setTexts_, longTexts_, keyedEdits_, fires_, hits_,
                overshoots_, undershoots_, deadClicks_, grabs_);
    std::printf("soak: resident after %ld commands %s\n", baselineAt, describe(baseline).c_str());
    std::printf("soak: resident at the end       %s\n", describe(end).c_str());
    std::printf("soak: growth %ld KiB resident, %ld KiB heap (limit %ld KiB)\n", end.rss.total - baseline.rss.total,
                end.heap - baseline.heap, options_.maxGrowthKiB);

    // A long run that never hit, overshot or undershot did not test the shot.
    if (options_.commands >= 2000 && (hits_ == 0 || overshoots_ == 0 || undershoots_ == 0 || deadClicks_ == 0)) {
        std::fprintf(stderr, "soak: FAILED: the commands did not reach every kind of shot\n");
        return 1;
    }
    if (options_.commands > BaselineAfter) {
#ifdef ZALPOMER_SOAK_ASAN
        // AddressSanitizer holds freed blocks in quarantine and grows its
        // shadow with them, so resident memory says little; the heap in use
        // is exact.
        std::printf("soak: AddressSanitizer build: the heap is judged, not resident memory\n");
        if (end.heap - baseline.heap > options_.maxGrowthKiB) {
            std::fprintf(stderr, "soak: FAILED: the heap grew by more than %ld KiB\n", options_.maxGrowthKiB);
            return 1;
        }
#else
        if (baseline.rss.total < 0 || end.rss.total - baseline.rss.total > options_.maxGrowthKiB) {
            std::fprintf(stderr, "soak: FAILED: resident memory grew by more than %ld KiB\n", options_.maxGrowthKiB);
            return 1;
        }
#endif
    }
    std::printf("soak: passed\n");
    return 0;
}

// Qt's own complaints (a painter on a bad device, a font that cannot load)
// are faults too.
int qtWarnings = 0;

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Fonts for every script are the machine's business, not the program's.
    if (message.contains(QLatin1String("OpenType support missing for"))) {
        return;
    }
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++qtWarnings;
        std::fprintf(stderr, "soak: Qt says (%s): %s\n", context.category, message.toLocal8Bit().constData());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Whole lines even when a sanitizer aborts the run right after them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(onQtMessage);
    QApplication app(argc, argv);
    const std::optional<Options> options = parseOptions(QApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "usage: soak_main_window [COMMANDS] [--seed S] [--grab-every K] [--max-growth-kib KIB] [--keys-only]\n");
        return 2;
    }
    int status = 0;
    {
        Soak soak(*options);
        status = soak.run();
    }
    if (status == 0 && qtWarnings > 0) {
        std::fprintf(stderr, "soak: FAILED: Qt printed %d warnings\n", qtWarnings);
        status = 1;
    }
    return status;
}
