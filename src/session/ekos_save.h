#pragma once
// What saving an Ekos schedule writes, replaces and removes, decided from what lies on the disk
// before anything is written: the list and its sequences go in as one set (files/file_set.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "catalogue/records.h"
#include "exports/ekos_schedule.h"

namespace zelvaro {

struct EkosSave {
    std::vector<EkosFile> sequences;   // to write (absolute paths); those already there as they are left out
    EkosFile list;                     // the .esl, written last
    std::vector<std::string> obsolete; // sequences only the list there before named, to remove after
    // Files the save would replace that no list of ours names: the user's own, or a list
    // that is not ours at the list's own path. File names, in the order met.
    std::vector<std::string> foreign;
};

// The bytes of the file at an absolute path; none when there is no regular file to read.
using ExistingFile = std::function<std::optional<std::string>(const std::string& path)>;

// The save of `targets` as a list at `list_path` (absolute, '/'-separated), beside what
// `existing` reads there now. A sequence whose name a file of the previous list holds with
// other bytes is written under a free name ("…-2.esq"), so the previous list stays whole until
// the new one replaces it. Fails (ErrorKind::other) for a filter name or path with a character
// no Ekos file can hold.
Result<EkosSave> ekos_save(const std::string& list_path, const std::vector<const ObjectRow*>& targets,
                           EkosOptions options, const ExistingFile& existing);

// "Die Datei „nacht_12x60s.esq“ stammt nicht von diesem Ekos-Zeitplan und würde ersetzt." with
// every name of `foreign`.
std::string foreign_files_text(const std::vector<std::string>& foreign);

}  // namespace zelvaro
