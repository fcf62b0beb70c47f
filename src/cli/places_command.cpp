#include <cstdio>
#include <iostream>
#include <string_view>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include "places/saved_places.h"
#include "session/plan_form.h"

namespace zelvaro::cli {

// No options of its own; dispatch still adds --help and --version.
std::vector<OptionSpec> places_options() { return {}; }

namespace {

// A text from the settings file as one line for a terminal: control characters (a line break,
// an escape sequence) shown as "\n", "\r", "\t", "\e" or "\x07", and C1 controls as "\u009b".
std::string shown(std::string_view text) {
    std::string out;
    char code[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == 0x1B) out += "\\e";
        else if (c < 0x20 || c == 0x7F) {
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(code, sizeof code, "\\u%04x", next);
            out += code;
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace

// One line a place, whatever the file holds: "Garten: Breite 52.52, Länge 13.405, Europe/Berlin, Horizont „garten.txt“".
int run_places(const Arguments&) {
    std::unique_ptr<PlaceStore> store = PlaceStore::user_settings();
    if (store->problem()) std::cerr << console_lines(*store->problem() + "\n");
    std::string text;
    for (const SavedPlace& p : store->places()) {
        text += shown(p.name) + ": Breite " + shown(p.latitude) + ", Länge " + shown(p.longitude) + ", ";
        text += shown(p.zone == FIXED_OFFSET_ZONE ? "UTC " + p.utc_offset : p.zone);
        if (p.horizon) text += ", Horizont „" + shown(p.horizon_file) + "“";
        text += "\n";
    }
    if (store->places().empty()) text = "Keine gespeicherten Beobachtungsorte.\n";
    return write_stdout(console_lines(text));
}

}  // namespace zelvaro::cli
