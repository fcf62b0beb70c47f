// The window's own speed, offscreen: filling the table, one plan from click to table, start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "planning/altitude_chart.h"
#include "window_setup.h"
#include "window/altitude_chart_window.h"
#include "window/desktop.h"
#include "window/zelvaro.h"

using namespace zelvaro;

namespace {

class SilentDesktop : public Desktop {
public:
    std::optional<QString> save_file_name(QWidget*, const SaveDialog&) override { return std::nullopt; }
    std::optional<QString> open_file_name(QWidget*, const OpenDialog&) override { return std::nullopt; }
    std::optional<QString> text_input(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    void message(QWidget*, MessageKind, const QString&) override {}
    void open_url(const QUrl&) override {}
    std::optional<QString> start_detached(const QString&, const QStringList&, const QString&) override { return {}; }
    void set_clipboard_text(const QString&) override {}
};


// The 110 catalogue rows with their pictures and the width fitting.
void BM_FillCatalogue(benchmark::State& state) {
    SilentDesktop desktop;
    QWidget root;
    Zelvaro app(&root, zelvaro::testing::plain_setup(desktop));
    for (auto _ : state) app.fill_tree();
}
BENCHMARK(BM_FillCatalogue)->Unit(benchmark::kMillisecond);

// "Nachtplan erstellen" for the Berlin night, from the click to the filled table.
void BM_MakePlanClick(benchmark::State& state) {
    SilentDesktop desktop;
    QWidget root;
    Zelvaro app(&root, zelvaro::testing::plain_setup(desktop));
    for (auto _ : state) QTest::mouseClick(app.controls().make_plan, Qt::LeftButton);
}
BENCHMARK(BM_MakePlanClick)->Unit(benchmark::kMillisecond);

// Offline start-up: catalogue without the file, the window built and filled, shown.
void BM_StartUpOffline(benchmark::State& state) {
    SilentDesktop desktop;
    for (auto _ : state) {
        QWidget root;
        Zelvaro app(&root, zelvaro::testing::plain_setup(desktop));
        root.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartUpOffline)->Unit(benchmark::kMillisecond);

// "Höhenverlauf anzeigen" for eight planned rows: sampling every 5 minutes, the window
// built, shown and drawn once. Goal: under 30 ms.
void BM_OpenAltitudeChart(benchmark::State& state) {
    SilentDesktop desktop;
    QWidget root;
    Zelvaro app(&root, zelvaro::testing::plain_setup(desktop));
    QTest::mouseClick(app.controls().make_plan, Qt::LeftButton);
    std::vector<const ObjectRow*> rows;
    for (size_t i = 0; i < MAX_CHART_OBJECTS; ++i) rows.push_back(&std::get<ObjectRow>(app.rows()[i]));
    const Criteria criteria{};
    for (auto _ : state) {
        AltitudeChartWindow window(&root, &desktop, altitude_chart(rows, std::chrono::year(2026) / 8 / 2, criteria));
        window.show();
        benchmark::DoNotOptimize(window.view()->picture());
    }
}
BENCHMARK(BM_OpenAltitudeChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
