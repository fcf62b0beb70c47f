// "Fortschritt einlesen" over a folder of 10,000 frames as N.I.N.A. writes them (goal: under
// 10 s): every header read, every light frame counted once.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "projects/frame_folder.h"
#include "support/fits_files.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

constexpr int FRAMES = 10000;

// 20 nights of 500 frames, each a header and 16 KB of pixels; made once.
QString frame_folder() {
    // Static, so that the files outlive the call: QTemporaryDir deletes its folder when it is
    // destroyed, here at program exit.
    static QTemporaryDir dir;
    static const bool made = [] {
        const std::string pixels(16384, '\x7f');
        for (int i = 0; i < FRAMES; ++i) {
            const QString night = dir.path() + QString("/2026-09-%1").arg(1 + i / 500, 2, 10, QChar('0'));
            // Frames 0 to 499 go to 2026-09-01, 9500 to 9999 to 2026-09-20. The first frame of a
            // night makes the folder, since QFile::open creates no directories.
            if (i % 500 == 0) QDir().mkpath(night);
            QFile file(night + QString("/M31_%1.fits").arg(i));
            if (!file.open(QIODevice::WriteOnly)) return false;
            const std::string date = "2026-09-01T22:00:" + std::to_string(i % 60) + "." + std::to_string(i);
            // Odd frames name M 31, even ones NGC 598, which is M33; every third frame is Ha. The
            // file names all begin with M31, so only the header tells the two objects apart.
            file.write(QByteArray::fromStdString(
                testing::nina_header({.object = i % 2 ? "M 31" : "NGC 598", .filter = i % 3 ? "L" : "Ha", .date_obs = date}) +
                pixels));
        }
        return true;
    }();
    (void)made;
    return dir.path();
}

void BM_ReadProgress10000Frames(benchmark::State& state) {
    const QString folder = frame_folder();
    Project project;
    project.name = "Herbst";
    project.first_night = 2026y / September / 1;
    project.last_night = 2026y / September / 30;
    for (const char* id : {"M31", "M33"})
        project.targets.push_back({id, 2, {{{"L", 300, 1, FilterSky::dark}, 5}, {{"Ha", 300, 1, FilterSky::dark}, 5}}});
    for (auto _ : state) {
        // A fresh copy for each pass, so that nothing written into it by one pass reaches the
        // next.
        Project counted = project;
        const Result<FrameScan> scan = read_progress(counted, folder);
        // The result is tested first, because there is a count to read only if the scan succeeded.
        if (!scan || scan->counted != FRAMES) state.SkipWithError("nicht alle Bilder gezählt");
    }
}

}  // namespace

BENCHMARK(BM_ReadProgress10000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
