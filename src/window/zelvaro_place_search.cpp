// "Ort suchen": the place name looked up, its coordinates put into the form.
#include <QLineEdit>

#include "base/number_text.h"
#include "window/zelvaro.h"

namespace zelvaro {

void Zelvaro::geocode() {
    const QString query = controls_.place->text().trimmed();
    if (query.isEmpty()) {
        setup_.desktop->message(root_, MessageKind::Warning, "Bitte einen Ortsnamen eingeben.");
        return;
    }
    set_status("Ort wird gesucht …");
    // The form stays usable meanwhile; each search reports when it ends, so the last one to
    // finish decides the fields.
    auto report = [this](const Result<PlaceHit>& found) {
        if (found) return set_place(*found);
        error("Ortssuche fehlgeschlagen:\n" + qt_text(found.message()));
        set_status("Ortssuche fehlgeschlagen.");
    };
    if (!setup_.http) return report(Result<PlaceHit>::failure("Die Ortssuche ist nicht eingerichtet."));
    search_place(*setup_.http, PlaceSearch{setup_.nominatim_base_url, query, setup_.place_search_timeout}, this, report);
}

void Zelvaro::set_place(const PlaceHit& hit) {
    // Written as the fields show numbers: "52.52", "13.0".
    controls_.lat->setText(qt_text(shortest_text(hit.lat)));
    controls_.lon->setText(qt_text(shortest_text(hit.lon)));
    set_status("Ort gefunden: " + hit.display_name);
}

}  // namespace zelvaro
