/*
 * Keeps each project as one JSON file, named after it, in a single folder. Names are checked
 * before path_of turns them into a path, and load hands the bytes to read_project_file, which
 * judges the content. create and save differ in what they expect on disk: create wants the name
 * unused, save wants a readable project of that name; both then go through write. Failures come
 * back as a Result with a German message.
 */
#include "projects/project_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>

#include "base/app_info.h"
#include "files/atomic_save.h"
#include "files/file_errors.h"
#include "projects/project_file.h"

namespace zelvaro {
namespace {

Error io_error(std::string text) { return {ErrorKind::io, std::move(text)}; }

std::string no_project(const std::string& name) { return "Es gibt kein Projekt „" + name + "“."; }

}  // namespace

// An environment variable that is set but empty counts as not set.
ProjectStore ProjectStore::user_folder() {
    const QString chosen = qEnvironmentVariable("ZELVARO_PROJEKTORDNER");
    if (!chosen.isEmpty()) return ProjectStore(chosen);
    // Both programs name the folder alike, whatever their own application name.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ProjectStore(data + QLatin1Char('/') + QString::fromUtf8(APP_NAME) + QStringLiteral("/projekte"));
}

// Does no checking itself. The name must have passed check_project_name, which refuses slashes and
// leading dots; otherwise the path could lead out of the folder.
QString ProjectStore::path_of(const std::string& name) const {
    return folder_ + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".json");
}

// Looks at file names only, so a listed project can still fail to load. A folder that does not
// exist gives an empty list.
std::vector<std::string> ProjectStore::names() const {
    std::vector<std::string> found;
    const QDir dir(folder_);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden)) {
        // Cuts at the last dot only: "M31.alt.json" gives "M31.alt", where baseName() would give
        // "M31".
        const std::string name = file.completeBaseName().toStdString();
        // The pattern above ignores case, but path_of appends a lower-case ".json". "Herbst.JSON"
        // is left out so that the names listed match the paths built from them.
        if (file.suffix() == QLatin1String("json") && check_project_name(name)) found.push_back(name);
    }
    // Sorts by bytes: capitals come before small letters, and a leading umlaut after "z".
    std::sort(found.begin(), found.end());
    return found;
}

Result<Project> ProjectStore::load(const std::string& name) const {
    if (Result<void> valid = check_project_name(name); !valid) return Result<Project>::failure(valid.error());
    const QString path = path_of(name);
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone counts as no project.
    if (!info.exists()) return Result<Project>::failure(io_error(no_project(name)));
    // A pipe or a device would block the read or never end.
    if (!info.isFile()) return Result<Project>::failure(io_error("Die Projektdatei „" + name + ".json“ ist keine gewöhnliche Datei."));
    if (info.size() > MAX_PROJECT_FILE_BYTES)
        return Result<Project>::failure(
            ErrorKind::invalid_project, "Die Projektdatei „" + name + ".json“ ist größer als 16 MB und wird nicht gelesen.");
    QFile file(path);
    // Cleared so that an error left by an earlier call is not reported as the cause of this one.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return Result<Project>::failure(io_error("Die Projektdatei „" + name + ".json“ lässt sich nicht lesen: " +
                                                 file_error_text(file, last_system_error()).toStdString()));
    // The file can grow after the size check. Reading one byte past the limit, 16,777,217 at most,
    // bounds the memory and still lets read_project_file see that the file is too large.
    const QByteArray bytes = file.read(MAX_PROJECT_FILE_BYTES + 1);
    return read_project_file(bytes, name + ".json");
}

// Does not check the project; create and save do that first. mkpath also succeeds when the folder
// is already there.
Result<void> ProjectStore::write(const Project& project) const {
    if (!QDir().mkpath(folder_))
        return Result<void>::failure(io_error("Der Projektordner „" + folder_.toStdString() + "“ lässt sich nicht anlegen."));
    Result<void> saved = save_atomically(path_of(project.name), project_file_bytes(project));
    if (!saved)
        return Result<void>::failure(io_error("Das Projekt „" + project.name + "“ konnte nicht gespeichert werden: " + saved.message()));
    return {};
}

Result<void> ProjectStore::create(const Project& project) const {
    if (Result<void> valid = check_project(project); !valid) return valid;
    // exists() is false for a link without a target, so the link is asked for separately; such a
    // name counts as taken.
    if (QFileInfo::exists(path_of(project.name)) || QFileInfo(path_of(project.name)).isSymLink())
        return Result<void>::failure(ErrorKind::invalid_project, "Das Projekt „" + project.name + "“ gibt es schon.");
    return write(project);
}

// Never creates a project: a missing file makes load fail. The loaded content serves only as a
// test and is not merged, so the given project replaces it whole.
Result<void> ProjectStore::save(const Project& project) const {
    if (Result<void> valid = check_project(project); !valid) return valid;
    // What is there must be this project: a damaged or foreign file stays for the user to look at.
    if (Result<Project> there = load(project.name); !there) return Result<void>::failure(there.error());
    return write(project);
}

// Leaves the content unread, so a damaged project that load refuses can still be deleted.
Result<void> ProjectStore::remove(const std::string& name) const {
    if (Result<void> valid = check_project_name(name); !valid) return valid;
    const QString path = path_of(name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return Result<void>::failure(io_error(no_project(name)));
    // A link passes whatever it points to, even to nothing, so a dangling one that blocks create
    // can be removed.
    if (!info.isFile() && !info.isSymLink())
        return Result<void>::failure(io_error("Die Projektdatei „" + name + ".json“ ist keine gewöhnliche Datei."));
    QFile file(path);
    errno = 0;
    if (!file.remove())
        return Result<void>::failure(io_error("Das Projekt „" + name + "“ lässt sich nicht löschen: " +
                                              file_error_text(file, last_system_error()).toStdString()));
    return {};
}

}  // namespace zelvaro
