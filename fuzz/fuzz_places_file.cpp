// The settings file as someone else may have left it: whatever its bytes, the saved places
// load (at most 1000, each usable, names unique), a problem names the file, and a save keeps
// every place that was read.
#include <QTemporaryDir>
#include <set>

#include "fuzz_check.h"
#include "places/saved_places.h"
#include "base/number_text.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

// Writes the input as a settings file, loads it through one store, saves a place and loads the
// result through a second store. The places vector is a copy taken before the save, so the end of
// the run can compare old and new. One folder serves all inputs, so each run overwrites the same
// path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    // A file of this name from an earlier input must not carry over into this run.
    QFile::remove(path + ".defekt");
    {
        // The inner scope closes the file, so its bytes are on disk before the store opens it.
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "Datei geschrieben");
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    auto store = PlaceStore::ini_file(path);
    const std::vector<SavedPlace> places = store->places();
    require(places.size() <= size_t(MAX_SAVED_PLACES), "höchstens 1000");
    std::set<std::string> names;
    for (const SavedPlace& p : places) {
        require(!p.name.empty() && names.insert(p.name).second, "Namen eindeutig");
        require(store->find(p.name) != nullptr && store->find(p.name)->name == p.name, "nach Namen gefunden");
        require(read_decimal(p.latitude) && read_decimal(p.longitude) && !p.zone.empty(), "nur brauchbare Orte");
    }
    if (store->problem())
        require(store->problem()->find("„" + path.toStdString() + "“") != std::string::npos, "Meldung nennt die Datei");

    const bool full = places.size() == size_t(MAX_SAVED_PLACES);
    // A full list has no room for a new name, so the first place is replaced and the count stays
    // 1000; otherwise the new name adds one.
    const std::string name = full ? places.front().name : "Fuzz\x01";
    require(store->save({name, "1", "2", "UTC", "", nullptr, ""}).ok(), "Speichern gelingt");
    auto again = PlaceStore::ini_file(path);
    require(!again->problem(), "danach unbeschädigt");
    require(again->places().size() == places.size() + (full ? 0 : 1), "kein Ort verloren");
    for (const SavedPlace& p : places)
        if (p.name != name) {
            // Horizons are compared only by whether there is one.
            const SavedPlace* kept = again->find(p.name);
            require(kept && kept->latitude == p.latitude && kept->longitude == p.longitude && kept->zone == p.zone &&
                        kept->utc_offset == p.utc_offset && (kept->horizon == nullptr) == (p.horizon == nullptr),
                    "Ort unverändert");
        }
    return 0;
}
