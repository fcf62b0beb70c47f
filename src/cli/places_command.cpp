/*
 * Lists the saved observing places on standard output, one line each, in the order the store gives
 * them.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include "places/saved_places.h"
#include "session/plan_form.h"

namespace zelvaro::cli {

// No options of its own; dispatch still adds --help and --version.
std::vector<OptionSpec> places_options() { return {}; }

// One line a place: "Garten: Breite 52.52, Länge 13.405, Europe/Berlin, Horizont „garten.txt“".
int run_places(const Arguments&) {
    std::unique_ptr<PlaceStore> store = PlaceStore::user_settings();
    if (store->problem()) std::cerr << console_lines(*store->problem() + "\n");
    std::string text;
    for (const SavedPlace& p : store->places()) {
        text += p.name + ": Breite " + p.latitude + ", Länge " + p.longitude + ", ";
        // A place with a fixed offset shows that offset, such as "UTC 2", in the position of the
        // zone name.
        text += p.zone == FIXED_OFFSET_ZONE ? "UTC " + p.utc_offset : p.zone;
        if (p.horizon) text += ", Horizont „" + p.horizon_file + "“";
        text += "\n";
    }
    // An empty list still prints a sentence and ends like any other successful call.
    if (store->places().empty()) text = "Keine gespeicherten Beobachtungsorte.\n";
    return write_stdout(console_lines(text));
}

}  // namespace zelvaro::cli
