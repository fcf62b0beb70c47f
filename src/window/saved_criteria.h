#pragma once
// The form's criteria kept between runs, in a section of their own in the program's settings
// file beside the saved places. What the section holds is read value by value: a value the
// form would refuse, of the wrong kind or unknown, leaves that one at its default.
#include <QString>
#include <memory>

#include "base/result.h"
#include "places/settings_file.h"
#include "session/form_criteria.h"

class QSettings;

namespace zelvaro {

class CriteriaStore {
public:
    static std::unique_ptr<CriteriaStore> user_settings();
    // An INI file at `path`.
    static std::unique_ptr<CriteriaStore> ini_file(const QString& path);
    explicit CriteriaStore(std::unique_ptr<SettingsFile> file);
    ~CriteriaStore();

    // The criteria kept last; the defaults where nothing usable is kept.
    FormCriteria load() const;
    // ErrorKind::io with the German reason when the settings cannot be written, and when they
    // are damaged (see SettingsDamage), which a save of the criteria leaves untouched.
    Result<void> save(const FormCriteria& criteria);

private:
    std::unique_ptr<SettingsFile> file_;
};

// The criteria section of `settings`.
FormCriteria read_saved_criteria(const QSettings& settings);

}  // namespace zelvaro
