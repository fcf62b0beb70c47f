/*
 * Turns a project into the bytes of its JSON file and back, and holds the rules both a name and a
 * project must meet. Reading goes from the outside in: size, JSON syntax, format and version, then
 * each value through Reader, which checks type and place. The finished project then passes the
 * same check_project that ProjectStore applies before writing, and its name is compared with the
 * file's. The first fault ends the reading with a German message, so the caller gets either a
 * whole project or an error.
 */
#include "projects/project_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <set>

#include "base/ascii.h"
#include "catalogue/catalog.h"
#include "season/project_json.h"
#include "session/form_input.h"
#include "table/utf8.h"

namespace zelvaro {
namespace {

// Works on bytes. The cast matters where char is signed: the bytes of "ü" would be negative there
// and count as control characters.
bool has_control(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

Result<void> refused(std::string text) { return Result<void>::failure(ErrorKind::invalid_project, std::move(text)); }

// Windows ignores case and what follows the first dot, so the test does too: "con .alt" is cut to
// "con ", raised to "CON " and trimmed to "CON".
bool is_device_name(std::string_view name) {
    std::string upper;
    for (char c : name.substr(0, name.find('.'))) upper += ascii_upper(c);
    while (!upper.empty() && upper.back() == ' ') upper.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (upper == device) return true;
    // The length test comes first because upper[3] needs four characters. COM1 to COM9 and LPT1 to
    // LPT9 match; "COM0" and "COM10" do not.
    return upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) && upper[3] >= '1' && upper[3] <= '9';
}

// The reading of one file: each fault names where in the file it lies.
class Reader {
public:
    // Keeps the file name for the messages only; the JSON objects are passed to each call.
    explicit Reader(std::string file_name) : file_(std::move(file_name)) {}

    // `where` is the path of the value inside the file, such as ziele[0].filter[1].anteil, so that
    // a user can find it in a text editor.
    Error broken(const std::string& where, const std::string& what) const {
        return {ErrorKind::invalid_project,
                "Die Projektdatei „" + file_ + "“ ist beschädigt: „" + where + "“ " + what + "."};
    }
    // A missing key yields an undefined value, which is no string either, so one test covers both
    // cases. number and array rely on the same behaviour.
    Result<std::string> text(const QJsonObject& o, const char* key, const std::string& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString()) return Result<std::string>::failure(broken(where + key, "fehlt oder ist kein Text"));
        return v.toString().toStdString();
    }
    Result<double> number(const QJsonObject& o, const char* key, const std::string& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            return Result<double>::failure(broken(where + key, "fehlt oder ist keine Zahl"));
        return v.toDouble();
    }
    // JSON knows only doubles, so wholeness is tested by truncation: 2.5 is refused, 2.0 passes.
    // The range test must precede the cast, as converting a double outside int's range is
    // undefined; the bounds passed in must therefore fit an int.
    Result<int> whole(const QJsonObject& o, const char* key, const std::string& where, double low, double high) const {
        Result<double> v = number(o, key, where);
        if (!v) return Result<int>::failure(v.error());
        if (*v != std::trunc(*v) || *v < low || *v > high)
            return Result<int>::failure(broken(where + key, "ist keine ganze Zahl im erlaubten Bereich"));
        return int(*v);
    }
    Result<QJsonArray> array(const QJsonObject& o, const char* key, const std::string& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isArray()) return Result<QJsonArray>::failure(broken(where + key, "fehlt oder ist keine Liste"));
        return v.toArray();
    }
    // Takes the value instead of a key, because its callers walk through array elements.
    Result<QJsonObject> object(const QJsonValue& v, const std::string& where) const {
        if (!v.isObject()) return Result<QJsonObject>::failure(broken(where, "ist kein Objekt"));
        return v.toObject();
    }
    // The parsed date is written out again and compared with the text, so only the zero-padded
    // form passes: "2025-3-1" fails even if read_date accepts it, since it comes back as
    // "2025-03-01".
    Result<std::chrono::year_month_day> date(const QJsonObject& o, const char* key) const {
        Result<std::string> t = text(o, key, "");
        if (!t) return Result<std::chrono::year_month_day>::failure(t.error());
        Result<std::chrono::year_month_day> day = read_date(*t);
        if (!day || *t != iso_text(*day))
            return Result<std::chrono::year_month_day>::failure(broken(key, "ist kein Datum JJJJ-MM-TT"));
        return day;
    }
    const std::string& file() const { return file_; }

private:
    static std::string iso_text(std::chrono::year_month_day day) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
        return text;
    }
    std::string file_;
};

// Reads one value or returns the reader's failure: the file has some forty values, each checked.
#define TAKE(variable, expression)                                        \
    auto variable##_read = (expression);                                  \
    if (!variable##_read) return Result<Project>::failure(variable##_read.error()); \
    auto variable = *variable##_read


}  // namespace

// The order of the tests counts: the empty name goes first because front() and back() below need a
// character, and the UTF-8 test precedes the counting of code points.
Result<void> check_project_name(std::string_view name) {
    // The messages quote this form, since the raw name may not be valid UTF-8.
    const std::string shown = valid_utf8(name);
    const std::string lead = "Ungültiger Projektname „" + shown + "“: ";
    if (name.empty()) return refused("Der Projektname darf nicht leer sein.");
    if (!is_valid_utf8(name)) return refused(lead + "Er ist kein gültiger UTF-8-Text.");
    // Counts code points, not bytes: 64 times "ü" takes 128 bytes and still passes.
    if (code_point_count(name) > std::size_t(MAX_PROJECT_NAME_LENGTH))
        return refused(lead + "Er darf höchstens " + std::to_string(MAX_PROJECT_NAME_LENGTH) + " Zeichen lang sein.");
    // Searching byte by byte is enough, because the forbidden characters are ASCII and the bytes
    // of a longer UTF-8 character are all 0x80 or above.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return refused(lead + "Die Zeichen / \\ : * ? \" < > | und Steuerzeichen sind nicht erlaubt.");
    // Windows drops a blank or dot at the end of a file name, and a leading dot hides a file on
    // Unix systems.
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '.' || name.back() == '.')
        return refused(lead + "Er darf nicht mit einem Leerzeichen oder Punkt beginnen oder enden.");
    // The later ".json" does not help, since Windows also reserves device names that carry an
    // extension.
    if (is_device_name(name)) return refused(lead + "Windows reserviert diesen Namen für ein Gerät.");
    return {};
}

// Stops at the first fault. The captured and counted lists are not looked at here;
// read_project_file tests their entries one by one.
Result<void> check_project(const Project& project) {
    if (Result<void> name = check_project_name(project.name); !name) return name;
    // ok() comes first because an impossible date such as 30 February has no day number of its own
    // to compare; it gets the same message as a reversed range.
    if (!project.first_night.ok() || !project.last_night.ok() ||
        std::chrono::sys_days(project.last_night) < std::chrono::sys_days(project.first_night))
        return refused("Die letzte Nacht des Projekts liegt vor der ersten.");
    // Both ends are nights of the project, so a difference of 366 days makes 367 nights.
    if (std::chrono::sys_days(project.last_night) - std::chrono::sys_days(project.first_night) > std::chrono::days(366))
        return refused("Ein Projekt umfasst höchstens 367 Nächte.");
    // Written as a negated range so that NaN is refused: every comparison with NaN is false. The
    // tests of share and goal_hours below use the same form.
    if (!(project.clear_percent >= 1 && project.clear_percent <= 100))
        return refused("„Klare Nächte %“ muss zwischen 1 und 100 liegen.");
    if (project.targets.empty()) return refused("Das Projekt hat kein Objekt.");
    std::set<std::string> ids;
    for (const ProjectTarget& t : project.targets) {
        // The id must equal the text rebuilt from its number, so each object has one spelling.
        // "M031" is refused whatever messier_number makes of it, and the duplicate test below can
        // compare plain strings.
        std::string canonical = "M";
        canonical += std::to_string(messier_number(t.id));  // g++ 12 warns (falsely) about "M" + std::to_string
        if (messier_number(t.id) < 1 || messier_number(t.id) > 110 || t.id != canonical)
            return refused("„" + valid_utf8(t.id) + "“ ist kein Messier-Objekt (M1 bis M110).");
        if (!ids.insert(t.id).second) return refused(t.id + " steht zweimal im Projekt.");
        if (t.priority < HIGHEST_PRIORITY || t.priority > LOWEST_PRIORITY)
            return refused("Die Priorität von " + t.id + " muss 1, 2 oder 3 sein.");
        if (t.filters.empty()) return refused(t.id + " hat keinen Filter.");
        std::set<std::string> names;
        for (const ProjectFilter& f : t.filters) {
            // The limit of 64 is in bytes here, unlike the project name's: 33 times "ü" is 66
            // bytes and too long. The messages below can quote the name as it is because it has
            // passed this line.
            if (f.name.empty() || !is_valid_utf8(f.name) || has_control(f.name) || f.name.size() > 64)
                return refused("Ein Filter von " + t.id + " hat keinen gültigen Namen.");
            if (!names.insert(f.name).second) return refused("Der Filter „" + f.name + "“ steht bei " + t.id + " zweimal.");
            if (f.frame_seconds < 1 || f.frame_seconds > 3600)
                return refused("Die Belichtung des Filters „" + f.name + "“ muss 1 bis 3600 Sekunden dauern.");
            if (!(f.share > 0 && f.share <= 1000)) return refused("Der Anteil des Filters „" + f.name + "“ muss größer als 0 sein.");
            if (!(f.goal_hours >= 0 && f.goal_hours <= 1000))
                return refused("Das Ziel des Filters „" + f.name + "“ muss zwischen 0 und 1000 Stunden liegen.");
        }
    }
    return {};
}

// ProjectStore::save loads the existing file before replacing it, so what is written here has to
// pass read_project_file again.
QByteArray project_file_bytes(const Project& project) {
    return QByteArray::fromStdString(write_json(project_json(project)) + std::string(PLATFORM_NEWLINE));
}

Result<Project> read_project_file(const QByteArray& bytes, const std::string& file_name) {
    const Reader r(file_name);
    // For faults of the file as a whole; r.broken is used where a single value can be named.
    auto refuse = [&](std::string text) { return Result<Project>::failure(ErrorKind::invalid_project, std::move(text)); };
    // Comes before the parser, so an oversized file costs no parsing.
    if (bytes.size() > MAX_PROJECT_FILE_BYTES)
        return refuse("Die Projektdatei „" + file_name + "“ ist größer als 16 MB und wird nicht gelesen.");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An array at the top level is valid JSON too, hence the second test.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse("Die Projektdatei „" + file_name + "“ ist kein gültiges JSON.");
    const QJsonObject root = document.object();
    // Format and version are judged before any other value. A file of a later version is thus
    // reported as such and not as damaged when its fields differ.
    if (root.value(QLatin1String("format")).toString() != QLatin1String(PROJECT_FORMAT))
        return refuse("Die Datei „" + file_name + "“ ist keine Zelvaro-Projektdatei.");
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() != std::trunc(version.toDouble()) || version.toDouble() < 1)
        return refuse("Die Projektdatei „" + file_name + "“ nennt keine gültige Version.");
    // Compared as a double, so that a huge number needs no conversion to int.
    if (version.toDouble() > PROJECT_FORMAT_VERSION)
        return refuse("Die Projektdatei „" + file_name + "“ hat das Format " + QString::number(version.toDouble()).toStdString() +
                      " einer neueren Zelvaro-Version; diese Version liest Format " + std::to_string(PROJECT_FORMAT_VERSION) + ".");
    Project p;
    // TAKE expands to several statements, declares the variable and may return from this function.
    // It therefore needs a block of its own scope, not the bare body of an if, and a name not yet
    // used in that scope.
    TAKE(name, r.text(root, "name", ""));
    p.name = name;
    TAKE(first, r.date(root, "von"));
    TAKE(last, r.date(root, "bis"));
    p.first_night = first;
    p.last_night = last;
    TAKE(clear, r.number(root, "klare_naechte_prozent", ""));
    p.clear_percent = clear;
    TAKE(targets, r.array(root, "ziele", ""));
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // The trailing dot lets Reader append the key: "ziele[2]." and "objekt" give
        // "ziele[2].objekt". When the element itself is no object, the dot is cut off again.
        const std::string at = "ziele[" + std::to_string(i) + "].";
        TAKE(o, r.object(targets[i], at.substr(0, at.size() - 1)));
        ProjectTarget t;
        TAKE(id, r.text(o, "objekt", at));
        TAKE(priority, r.whole(o, "prioritaet", at, HIGHEST_PRIORITY, LOWEST_PRIORITY));
        t.id = id;
        t.priority = priority;
        TAKE(filters, r.array(o, "filter", at));
        for (qsizetype k = 0; k < filters.size(); ++k) {
            const std::string fat = at + "filter[" + std::to_string(k) + "].";
            TAKE(fo, r.object(filters[k], fat.substr(0, fat.size() - 1)));
            ProjectFilter f;
            TAKE(fname, r.text(fo, "name", fat));
            TAKE(seconds, r.whole(fo, "sekunden", fat, 1, 3600));
            TAKE(share, r.number(fo, "anteil", fat));
            TAKE(skytext, r.text(fo, "himmel", fat));
            TAKE(goal, r.number(fo, "ziel_stunden", fat));
            // sky_of_word is asked only about the three words listed here; any other text becomes
            // nullopt and is refused with its place in the file.
            const std::optional<FilterSky> sky = skytext == sky_word(FilterSky::dark) || skytext == sky_word(FilterSky::narrowband) ||
                                                         skytext == sky_word(FilterSky::moon_down)
                                                     ? sky_of_word(skytext)
                                                     : std::nullopt;
            if (!sky) return Result<Project>::failure(r.broken(fat + "himmel", "ist nicht dunkel, schmalband oder mondunter"));
            f = {{fname, seconds, share, *sky}, goal};
            t.filters.push_back(f);
        }
        p.targets.push_back(t);
    }
    // These entries are not compared with the targets, so light of an object that is no longer a
    // target still loads.
    TAKE(captured, r.array(root, "aufgenommen", ""));
    for (qsizetype i = 0; i < captured.size(); ++i) {
        const std::string at = "aufgenommen[" + std::to_string(i) + "].";
        TAKE(o, r.object(captured[i], at.substr(0, at.size() - 1)));
        TAKE(id, r.text(o, "objekt", at));
        TAKE(filter, r.text(o, "filter", at));
        TAKE(seconds, r.number(o, "sekunden", at));
        // The upper bound of 1e9 fits a 32-bit int, as whole() requires.
        TAKE(frames, r.whole(o, "bilder", at, 0, 1e9));
        if (seconds < 0) return Result<Project>::failure(r.broken(at + "sekunden", "ist negativ"));
        if (has_control(id) || has_control(filter))
            return Result<Project>::failure(r.broken(at + "filter", "enthält ein Steuerzeichen"));
        p.captured.push_back({id, filter, seconds, frames});
    }
    TAKE(counted, r.array(root, "gezaehlte_dateien", ""));
    for (qsizetype i = 0; i < counted.size(); ++i) {
        const std::string at = "gezaehlte_dateien[" + std::to_string(i) + "].";
        TAKE(o, r.object(counted[i], at.substr(0, at.size() - 1)));
        TAKE(path, r.text(o, "pfad", at));
        TAKE(size, r.number(o, "groesse", at));
        TAKE(date_obs, r.text(o, "date_obs", at));
        // Doubles hold each whole number up to 2^53, about 9.007e15, exactly. The limit of 9e15
        // lies below that, so the cast to 64 bits loses nothing.
        if (size < 0 || size != std::trunc(size) || size > 9e15)
            return Result<Project>::failure(r.broken(at + "groesse", "ist keine Dateigröße"));
        p.counted.push_back({path, static_cast<std::int64_t>(size), date_obs});
    }
    // Adds the rules that span several values, such as the order of the dates and ids or filters
    // listed twice, along with ranges that Reader did not test.
    if (Result<void> checked = check_project(p); !checked)
        return refuse("Die Projektdatei „" + file_name + "“ ist beschädigt: " + checked.message());
    // The comparison is exact, including case: on a file system that ignores case, asking for
    // "herbst" may open Herbst.json, which is then refused here.
    if (p.name + ".json" != file_name)
        return refuse("Die Projektdatei „" + file_name + "“ gehört zum Projekt „" + p.name + "“.");
    return p;
}

}  // namespace zelvaro
