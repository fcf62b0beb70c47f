/*
 * Checks the form's stored choices and translates them to and from text. The checks for limits and
 * filters hold no ranges of their own: they put the text into a form that is otherwise at its
 * defaults and ask read_plan_request, so a stored value is judged by the rules of planning. Object
 * types are written and read through one table, which keeps both directions in step.
 */
#include "session/form_criteria.h"

#include <algorithm>

#include "base/number_text.h"
#include "session/exposure_plan_text.h"
#include "session/plan_form.h"

namespace zelvaro {
namespace {

// A stored text longer than any number or filter list the form holds is no value of ours.
constexpr size_t MAX_STORED_TEXT = 400;

// The form at its defaults on a night the checks accept, with `change` applied.
template <typename Change>
bool form_accepts(Change change) {
    PlanForm form;
    // A fixed date keeps the answer from depending on the day of the call.
    form.date = "2026-08-02";
    change(form);
    return bool(read_plan_request(form));
}

// The order here is the order in which kind_names writes the types.
constexpr std::pair<std::string_view, bool ObjectKinds::*> KIND_NAMES[] = {
    {"galaxie", &ObjectKinds::galaxies},
    {"nebel", &ObjectKinds::nebulae},
    {"sternhaufen", &ObjectKinds::clusters},
    {"andere", &ObjectKinds::others},
};

}  // namespace

std::vector<std::pair<LimitKey, std::string>> FormCriteria::default_limit_texts() {
    std::vector<std::pair<LimitKey, std::string>> texts;
    for (const LimitRow& row : limit_rows()) texts.emplace_back(row.key, form_default(row.key));
    return texts;
}

std::string FormCriteria::limit(LimitKey key) const {
    for (const auto& [k, text] : limits)
        if (k == key) return text;
    return {};
}

// Changes an entry already held; a key the list lacks is ignored, so the list keeps its length and
// order.
void FormCriteria::set_limit(LimitKey key, std::string text) {
    for (auto& [k, held] : limits)
        if (k == key) held = std::move(text);
}

bool usable_limit_text(LimitKey key, std::string_view text) {
    // Only a plain decimal: no comma, no "nan", nothing too large for a double.
    if (text.size() > MAX_STORED_TEXT || !read_decimal(text)) return false;
    const LimitRow& row = limit_row(key);
    return form_accepts([&](PlanForm& form) {
        form.*row.field = std::string(text);
        // Read by the checks only when their rule is in use.
        if (key == LimitKey::moon_phase_days) form.moon_by_phase = true;
        // A filter for the narrowband sky brings the sky's own limits into the check; the default
        // filter would leave a bad text unnoticed.
        if (row.sky_rule) form.filters = {"Ha:300::schmalband"};
    });
}

bool usable_filter_text(std::string_view text) {
    if (text.size() > MAX_STORED_TEXT) return false;
    // Without the cast, the bytes of a letter such as "α" would be negative where char is signed,
    // and would pass for control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    return form_accepts([&](PlanForm& form) { form.filters = filter_texts(text); });
}

// No type at all gives an empty text, which read_kind_names does not take back.
std::string kind_names(ObjectKinds kinds) {
    std::string names;
    for (const auto& [name, member] : KIND_NAMES)
        if (kinds.*member) names += (names.empty() ? "" : " ") + std::string(name);
    return names;
}

bool ObjectKinds::*kind_named(std::string_view name) {
    for (const auto& [known, member] : KIND_NAMES)
        if (known == name) return member;
    return nullptr;
}

std::optional<ObjectKinds> read_kind_names(std::string_view text) {
    ObjectKinds kinds{false, false, false, false};
    size_t at = 0;
    while (at < text.size()) {
        // The last name has no blank after it, so find gives npos and min turns that into the
        // text's end; `at` then lies past the end and the loop stops. Doubled blanks give empty
        // names, which are skipped.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view name = text.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        bool ObjectKinds::*member = kind_named(name);
        // The null test must come first, as a null member pointer may not be applied to kinds.
        if (!member || kinds.*member) return std::nullopt;
        kinds.*member = true;
    }
    // An empty text or one of blanks alone ends here.
    if (kinds.none()) return std::nullopt;
    return kinds;
}

// The two words must stay the ones read_choice_name knows, or a stored choice is not recognised.
std::string_view choice_name(BestChoice choice) {
    return choice == BestChoice::longest_visible ? "dauer" : "hoehe";
}

std::optional<BestChoice> read_choice_name(std::string_view text) {
    if (text == "hoehe") return BestChoice::height_and_brightness;
    if (text == "dauer") return BestChoice::longest_visible;
    return std::nullopt;
}

}  // namespace zelvaro
