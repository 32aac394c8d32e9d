// How long the drill's parts take, and a shot in the real main window with
// the repaint that follows it.

#include "drill.h"
#include "scene.h"
#include "trajectory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string_view>

#ifdef ZALPOMER_BENCH_WINDOW
#include "canvas.h"
#include "picture.h"
#include "Unit1.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include <memory>
#endif

namespace {

using range::ElementId;

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// ---- field conversion ----------------------------------------------------

void BM_ReadIntegerField(benchmark::State& state, std::string_view text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(range::readIntegerField(text));
    }
}
BENCHMARK_CAPTURE(BM_ReadIntegerField, distance, std::string_view("800"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, angle, std::string_view("27"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, blanks_and_sign, std::string_view("   -45"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, hexadecimal, std::string_view("$3E8"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, c_hexadecimal, std::string_view("0x7FFFFFFF"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, trailing_letters, std::string_view("12abc"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, empty, std::string_view(""));
BENCHMARK_CAPTURE(BM_ReadIntegerField, cyrillic, std::string_view("сто"));
BENCHMARK_CAPTURE(BM_ReadIntegerField, overflowing, std::string_view("99999999999999999999"));

// ---- shot solution ---------------------------------------------------------

void BM_SolveShot(benchmark::State& state, std::int32_t d, std::int32_t v, std::int32_t a)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(a);
        const range::ShotSolution shot = range::solveShot(d, v, a);
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK_CAPTURE(BM_SolveShot, hit, 800, 100, 27);
BENCHMARK_CAPTURE(BM_SolveShot, undershoot, 800, 60, 30);
BENCHMARK_CAPTURE(BM_SolveShot, overshoot, 500, 100, 45);
BENCHMARK_CAPTURE(BM_SolveShot, long_flight, 800, 120, 80);
BENCHMARK_CAPTURE(BM_SolveShot, straight_up, 800, 100, 90);
BENCHMARK_CAPTURE(BM_SolveShot, flat, 800, 100, 0);
BENCHMARK_CAPTURE(BM_SolveShot, backward, 800, 100, 135);
BENCHMARK_CAPTURE(BM_SolveShot, zero_speed, 800, 0, 45);
BENCHMARK_CAPTURE(BM_SolveShot, huge_speed, 800, 65536, 45);
BENCHMARK_CAPTURE(BM_SolveShot, all_max, Max, Max, Max);
BENCHMARK_CAPTURE(BM_SolveShot, all_min, Min, Min, Min);

// ---- the three commands on the scene ----------------------------------------

range::RangeScene sceneWith(std::string_view d, std::string_view v, std::string_view a)
{
    range::RangeScene scene;
    scene[ElementId::Edit1].text = d;
    scene[ElementId::Edit2].text = v;
    scene[ElementId::Edit3].text = a;
    return scene;
}

void BM_SetTarget(benchmark::State& state)
{
    range::RangeScene scene = sceneWith("800", "100", "27");
    for (auto _ : state) {
        range::setTarget(scene);
        benchmark::DoNotOptimize(scene);
    }
    if (scene[ElementId::Image1].left != 800 - range::TargetOffset) {
        state.SkipWithError("the target is not where setTarget puts it");
    }
}
BENCHMARK(BM_SetTarget);

void BM_LoadGun(benchmark::State& state)
{
    range::RangeScene scene = sceneWith("800", "100", "27");
    for (auto _ : state) {
        range::loadGun(scene);
        benchmark::DoNotOptimize(scene);
    }
    if (!scene[ElementId::Button1].enabled) {
        state.SkipWithError("loadGun left Fire disabled");
    }
}
BENCHMARK(BM_LoadGun);

void BM_Fire(benchmark::State& state, std::string_view d, std::string_view v, std::string_view a)
{
    range::RangeScene scene = sceneWith(d, v, a);
    range::loadGun(scene);
    for (auto _ : state) {
        range::fire(scene);
        benchmark::DoNotOptimize(scene);
    }
    if (!scene[ElementId::Label4].visible || scene[ElementId::Label4].text.empty()) {
        state.SkipWithError("fire gave no verdict");
    }
}
BENCHMARK_CAPTURE(BM_Fire, hit, std::string_view("800"), std::string_view("100"), std::string_view("27"));
BENCHMARK_CAPTURE(BM_Fire, long_flight, std::string_view("800"), std::string_view("120"), std::string_view("80"));
BENCHMARK_CAPTURE(BM_Fire, extreme, std::string_view("$7FFFFFFF"), std::string_view("2147483647"),
                  std::string_view("-2147483648"));

// A whole round as the pupil plays it: set the target, load, fire.
void BM_Round(benchmark::State& state)
{
    range::RangeScene scene = sceneWith("800", "100", "27");
    for (auto _ : state) {
        range::setTarget(scene);
        range::loadGun(scene);
        range::fire(scene);
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_Round);

#ifdef ZALPOMER_BENCH_WINDOW

// ---- pictures, decoded for the box they are drawn into ----------------------

void BM_DecodePicture(benchmark::State& state, const char* path, QSize box)
{
    QSize decoded;
    for (auto _ : state) {
        const ui::Picture picture(path);
        decoded = picture.image(box).size();
        benchmark::DoNotOptimize(decoded);
    }
    if (decoded.isEmpty()) {
        state.SkipWithError("the picture did not decode");
    }
}
// Shown at start.
BENCHMARK_CAPTURE(BM_DecodePicture, background, "background", QSize(1017, 457))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodePicture, enemy_tank, "enemy_tank", QSize(113, 41))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodePicture, gun, "gun", QSize(97, 65))->Unit(benchmark::kMicrosecond);
// Shown by the first shot.
BENCHMARK_CAPTURE(BM_DecodePicture, burst, "burst", QSize(89, 105))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodePicture, medal, "medal", QSize(73, 113))->Unit(benchmark::kMicrosecond);
// Shown by the dialogs.
BENCHMARK_CAPTURE(BM_DecodePicture, theory, "theory", QSize(793, 609))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodePicture, kursk_map, "kursk_map", QSize(209, 337))->Unit(benchmark::kMicrosecond);

// ---- a shot in the real main window ---------------------------------------

bool showAndWait(QWidget& window)
{
    window.show();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Whether the last shot left its verdict and burst in the range view.
bool shotShown(const ui::TForm1& form)
{
    const ui::Canvas* view = form.range();
    const int burst = view->indexOf(QStringLiteral("Image4"));
    const int verdict = view->indexOf(QStringLiteral("Label4"));
    const auto* fire = view->findChild<QWidget*>(QStringLiteral("Button1"));
    return burst >= 0 && verdict >= 0 && fire != nullptr && view->element(burst).visible
        && view->element(verdict).visible && !view->element(verdict).text.isEmpty() && !fire->isEnabled();
}

// Fire (Button1Click) and the synchronous repaint of the range; loading the
// gun before each shot is not timed. Pictures a shot shows are decoded on the
// first iteration and kept, as in the program.
void BM_WindowFireWithRepaint(benchmark::State& state)
{
    ui::TForm1 form;
    if (!showAndWait(form)) {
        state.SkipWithError("the main window was never exposed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        form.Button2Click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.Button1Click();
        form.range()->repaint();
    }
    if (!shotShown(form)) {
        state.SkipWithError("the shot did not show");
    }
}
BENCHMARK(BM_WindowFireWithRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first shot of a fresh window: it also decodes the burst and the medal.
void BM_WindowFirstFireWithRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<ui::TForm1>();
        if (!showAndWait(*form)) {
            state.SkipWithError("the main window was never exposed");
            break;
        }
        form->Button2Click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->Button1Click();
        form->range()->repaint();
        state.PauseTiming();
        const bool shown = shotShown(*form);
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the shot did not show");
            break;
        }
    }
}
BENCHMARK(BM_WindowFirstFireWithRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(50);

// A repaint of the whole range with nothing changed: what every frame costs.
void BM_WindowRepaintOnly(benchmark::State& state)
{
    ui::TForm1 form;
    if (!showAndWait(form)) {
        state.SkipWithError("the main window was never exposed");
        return;
    }
    form.Button2Click();
    form.Button1Click();
    for (auto _ : state) {
        form.range()->repaint();
    }
}
BENCHMARK(BM_WindowRepaintOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

#endif

}  // namespace

int main(int argc, char** argv)
{
#ifdef ZALPOMER_BENCH_WINDOW
    // The window benchmarks need no display: Qt's offscreen platform with the
    // window tests' screen (96 dpi, scale 1), unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=" ZALPOMER_OFFSCREEN_CONFIG));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", QByteArrayLiteral("/usr/share/fonts"));
    }
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
