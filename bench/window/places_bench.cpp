// Reading and changing the saved places with a full list: the window reads them at start-up
// and every time it comes to the front, and each change reads them anew.
#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "places/horizon_file.h"
#include "places/saved_places.h"

using namespace zelvaro;

namespace {

// The most places the settings take, flat or each with a horizon of 36 points.
QString thousand_places(const QTemporaryDir& dir, bool with_horizons) {
    const QString path = dir.filePath("Zelvaro.conf");
    std::string points;
    for (int azimuth = 0; azimuth < 360; azimuth += 10)
        points += (points.empty() ? "" : "\n") + std::to_string(azimuth) + " " + std::to_string(10 + azimuth % 7);
    const QString horizon = QString::fromStdString(horizon_text(read_horizon(points, "bench").value().horizon));
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray("beobachtungsorte", MAX_SAVED_PLACES);
    for (int i = 0; i < MAX_SAVED_PLACES; ++i) {
        settings.setArrayIndex(i);
        settings.setValue("name", "Ort " + QString::number(i));
        settings.setValue("breite", "48.1");
        settings.setValue("laenge", "11.6");
        settings.setValue("zeitzone", "Europe/Berlin");
        settings.setValue("utc", "2.0");
        settings.setValue("horizont", with_horizons ? horizon : QString());
        settings.setValue("horizont_datei", "h.txt");
    }
    settings.endArray();
    return path;
}

void BM_LoadThousandPlaces(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = thousand_places(dir, state.range(0) != 0);
    for (auto _ : state) {
        auto store = PlaceStore::ini_file(path);
        if (store->places().size() != size_t(MAX_SAVED_PLACES)) state.SkipWithError("places missing");
    }
}
// 0: flat, 1: with horizons.
BENCHMARK(BM_LoadThousandPlaces)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

void BM_ChooseAmongThousandPlaces(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = PlaceStore::ini_file(thousand_places(dir, false));
    for (auto _ : state)
        if (!store->set_last_chosen("Ort 500")) state.SkipWithError("not written");
}
BENCHMARK(BM_ChooseAmongThousandPlaces)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
