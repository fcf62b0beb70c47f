// A horizon file as a user might pick it: the first byte chooses the plain or the .hpts
// reading, the rest is the file. A profile or a German refusal, never anything else.
#include <algorithm>
#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "places/saved_places.h"
#include "planning/horizon.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

namespace {

// The settings keep a profile as its lines between semicolons; read so, they give what the
// lines of a file give, or nothing where a line is at fault.
void read_as_stored(std::string_view text) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), ';', '\n');
    const Result<HorizonFile> file = read_horizon(lines, "garten.txt");
    const bool clean = file && file->skipped_lines == 0 && file->out_of_range_lines == 0;
    const std::optional<Horizon> stored = horizon_from_text(text);
    require(stored.has_value() == clean, "gespeichert gelesen wie als Datei");
    if (stored) require(stored->points() == file->horizon.points(), "dieselben Punkte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view name = data[0] & 1 ? "balkon.hpts" : "garten.txt";
    const std::string_view text = fuzzing::as_text(data + 1, size - 1);
    if (!(data[0] & 1)) {
        read_as_stored(text);
        std::string stored(text);
        std::replace(stored.begin(), stored.end(), '\n', ';');
        read_as_stored(stored);
    }
    const Result<HorizonFile> file = read_horizon(text, name);
    if (!file) {
        require(file.kind() == ErrorKind::invalid_horizon, "eine Art für jede Ablehnung");
        require(file.message().rfind("Die Horizontdatei „" + std::string(name) + "“ ", 0) == 0, "Meldung nennt die Datei");
        return 0;
    }
    const Horizon& h = file->horizon;
    const std::vector<HorizonPoint>& points = h.points();
    require(points.size() >= 2 && points.front().azimuth == 0 && points.back().azimuth == 360, "0° bis 360°");
    for (std::size_t i = 0; i + 1 < points.size(); ++i) require(points[i].azimuth < points[i + 1].azimuth, "aufsteigend");
    require(file->points_read >= 1 && file->skipped_lines >= 0, "Zählungen");
    // 360° is north again, where the 0° point holds; a file may give the two different heights.
    for (const HorizonPoint& p : points)
        if (p.azimuth < 360) require(h.altitude_at(p.azimuth) == p.altitude, "Punkte exakt");
    for (double azimuth = -725.3; azimuth < 725; azimuth += 17.9) {
        const double altitude = h.altitude_at(azimuth);
        require(std::isfinite(altitude) && altitude >= h.lowest() && altitude <= h.highest(), "zwischen den Punkten");
    }
    require(Horizon::from_points(points, name)->points() == points, "gespeichert wie gelesen");
    return 0;
}
