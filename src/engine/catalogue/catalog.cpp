/*
 * Serves fixed tables compiled into the program and looks them up by text key. The embedded rows
 * become a Catalog once, on first request, while type codes and object ids are found by linear
 * search. The lists handed out are function-local statics: each is built at its first use and then
 * shared by all callers through a const reference. Lookups return views of literals or of the
 * caller's own argument, and an unknown key yields a fallback value instead of an error.
 */
#include "catalogue/catalog.h"

#include <algorithm>
#include <charconv>

namespace zelvaro {
namespace {

// One row of the included table. The rows are initialised by position, so the include must list
// id, ra, dec, magnitude and type in this order.
struct RawEntry {
    const char* id;
    double ra;
    double dec;
    // Empty where a row has no magnitude, which keeps a missing value apart from a real 0.0.
    std::optional<double> listed_magnitude;
    const char* type;
};

// The array takes its length from the included rows, so adding one needs no count changed here.
const RawEntry RAW_CATALOG[] = {
#include "catalogue/catalog_table.inc"
};

}  // namespace

// The size of this list also serves parse_openngc as the highest Messier number it keeps: with 110
// entries M110 passes and M111 is dropped. Adding or removing rows moves that limit.
const Catalog& raw_catalog() {
    // The lambda runs once, even if several threads call first at the same time, and lets the list
    // be filled in a loop yet stay const afterwards.
    static const Catalog catalog = [] {
        Catalog entries;
        entries.reserve(std::size(RAW_CATALOG));
        // The sixth value stays empty because the raw catalogue carries no detail texts;
        // enrich_catalog sets those on its own copy.
        for (const RawEntry& raw : RAW_CATALOG)
            entries.push_back({raw.id, raw.ra, raw.dec, raw.listed_magnitude, raw.type, std::nullopt});
        return entries;
    }();
    return catalog;
}

// The codes from AGN to G share the name "Galaxie", and object_kind compares with exactly that
// text. Changing it here alone would sort the galaxies under ObjectKind::other.
const std::vector<TypeInfo>& TYPE_TABLE() {
    // Should a code be listed twice, the earlier row wins, as find_type stops at the first match.
    // Topics are article titles with underscores for spaces: "Offener_Sternhaufen" beside the name
    // "Offener Sternhaufen".
    static const std::vector<TypeInfo> table = {
        {"SNR", "Supernova-Überrest", "Supernovaüberrest"},
        {"GlC", "Kugelsternhaufen", "Kugelsternhaufen"},
        {"OpC", "Offener Sternhaufen", "Offener_Sternhaufen"},
        {"PN", "Planetarischer Nebel", "Planetarischer_Nebel"},
        {"HII", "Emissionsnebel", "H-II-Gebiet"},
        {"RNe", "Reflexionsnebel", "Reflexionsnebel"},
        {"AGN", "Galaxie", "Galaxie"},
        {"GiG", "Galaxie", "Galaxie"},
        {"GiC", "Galaxie", "Galaxie"},
        {"GiP", "Galaxie", "Galaxie"},
        {"Sy2", "Galaxie", "Galaxie"},
        {"SyG", "Galaxie", "Galaxie"},
        {"LIN", "Galaxie", "Galaxie"},
        {"SBG", "Galaxie", "Galaxie"},
        {"H2G", "Galaxie", "Galaxie"},
        {"G", "Galaxie", "Galaxie"},
        {"As*", "Sternfeld", "Sternhaufen"},
        {"?", "Doppelstern", "Doppelstern"},
        {"err", "Sternfeld", "Sternhaufen"},
    };
    return table;
}

namespace {
// The comparison is exact and case-sensitive. nullptr leaves the fallback to the caller; a found
// pointer stays valid because the table never changes after it is built.
const TypeInfo* find_type(std::string_view code) {
    const auto& table = TYPE_TABLE();
    auto it = std::find_if(table.begin(), table.end(), [&](const TypeInfo& t) { return t.code == code; });
    return it == table.end() ? nullptr : &*it;
}
}  // namespace

// An unknown code comes back as the caller's own view, so that result lives only as long as the
// text passed in.
std::string_view type_name(std::string_view code) {
    const TypeInfo* info = find_type(code);
    return info ? info->name : code;
}

// The result is a view of a literal in both cases and so, unlike that of type_name, does not
// depend on the argument's lifetime.
std::string_view wikipedia_topic(std::string_view code) {
    const TypeInfo* info = find_type(code);
    return info ? info->topic : std::string_view("Astronomisches_Objekt");
}

const std::vector<DiscoveryEntry>& DISCOVERY_HISTORY() {
    // Names that recur in the table have one constant each, so that a spelling is the same in all
    // their rows.
    static constexpr std::string_view MESSIER = "Charles Messier";
    static constexpr std::string_view MECHAIN = "Pierre Méchain";
    static constexpr std::string_view HODIERNA = "Giovanni Battista Hodierna";
    static constexpr std::string_view CHESEAUX = "Jean-Philippe Loys de Chéseaux";
    static constexpr std::string_view BODE = "Johann Elert Bode";
    static constexpr std::string_view LACAILLE = "Nicolas-Louis de Lacaille";
    static constexpr std::string_view KOEHLER = "Johann Gottfried Koehler";
    static constexpr std::string_view MARALDI = "Jean-Dominique Maraldi";
    static constexpr std::string_view KIRCH = "Gottfried Kirch";
    static constexpr std::string_view LE_GENTIL = "Guillaume Le Gentil";
    static constexpr std::string_view PTOLEMAEUS = "Claudius Ptolemäus";
    // Years are text since not every one is a single number: M16 has "1745/1746".
    static const std::vector<DiscoveryEntry> table = {
        {"M1", {"John Bevis", "1731"}},
        {"M2", {MARALDI, "1746"}},
        {"M3", {MESSIER, "1764"}},
        {"M4", {CHESEAUX, "1746"}},
        {"M5", {KIRCH, "1702"}},
        {"M6", {HODIERNA, "1654"}},
        {"M7", {PTOLEMAEUS, "130"}},
        {"M8", {LE_GENTIL, "1747"}},
        {"M9", {MESSIER, "1764"}},
        {"M10", {MESSIER, "1764"}},
        {"M11", {KIRCH, "1681"}},
        {"M12", {MESSIER, "1764"}},
        {"M13", {"Edmond Halley", "1714"}},
        {"M14", {MESSIER, "1764"}},
        {"M15", {MARALDI, "1746"}},
        {"M16", {CHESEAUX, "1745/1746"}},
        {"M17", {CHESEAUX, "1745"}},
        {"M18", {MESSIER, "1764"}},
        {"M19", {MESSIER, "1764"}},
        {"M20", {MESSIER, "1764"}},
        {"M21", {MESSIER, "1764"}},
        {"M22", {"Abraham Ihle", "1665"}},
        {"M23", {MESSIER, "1764"}},
        {"M24", {MESSIER, "1764"}},
        {"M25", {CHESEAUX, "1745"}},
        {"M26", {MESSIER, "1764"}},
        {"M27", {MESSIER, "1764"}},
        {"M28", {MESSIER, "1764"}},
        {"M29", {MESSIER, "1764"}},
        {"M30", {MESSIER, "1764"}},
        {"M31", {"Abd ar-Rahman as-Sufi", "964"}},
        {"M32", {LE_GENTIL, "1749"}},
        {"M33", {MESSIER, "1764"}},
        {"M34", {HODIERNA, "1654"}},
        {"M35", {CHESEAUX, "1745"}},
        {"M36", {HODIERNA, "1654"}},
        {"M37", {MESSIER, "1764"}},
        {"M38", {HODIERNA, "1654"}},
        {"M39", {MESSIER, "1764"}},
        {"M40", {MESSIER, "1764"}},
        {"M41", {HODIERNA, "1654"}},
        {"M42", {"Nicolas-Claude Fabri de Peiresc", "1610"}},
        {"M43", {"Jean-Jacques Dortous de Mairan", "1731"}},
        {"M44", {PTOLEMAEUS, "130"}},
        {"M45", {"Galileo Galilei", "1610"}},
        {"M46", {MESSIER, "1771"}},
        {"M47", {HODIERNA, "1654"}},
        {"M48", {MESSIER, "1771"}},
        {"M49", {MESSIER, "1771"}},
        {"M50", {MESSIER, "1772"}},
        {"M51", {MESSIER, "1773"}},
        {"M52", {MESSIER, "1774"}},
        {"M53", {BODE, "1775"}},
        {"M54", {MESSIER, "1778"}},
        {"M55", {LACAILLE, "1752"}},
        {"M56", {MESSIER, "1779"}},
        {"M57", {"Antoine Darquier de Pellepoix", "1779"}},
        {"M58", {MESSIER, "1779"}},
        {"M59", {KOEHLER, "1779"}},
        {"M60", {KOEHLER, "1779"}},
        {"M61", {"Barnaba Oriani", "1779"}},
        {"M62", {MESSIER, "1771"}},
        {"M63", {MECHAIN, "1779"}},
        {"M64", {"Edward Pigott", "1779"}},
        {"M65", {MECHAIN, "1780"}},
        {"M66", {MECHAIN, "1780"}},
        {"M67", {KOEHLER, "1779"}},
        {"M68", {MECHAIN, "1780"}},
        {"M69", {LACAILLE, "1752"}},
        {"M70", {MECHAIN, "1780"}},
        {"M71", {CHESEAUX, "1745"}},
        {"M72", {MECHAIN, "1780"}},
        {"M73", {MESSIER, "1780"}},
        {"M74", {MECHAIN, "1780"}},
        {"M75", {MECHAIN, "1780"}},
        {"M76", {MECHAIN, "1780"}},
        {"M77", {MECHAIN, "1780"}},
        {"M78", {MECHAIN, "1780"}},
        {"M79", {MECHAIN, "1780"}},
        {"M80", {MESSIER, "1781"}},
        {"M81", {BODE, "1774"}},
        {"M82", {BODE, "1774"}},
        {"M83", {LACAILLE, "1752"}},
        {"M84", {MESSIER, "1781"}},
        {"M85", {MESSIER, "1781"}},
        {"M86", {MESSIER, "1781"}},
        {"M87", {MESSIER, "1781"}},
        {"M88", {MESSIER, "1781"}},
        {"M89", {MESSIER, "1781"}},
        {"M90", {MESSIER, "1781"}},
        {"M91", {MESSIER, "1781"}},
        {"M92", {BODE, "1777"}},
        {"M93", {MESSIER, "1781"}},
        {"M94", {MECHAIN, "1781"}},
        {"M95", {MECHAIN, "1781"}},
        {"M96", {MECHAIN, "1781"}},
        {"M97", {MECHAIN, "1781"}},
        {"M98", {MECHAIN, "1781"}},
        {"M99", {MECHAIN, "1781"}},
        {"M100", {MECHAIN, "1781"}},
        {"M101", {MECHAIN, "1781"}},
        {"M102", {MESSIER, "1781"}},
        {"M103", {MECHAIN, "1781"}},
        {"M104", {MESSIER, "1781"}},
        {"M105", {MESSIER, "1781"}},
        {"M106", {MECHAIN, "1781"}},
        {"M107", {MECHAIN, "1782"}},
        {"M108", {MECHAIN, "1781"}},
        {"M109", {MECHAIN, "1781"}},
        {"M110", {MESSIER, "1773"}},
    };
    return table;
}

// The id must match in full, so "m31" or "M031" gets the fallback. The two views returned point to
// literals and may outlive `id`.
Discovery discovery(std::string_view id) {
    const auto& table = DISCOVERY_HISTORY();
    auto it = std::find_if(table.begin(), table.end(), [&](const DiscoveryEntry& e) { return e.id == id; });
    return it == table.end() ? Discovery{"Unbekannt", "—"} : it->discovery;
}

int messier_number(std::string_view id) {
    // The size is tested first, so an empty text never reaches id[0]; a lone "M" has no digits and
    // also gives 0.
    if (id.size() < 2 || id[0] != 'M') return 0;
    int number = 0;
    // from_chars works on a pointer range, which suits a view that need not end in a null
    // character.
    auto [end, error] = std::from_chars(id.data() + 1, id.data() + id.size(), number);
    // Both tests are needed: "M10x" parses 10 without error but stops before the x, while
    // "M99999999999" is read to its end but overflows int. Numbers beyond the catalogue, such as
    // 111, are returned as they are, and catalogue_id checks the range.
    return error == std::errc() && end == id.data() + id.size() ? number : 0;
}

}  // namespace zelvaro
