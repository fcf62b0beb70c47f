/*
 * Shared steps of the commands: they turn parsed options into a plan form, an equipment and a
 * choice of targets, load the catalogue, plan the night and write the result. scheduled_plan()
 * ties most of them together and checks the options before it loads the catalogue, which can mean
 * a download. Faults travel back as Result values and are printed by fail(), whose status the
 * command returns. Notices go to standard error, so that standard output carries nothing but the
 * exported bytes.
 */
#include "cli/common.h"

#include "cli/commands.h"

#include <ctime>
#include <iostream>

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

#include "base/quoted_excerpt.h"
#include "catalogue/enrichment.h"
#include "catalogue/openngc.h"
#include "files/atomic_save.h"
#include "files/standard_output.h"
#include "online/catalog_download.h"
#include "online/service_urls.h"
#include "places/horizon_file.h"
#include "places/saved_equipment.h"
#include "places/saved_places.h"
#include "session/export_bytes.h"
#include "session/form_criteria.h"
#include "session/form_input.h"
#include "cli/utf8_console.h"
#include "zones/zone_offsets.h"

namespace zelvaro::cli {
namespace {

const char* const NO_CATALOGUE_NOTICE =
    "Der OpenNGC-Katalog konnte nicht geladen werden: Größe und Helligkeit stehen auf „—“, und ein "
    "Nachtplan verteilt die Einzelbilder dann gleichmäßig statt nach Helligkeit.";

}  // namespace

std::string unknown_place_message(const std::string& name) { return "Unbekannter Beobachtungsort: " + quoted_excerpt(name) + "."; }

// Today by the computer's own clock and time zone, not by that of the observing place. The two
// platform calls take their arguments in opposite order.
std::string today_iso() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string default_text(double value) { return help_number(value); }

// Name, value and help come from the limit's row, the same table form_from() walks to find the
// options again, so the two cannot drift apart.
OptionSpec limit_option(LimitKey key) {
    const LimitRow& row = limit_row(key);
    return {std::string(row.option), std::string(row.value_name), option_help(row)};
}

// The default-constructed Site supplies the coordinates quoted as defaults in the help.
std::vector<OptionSpec> criteria_options() {
    const Site site;
    return {
        {"datum", "JJJJ-MM-TT", "Datum des Abends, an dem die Nacht beginnt, auch TT.MM.JJJJ (Standard: heute)"},
        {"breite", "GRAD", "Geografische Breite, Nord positiv, −90 bis 90 (Standard: " + default_text(site.latitude) + ")"},
        {"laenge", "GRAD",
         "Geografische Länge, Ost positiv, −180 bis 180 (Standard: " + default_text(site.longitude) + ")"},
        {"utc", "STUNDEN", "Fester Versatz der Ortszeit gegenüber UTC statt einer Zeitzone"},
        {"zeitzone", "ZONE", "Zeitzone des Orts, z. B. Australia/Sydney; der UTC-Versatz folgt dem Datum "
                             "(Standard: " + std::string(DEFAULT_ZONE) + ")"},
        limit_option(LimitKey::min_altitude),
        limit_option(LimitKey::min_moon_distance),
        limit_option(LimitKey::sun_limit),
        {"ort", "NAME", "Ein gespeicherter Beobachtungsort: Breite, Länge, Zeitzone und Horizont; "
                        "ausdrücklich gegebene Optionen gehen vor"},
        {"horizont", "DATEI", "Horizontdatei (Azimut und Höhe je Zeile, oder .hpts): Objekte müssen ihn überragen"},
        limit_option(LimitKey::moon_phase_days),
        {"ohne-katalogdaten", "", "Den OpenNGC-Katalog nicht laden: Größe und Helligkeit bleiben „—“"},
    };
}

namespace {

// The numbers of the options read as the form reads its fields, so that a fault names the
// option ("--mondphase: „abc“") rather than the window's caption.
Result<void> check_numbers(const Arguments& args) {
    // Options that were not given are skipped. Only readability is tested here: the values stay
    // text, and the form carries them on unconverted.
    for (const char* name : {"breite", "laenge", "utc", "mindesthoehe", "mondabstand", "sonne", "mondphase"})
        if (std::optional<std::string> value = args.get(name); value && !read_number(*value))
            return Result<void>::failure(ErrorKind::invalid_number, std::string(INVALID_NUMBERS_MESSAGE) + "\n--" + name +
                                                                        ": " + quoted_excerpt(*value));
    // These two are read as whole numbers. The reader's own message and error kind are kept, with
    // the option's name put in front.
    for (const char* name : {"einstellzeit", "einzelbelichtung"})
        if (std::optional<std::string> value = args.get(name))
            if (Result<int> whole = read_truncated_int(*value); !whole)
                return Result<void>::failure(whole.kind(), "--" + std::string(name) + ": " + whole.message());
    return {};
}

}  // namespace

// Fills the form in layers: built-in defaults first, then the saved place, then the options given
// explicitly. With --ort and --breite 50 the latitude is 50, while longitude, zone and horizon
// stay those of the place. The order of the assignments is what gives the options precedence.
Result<PlanForm> form_from(const Arguments& args) {
    if (Result<void> numbers = check_numbers(args); !numbers) return Result<PlanForm>::failure(numbers.error());
    if (args.has("utc") && args.has("zeitzone"))
        return Result<PlanForm>::failure(ErrorKind::other,
                                         "--utc ist ein fester Versatz und lässt sich nicht mit --zeitzone verbinden.");
    PlanForm form;
    form.zone = DEFAULT_ZONE;
    if (auto name = args.get("ort")) {
        std::unique_ptr<PlaceStore> store = PlaceStore::user_settings();
        if (store->problem()) std::cerr << console_lines(*store->problem() + "\n");
        const SavedPlace* place = store->find(*name);
        if (!place) return Result<PlanForm>::failure(ErrorKind::other, unknown_place_message(*name));
        // The fields are copied one by one because the store, and the place found in it, last only
        // until the end of this block.
        form.latitude = place->latitude;
        form.longitude = place->longitude;
        form.zone = place->zone;
        form.utc_offset = place->utc_offset;
        form.horizon = place->horizon;
    }
    // Also replaces the zone of a saved place; otherwise the place's zone would remain in the form
    // next to the fixed offset. The offset itself is filled in at the end.
    if (args.has("utc")) form.zone = FIXED_OFFSET_ZONE;
    if (auto zone = args.get("zeitzone")) form.zone = *zone;
    if (auto path = args.get("horizont")) {
        Result<HorizonFile> file = load_horizon_file(QString::fromStdString(*path));
        if (!file) return Result<PlanForm>::failure(file.error());
        // What the window's status line says of the file, when it left lines out.
        if (horizon_lines_skipped(*file))
            std::cerr << console_lines(horizon_loaded_text(QFileInfo(QString::fromStdString(*path)).fileName().toStdString(), *file) + "\n");
        // Replaces the horizon of a saved place, if there was one.
        form.horizon = std::make_shared<const Horizon>(file->horizon);
    }
    // Each limit's option gives its form field; the Moon distance by phase is on when given.
    for (const LimitRow& row : limit_rows())
        if (auto value = args.get(std::string(row.option))) form.*row.field = *value;
    form.moon_by_phase = args.has(std::string(limit_row(LimitKey::moon_phase_days).option));
    if (args.has("filter")) form.filters = args.all("filter");
    form.date = args.get("datum").value_or(today_iso());
    // The fallback is the form's current value, which may already come from the saved place; that
    // is why these lines must follow the --ort block.
    form.latitude = args.get("breite").value_or(form.latitude);
    form.longitude = args.get("laenge").value_or(form.longitude);
    form.utc_offset = args.get("utc").value_or(form.utc_offset);
    return form;
}

// A failed download is not an error for the caller: a notice is printed and the catalogue comes
// back without the extra details, so planning goes on.
Catalog load_catalog(const Arguments& args) {
    if (args.has("ohne-katalogdaten")) return enrich_catalog(raw_catalog(), std::nullopt);
    // The download needs an event loop; the command line has no other use for one.
    static char name[] = "zelvaro-cli";
    static char* argv[] = {name, nullptr};
    // QCoreApplication keeps a reference to argc and the argv pointer for as long as it exists, so
    // these are static rather than temporaries.
    static int argc = 1;
    std::unique_ptr<QCoreApplication> app;
    // Qt allows one application object per process, so one is made only when none exists. It ends
    // with this function, after `details`, which is declared later.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    Result<DetailsMap> details = fetch_catalog_details(ServiceUrls::from_environment());
    // A file without a single Messier record is read, but gives nothing either.
    if (!details || !holds_file_details(*details)) std::cerr << console_lines(std::string(NO_CATALOGUE_NOTICE) + "\n");
    return enrich_catalog(raw_catalog(), details ? std::optional<DetailsMap>(std::move(details).value()) : std::nullopt);
}

// Has three outcomes: a failure, success with an empty optional when no equipment was asked for,
// and success with an equipment. Callers have to test both the Result and the optional inside it.
Result<std::optional<Equipment>> equipment_from(const Arguments& args) {
    using Answer = Result<std::optional<Equipment>>;
    auto refused = [](std::string why) { return Answer::failure(ErrorKind::other, std::move(why)); };
    std::optional<Equipment> equipment;
    if (auto name = args.get("ausruestung")) {
        std::unique_ptr<EquipmentStore> store = EquipmentStore::user_settings();
        if (store->problem()) std::cerr << console_lines(*store->problem() + "\n");
        const Equipment* saved = store->find(*name);
        if (!saved) return refused("Unbekannte Ausrüstung: „" + *name + "“.");
        equipment = *saved;
    } else if (args.has("brennweite") != args.has("sensor")) {
        // Reached when exactly one of the two was given without a saved equipment. Next to
        // --ausruestung either may stand alone and replaces just that part of the saved values.
        return refused("--brennweite und --sensor gehören zusammen, oder eine gespeicherte Ausrüstung mit --ausruestung.");
    } else if (args.has("brennweite")) {
        // Starts empty; both options are known to be present here, so focal length and sensor are
        // filled in below.
        equipment = Equipment{};
    }
    if (!equipment) return Answer(std::optional<Equipment>());
    if (auto text = args.get("brennweite")) {
        std::optional<double> focal = read_decimal(*text);
        // Written as a negated comparison so that a NaN is refused too, along with zero and
        // negative lengths.
        if (!focal || !(*focal > 0)) return refused("--brennweite muss eine Brennweite in mm über 0 sein, z. B. 800.");
        equipment->focal_length_mm = *focal;
        equipment->reducer = 1.0;  // the focal length given is the one imaged with
    }
    if (auto text = args.get("sensor")) {
        std::optional<Extent> sensor = read_extent(*text);
        if (!sensor) return refused("--sensor muss Breite und Höhe in mm sein, z. B. 23.5x15.6.");
        equipment->sensor_mm = sensor;
    }
    // Checked only after the options have been applied, because a saved equipment changed by one
    // of them is a new combination.
    if (Result<void> checked = check_equipment(*equipment); !checked) return Answer::failure(checked.error());
    return Answer(equipment);
}

OptionSpec mosaic_option() {
    return {"mosaik", "", "Mit einer Ausrüstung: Ziele, die das Bildfeld nicht fasst, als Mosaik planen, je Feld ein "
                          "Ziel mit eigener Mitte und seinem Anteil der Einzelbilder"};
}

// Without --mosaik the targets come back unchanged and `kept` is not touched. Otherwise
// with_mosaics() gets the caller's `kept` and leaves its notices there, which are printed before
// returning.
Result<std::vector<const ObjectRow*>> sequence_rows(const Arguments& args, const std::vector<const ObjectRow*>& targets,
                                                    MosaicTargets& kept) {
    using Answer = Result<std::vector<const ObjectRow*>>;
    if (!args.has("mosaik")) return targets;
    auto equipment = equipment_from(args);
    if (!equipment) return Answer::failure(equipment.error());
    // The Result was fine but holds no equipment: none of the equipment options was given.
    if (!*equipment)
        return Answer::failure(ErrorKind::other,
                               "--mosaik braucht eine Ausrüstung: --ausruestung NAME oder --brennweite und --sensor.");
    std::vector<const ObjectRow*> rows = with_mosaics(targets, **equipment, kept);
    for (const std::string& notice : kept.notices) std::cerr << console_lines(notice + "\n");
    return rows;
}

// Plans one night from the options. With --projekt the whole job goes to project_plan() and none
// of the checks below run. Otherwise each step returns at its first fault, and the notices are
// printed only once the night has been planned.
Result<PlannedNight> scheduled_plan(const Arguments& args, SequenceProgram program) {
    if (args.has("projekt")) return project_plan(args, program);
    // The form is checked before the catalogue download, so that a typing error fails at once.
    auto form = form_from(args);
    if (!form) return Result<PlannedNight>::failure(form.error());
    if (args.has("ziele") && !args.has("nur-beste"))
        return Result<PlannedNight>::failure(ErrorKind::other, "--ziele gilt nur zusammen mit --nur-beste.");
    auto equipment = equipment_from(args);
    if (!equipment) return Result<PlannedNight>::failure(equipment.error());
    std::optional<FillRange> fill_range;
    if (auto text = args.get("bildfeld")) {
        // The option is refused rather than ignored where it would have no effect. The equipment
        // must have been read before this block, since the range needs one.
        if (!args.has("nur-beste"))
            return Result<PlannedNight>::failure(ErrorKind::other, "--bildfeld gilt nur zusammen mit --nur-beste.");
        if (!*equipment)
            return Result<PlannedNight>::failure(
                ErrorKind::other, "--bildfeld braucht eine Ausrüstung: --ausruestung NAME oder --brennweite und --sensor.");
        fill_range = read_fill_range(*text);
        if (!fill_range)
            return Result<PlannedNight>::failure(
                ErrorKind::other, "--bildfeld muss ein Bereich in Prozent sein, z. B. 15-100 (von nicht über bis).");
    }
    auto request = read_zoned_plan_request(*form);
    if (!request) return Result<PlannedNight>::failure(request.error());
    TargetChoice choice;
    choice.scope = args.has("nur-beste") ? ObjectScope::best_only : ObjectScope::all_visible;
    if (args.has("auswahl") && !args.has("nur-beste"))
        return Result<PlannedNight>::failure(ErrorKind::other, "--auswahl gilt nur zusammen mit --nur-beste.");
    // Without --auswahl this yields the default choice, so `choice.best` is set even when all
    // visible objects are planned.
    Result<BestChoice> best = best_choice(args);
    if (!best) return Result<PlannedNight>::failure(best.error());
    choice.best = *best;
    Result<ObjectKinds> kinds = object_kinds(args);
    if (!kinds) return Result<PlannedNight>::failure(kinds.error());
    choice.kinds = *kinds;
    choice.equipment = *equipment;
    choice.fill_range = fill_range;
    // Loading the catalogue is left until here, after the last check of the options, so a wrong
    // option never costs a download.
    Result<PlannedNight> night = plan_night(load_catalog(args), *request, choice);
    if (!night) return night;
    // The night carries a separate clock notice for Ekos; every other program gets the general
    // one.
    const auto& notice = program == SequenceProgram::ekos ? night->ekos_clock_notice : night->clock_notice;
    if (notice) std::cerr << console_lines(*notice + "\n");
    if (night->offset_notice) std::cerr << console_lines(*night->offset_notice + "\n");
    if (night->fill_range) std::cerr << console_lines(fill_range_text(*night) + "\n");
    // What the window's status line says after the counts.
    if (std::optional<std::string> reason = plan_reason(night->figures)) std::cerr << console_lines(*reason + "\n");
    if (night->moon_by_phase) std::cerr << console_lines(phase_distance_text(*night->moon_by_phase) + "\n");
    return night;
}

OptionSpec type_option() {
    return {"typ", "galaxie|nebel|sternhaufen|andere",
            "Nur Objekte dieser Art; mehrfach angeben für mehrere (Standard: alle Arten)"};
}

// Without --typ the default ObjectKinds applies. Otherwise all four kinds start switched off and
// each name switches one on: "galaxie" and "nebel" leave the other two off, and naming a kind
// twice changes nothing.
Result<ObjectKinds> object_kinds(const Arguments& args) {
    const std::vector<std::string> named = args.all("typ");
    if (named.empty()) return ObjectKinds{};
    ObjectKinds kinds{false, false, false, false};
    for (const std::string& name : named) {
        // A pointer to the member for this kind; null means the name is unknown.
        bool ObjectKinds::*member = kind_named(name);
        if (!member)
            return Result<ObjectKinds>::failure(ErrorKind::other, "Unbekannter Objekttyp " + quoted_excerpt(name) +
                                                                      ": erlaubt sind galaxie, nebel, sternhaufen und andere.");
        kinds.*member = true;
    }
    return kinds;
}

Result<BestChoice> best_choice(const Arguments& args) {
    // The default takes the same path as a given name, so read_choice_name() has to know "hoehe".
    const std::string name = args.get("auswahl").value_or("hoehe");
    if (std::optional<BestChoice> choice = read_choice_name(name)) return *choice;
    return Result<BestChoice>::failure(ErrorKind::other,
                                       "Unbekannte Auswahl " + quoted_excerpt(name) + ": erlaubt sind hoehe und dauer.");
}

Result<ExportFormat> output_format(const Arguments& args) {
    std::string name = args.get("format").value_or("json");
    if (auto format = export_format_named(name)) return *format;
    return Result<ExportFormat>::failure(ErrorKind::other,
                                         "Unbekanntes Format " + quoted_excerpt(name) + ": erlaubt sind json, csv, daten und txt.");
}

// Hands the status back so that a command can print and leave in one statement: `return
// fail(...)`.
int fail(const std::string& message, int status) {
    std::cerr << console_lines(message + "\n");
    return status;
}

int write_stdout(std::string_view bytes) {
    const Result<void> written = write_standard_output(bytes);
    if (written) return 0;
    // When nobody reads the output any more, the command ends with the failure status but prints
    // no message.
    if (written.kind() == ErrorKind::reader_gone) return EXIT_FAILED;
    return fail(written.message(), EXIT_FAILED);
}

// A missing --ausgabe and an explicit "-" both mean standard output.
bool writes_file(const Arguments& args) { return args.get("ausgabe").value_or("-") != "-"; }

// Returns the command's exit status. The option can be dereferenced below without a test, because
// writes_file() is true only when --ausgabe was given.
int write_output(const Arguments& args, const std::string& bytes) {
    if (!writes_file(args)) return write_stdout(bytes);
    // The window's save: a failed write leaves the file that was there, and a device or a
    // pipe is never replaced by a file.
    const std::string path = *args.get("ausgabe");
    if (Result<void> saved = save_atomically(QString::fromStdString(path), QByteArray::fromStdString(bytes)); !saved)
        return fail("Die Datei „" + path + "“ konnte nicht geschrieben werden: " + saved.message(), EXIT_FAILED);
    return 0;
}

}  // namespace zelvaro::cli
