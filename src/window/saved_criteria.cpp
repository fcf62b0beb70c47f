/*
 * Turns the form's criteria into text values in one settings section and back. Loading starts from
 * default criteria and replaces a value only when its stored text passes that value's own check,
 * so one bad entry costs only itself. Saving first makes sure the settings are readable, then
 * drops the section and writes it anew within a single change. Both directions share the key
 * names, the switch table and the limit keys, so what one writes the other finds.
 */
#include "window/saved_criteria.h"

#include <QSettings>

#include "places/settings_array.h"
#include "window/qt_text.h"

namespace zelvaro {
namespace {

constexpr const char* SECTION = "kriterien";

// Pairs a stored key with the bool it stands for; the member pointer lets reading and saving loop
// over the same table. A renamed key leaves the old value unread, and the next save removes it
// with the section.
struct Switch {
    const char* key;
    bool FormCriteria::*member;
};
constexpr Switch SWITCHES[] = {
    {"nach_phase", &FormCriteria::moon_by_phase},
    {"abdeckung", &FormCriteria::coverage},
    {"nur_beste", &FormCriteria::best_only},
    {"alle_objekte", &FormCriteria::all_objects},
    {"scharfstellung", &FormCriteria::autofocus},
    {"position_pruefen", &FormCriteria::verify_position},
    {"startzeiten_abwarten", &FormCriteria::wait_for_start},
    {"blockende_einhalten", &FormCriteria::end_with_block},
    {"meridian_flip", &FormCriteria::meridian_flip},
};

// Exact match only: "True" or "1" gives no value, and the caller then keeps the default.
std::optional<bool> switch_of(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// The limits by their command-line option's name, which never changes with a caption.
std::string limit_key(const LimitRow& row) {
    // Works on a copy, so the row's option stays as it is: "a-b" gives the key "a_b".
    std::string key(row.option);
    for (char& c : key)
        if (c == '-') c = '_';
    return key;
}

}  // namespace

FormCriteria read_saved_criteria(const QSettings& stored) {
    FormCriteria criteria;
    const FormCriteria defaults;
    auto text = [&](const std::string& key) { return settings_text(stored, (std::string(SECTION) + "/" + key).c_str()); };
    for (const LimitRow& row : limit_rows())
        if (const std::string value = text(limit_key(row)); usable_limit_text(row.key, value))
            criteria.set_limit(row.key, value);
    if (const std::string filters = text("filter"); !filters.empty() && usable_filter_text(filters)) criteria.filters = filters;
    for (const Switch& s : SWITCHES)
        if (std::optional<bool> on = switch_of(text(s.key))) criteria.*s.member = *on;
    // The two scope boxes exclude each other: both on is no state of the form.
    if (criteria.best_only && criteria.all_objects) {
        // Neither box can be trusted over the other, so both go back to their defaults together.
        criteria.best_only = defaults.best_only;
        criteria.all_objects = defaults.all_objects;
    }
    if (std::optional<BestChoice> choice = read_choice_name(text("auswahl"))) criteria.choice = *choice;
    if (std::optional<ObjectKinds> kinds = read_kind_names(text("objektarten"))) criteria.kinds = *kinds;
    return criteria;
}

std::unique_ptr<CriteriaStore> CriteriaStore::user_settings() {
    return std::make_unique<CriteriaStore>(SettingsFile::user_settings());
}

std::unique_ptr<CriteriaStore> CriteriaStore::ini_file(const QString& path) {
    return std::make_unique<CriteriaStore>(SettingsFile::ini_file(path));
}

CriteriaStore::CriteriaStore(std::unique_ptr<SettingsFile> file) : file_(std::move(file)) {}

CriteriaStore::~CriteriaStore() = default;

FormCriteria CriteriaStore::load() const {
    FormCriteria criteria;
    // The criteria start as defaults and stay so if the callback is not run.
    file_->read([&](QSettings& s) { criteria = read_saved_criteria(s); });
    return criteria;
}

Result<void> CriteriaStore::save(const FormCriteria& criteria) {
    // A damaged file stays as it is: the saved places and the equipment would only come back
    // from its ".defekt" copy, and keeping the form's values is not worth that.
    if (file_->read([](QSettings&) {}) != SettingsDamage::none)
        return Result<void>::failure(ErrorKind::io, "Die Kriterien wurden nicht gespeichert: die Einstellungen in „" +
                                                        file_->location().toStdString() +
                                                        "“ sind nicht lesbar und bleiben, wie sie sind.");
    Result<void> saved = file_->change([&](SettingsChange& c) -> Result<void> {
        QSettings& s = c.settings;
        // Must come before beginGroup, which would make the name relative to the section. Without
        // it, a limit no longer in the criteria would keep its old stored value.
        s.remove(SECTION);  // the places and every other section stay
        s.beginGroup(SECTION);
        for (const auto& [key, text] : criteria.limits) s.setValue(qt_text(limit_key(limit_row(key))), qt_text(text));
        s.setValue("filter", qt_text(criteria.filters));
        // Written as the very words switch_of accepts.
        for (const Switch& sw : SWITCHES) s.setValue(sw.key, criteria.*sw.member ? "true" : "false");
        s.setValue("auswahl", qt_text(choice_name(criteria.choice)));
        s.setValue("objektarten", qt_text(kind_names(criteria.kinds)));
        s.endGroup();
        return {};
    });
    // Other kinds of failure pass through with their own message.
    if (!saved && saved.kind() == ErrorKind::io)
        return Result<void>::failure(ErrorKind::io, "Die Kriterien konnten nicht gespeichert werden: " + saved.message());
    return saved;
}

}  // namespace zelvaro
