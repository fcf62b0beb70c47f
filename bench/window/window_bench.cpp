// The window's own speed, offscreen: filling the table, one plan from click to table, start-up,
// and how long a click waits while sky images decode.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "fake_http_server.h"
#include "hostile_services.h"
#include "online/http_client.h"
#include "online/sky_images.h"

#include "planning/altitude_chart.h"
#include "window_setup.h"
#include "window/altitude_chart_window.h"
#include "window/desktop.h"
#include "window/zelvaro.h"

using namespace zelvaro;

namespace {

// The window's pool, as the program makes it.
WorkerPool pool(WorkerPool::default_workers());

class SilentDesktop : public Desktop {
public:
    std::optional<SaveChoice> save_file(QWidget*, const SaveDialog&) override { return std::nullopt; }
    std::optional<QString> open_file_name(QWidget*, const OpenDialog&) override { return std::nullopt; }
    std::optional<QString> folder_name(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> text_input(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    void message(QWidget*, MessageKind, const QString&) override {}
    bool ask(QWidget*, const QString&) override { return false; }
    bool open_url(const QUrl&) override { return true; }
    Result<void> start_detached(const QString&, const QStringList&, const QString&) override { return {}; }
    void set_clipboard_text(const QString&) override {}
    std::optional<EquipmentEdit> edit_equipment(QWidget*, const std::optional<Equipment>&) override { return std::nullopt; }
    std::optional<ProjectForm> edit_project(QWidget*, const ProjectForm&, bool) override { return std::nullopt; }
};


// The 110 catalogue rows with their pictures and the width fitting.
void BM_FillCatalogue(benchmark::State& state) {
    SilentDesktop desktop;
    QWidget root;
    Zelvaro app(&root, zelvaro::testing::plain_setup(desktop, pool));
    for (auto _ : state) app.fill_tree();
}
BENCHMARK(BM_FillCatalogue)->Unit(benchmark::kMillisecond);

// "Nachtplan erstellen" for the Berlin night, from the click to the filled table.
void BM_MakePlanClick(benchmark::State& state) {
    SilentDesktop desktop;
    QWidget root;
    Zelvaro app(&root, zelvaro::testing::plain_setup(desktop, pool));
    for (auto _ : state) QTest::mouseClick(app.controls().make_plan, Qt::LeftButton);
}
BENCHMARK(BM_MakePlanClick)->Unit(benchmark::kMillisecond);

// Offline start-up: catalogue without the file, the window built and filled, shown.
void BM_StartUpOffline(benchmark::State& state) {
    SilentDesktop desktop;
    for (auto _ : state) {
        QWidget root;
        Zelvaro app(&root, zelvaro::testing::plain_setup(desktop, pool));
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
    Zelvaro app(&root, zelvaro::testing::plain_setup(desktop, pool));
    QTest::mouseClick(app.controls().make_plan, Qt::LeftButton);
    std::vector<const ObjectRow*> rows;
    for (size_t i = 0; i < MAX_CHART_OBJECTS; ++i) rows.push_back(&std::get<ObjectRow>(app.rows()[i]));
    for (auto _ : state) {
        AltitudeChartWindow window(&root, &desktop, altitude_chart(rows, std::chrono::year(2026) / 8 / 2, Site{}, Limits{}));
        window.show();
        benchmark::DoNotOptimize(window.view()->picture());
    }
}
BENCHMARK(BM_OpenAltitudeChart)->Unit(benchmark::kMillisecond);

// A click on a check box while the twelve thumbnails of the start-up, 2048 × 2048 progressive
// JPEGs of noise from a local server, are downloaded and decoded: the time from posting the
// click to its handler. A new window starts twelve more whenever they are done (not timed).
void BM_ClickWhileSkyImagesDecode(benchmark::State& state) {
    QLoggingCategory::setFilterRules("qt.gui.imageio.jpeg.warning=false");
    zelvaro::testing::FakeHttpServer server;
    server.answer_every_path(zelvaro::testing::FakeAnswer::ok(zelvaro::testing::progressive_jpeg(2048, 0, true)));
    const QString base = server.url("").toString();
    HttpClient client;
    SilentDesktop desktop;
    ZelvaroSetup setup = zelvaro::testing::plain_setup(desktop, pool);
    setup.fetch_sky_thumbnail = [&](const std::string&, double ra, double dec, std::function<void(QImage)> done) {
        fetch_sky_image(client, pool, base, ra, dec, THUMBNAIL_IMAGE, qApp, std::move(done));
    };
    std::unique_ptr<QWidget> root;
    Zelvaro* app = nullptr;
    int handled = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        if (!app || app->thumbnails().pending().empty()) {
            root = std::make_unique<QWidget>();
            app = new Zelvaro(root.get(), setup);
            root->show();
            QObject::connect(app->controls().coverage, &QCheckBox::toggled, [&] { ++handled; });
        }
        QCheckBox* box = app->controls().coverage;
        const int before = handled;
        const QPointF at = QRectF(box->rect()).center();
        clock.start();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(box, new QMouseEvent(type, at, box->mapToGlobal(at), Qt::LeftButton,
                                                             type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                              : Qt::NoButton,
                                                             Qt::NoModifier));
        while (handled == before) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    }
    while (app && !app->thumbnails().pending().empty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
BENCHMARK(BM_ClickWhileSkyImagesDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
