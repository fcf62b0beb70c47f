#pragma once
// The projects of the user: one file NAME.json each in the program's data folder
// (~/.local/share/Zelvaro/projekte on Linux, %LOCALAPPDATA%\Zelvaro\projekte on Windows).
// Each file is written whole through a temporary file; a file that does not read as a
// project is never written over.
#include <QString>
#include <string>
#include <vector>

#include "base/result.h"
#include "season/project.h"

namespace zelvaro {

class ProjectStore {
public:
    // The user's data folder of the program (QStandardPaths' AppDataLocation of "Zelvaro"), or
    // the folder the environment variable ZELVARO_PROJEKTORDNER names.
    static ProjectStore user_folder();
    explicit ProjectStore(QString folder) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }
    // NAME.json in the folder.
    QString path_of(const std::string& name) const;

    // The names of the files NAME.json in the folder, by code point; none when it is not there.
    std::vector<std::string> names() const;
    // The project of NAME.json: ErrorKind::io when it cannot be read (not there: "Es gibt kein
    // Projekt „NAME“."), ErrorKind::invalid_project as read_project_file refuses it.
    Result<Project> load(const std::string& name) const;
    // Writes a new project; refused when it fails check_project or NAME.json is there already.
    Result<void> create(const Project& project) const;
    // Writes a project over its file, which must still read as a project (else it stays as it is).
    Result<void> save(const Project& project) const;
    // Removes NAME.json; a name that is no project name or no file is refused.
    Result<void> remove(const std::string& name) const;

private:
    Result<void> write(const Project& project) const;
    QString folder_;
};

}  // namespace zelvaro
