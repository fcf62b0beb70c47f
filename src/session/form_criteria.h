#pragma once
// The form's choices that outlive a run: every limit, the filters, the scope and choice of the
// best objects, the object types and the sequence options. Place and date are not among them:
// the saved places keep the one, the evening proposes the other.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/object_kinds.h"
#include "planning/best_objects.h"
#include "session/limit_table.h"

namespace zelvaro {

struct FormCriteria {
    // Every limit's text as the form shows it, in the limit table's order; the defaults at first.
    std::vector<std::pair<LimitKey, std::string>> limits = default_limit_texts();
    bool moon_by_phase = false;
    std::string filters = "L";
    bool coverage = true;     // "Abdeckung priorisieren"
    bool best_only = false;   // "Nur beste Objekte" …
    bool all_objects = true;  // … and "Alle Objekte beobachten", never both
    BestChoice choice = BestChoice::height_and_brightness;
    ObjectKinds kinds;
    bool autofocus = false;
    bool verify_position = false;
    bool wait_for_start = false;
    bool end_with_block = false;
    bool meridian_flip = false;

    // The text of one limit; empty for a key the list does not hold.
    std::string limit(LimitKey key) const;
    void set_limit(LimitKey key, std::string text);
    bool operator==(const FormCriteria&) const = default;

    static std::vector<std::pair<LimitKey, std::string>> default_limit_texts();
};

// Whether a stored text is one the plan commands accept for that limit (read on its own, the
// other fields at their defaults). Anything else, a stored value too, falls back to the default.
bool usable_limit_text(LimitKey key, std::string_view text);
// The same for the filter field: a preset or a list the plan reads, no control characters.
bool usable_filter_text(std::string_view text);

// The type a name of the command line ("galaxie", "nebel", "sternhaufen", "andere") stands
// for; null for any other name.
bool ObjectKinds::*kind_named(std::string_view name);
// The types as the command line names them, "galaxie nebel sternhaufen andere", and back;
// none for an unknown name, a repeated one or no type at all.
std::string kind_names(ObjectKinds kinds);
std::optional<ObjectKinds> read_kind_names(std::string_view text);
// "hoehe" or "dauer", as `--auswahl` takes them.
std::string_view choice_name(BestChoice choice);
std::optional<BestChoice> read_choice_name(std::string_view text);

}  // namespace zelvaro
