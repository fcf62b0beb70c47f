/*
 * Decides what saving an Ekos list changes on the disk, but changes nothing itself: it reads
 * through the `existing` callback and returns a plan. The list already at the target path tells
 * which sequences belong to it. ekos_schedule then runs twice: the first run gives the sequences,
 * whose names are settled against the files there, and the second gives the list with the settled
 * names. The names put in `foreign` can be turned into the question to the user by
 * foreign_files_text.
 */
#include "session/ekos_save.h"

#include <algorithm>

#include "base/enumeration.h"
#include "exports/nina_sequence.h"
#include "session/export_bytes.h"

namespace zelvaro {
namespace {

std::string file_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file in the root, "/nacht.esl", gives an empty folder; joined again with "/" and a name it is
// a root path once more.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// "nacht_12x60s.esq", then "nacht_12x60s-2.esq" … "-9".
std::vector<std::string> name_choices(const std::string& own) {
    std::vector<std::string> names{own};
    // Cuts four characters, so the name must end in ".esq".
    const std::string base = own.substr(0, own.size() - 4);
    for (char n = '2'; n <= '9'; ++n) names.push_back(base + "-" + n + ".esq");
    return names;
}

// The sequences of the list there before, when it is a list of ours: every one it names lies
// beside it under a name the export gives.
std::vector<std::string> our_old_sequences(const std::string& list_path, const std::string& stem,
                                           const std::optional<std::string>& old_list) {
    // Without an old list no sequence counts as ours, so a file with other bytes under a
    // sequence's own name is reported as foreign.
    if (!old_list) return {};
    std::vector<std::string> paths = ekos_list_sequences(*old_list);
    const std::string folder = folder_of(list_path);
    // all_of is true for an empty list, hence the separate test. A single path in another folder,
    // compared as text, or with a name the stem does not give disowns the whole list, so none of
    // its files can become obsolete.
    const bool ours = !paths.empty() && std::all_of(paths.begin(), paths.end(), [&](const std::string& p) {
        return folder_of(p) == folder && is_ekos_sequence_name(stem, file_name(p));
    });
    return ours ? paths : std::vector<std::string>{};
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Result<EkosSave> ekos_save(const std::string& list_path, const std::vector<const ObjectRow*>& targets,
                           EkosOptions options, const ExistingFile& existing) {
    // Both character checks come before the first call of `existing`, so a refused name or path
    // costs no reading.
    if (std::optional<std::string> c = ekos_unwritable_character(nina_filter_name(options.filter_name)))
        return Result<EkosSave>::failure("Der Filtername enthält das Steuerzeichen " + *c +
                                         ", das ein Ekos-Zeitplan nicht enthalten kann; bitte den Namen ändern.");
    if (std::optional<std::string> c = ekos_unwritable_character(list_path))
        return Result<EkosSave>::failure("Der Pfad des Ekos-Zeitplans enthält das Steuerzeichen " + *c +
                                         ", das ein Ekos-Zeitplan nicht enthalten kann; bitte einen anderen "
                                         "Namen oder Ordner wählen.");
    const std::string folder = folder_of(list_path);
    options.folder = folder;
    options.stem = ekos_list_stem(file_name(list_path));
    // Starts from the export's own names; the loop below enters only those that had to change.
    options.sequence_names.clear();

    EkosSave save;
    const std::optional<std::string> old_list = existing(list_path);
    const std::vector<std::string> old_sequences = our_old_sequences(list_path, options.stem, old_list);
    // `foreign` only reports: the list is still planned for writing below.
    if (old_list && old_sequences.empty()) save.foreign.push_back(file_name(list_path));

    std::vector<EkosFile> to_write;
    std::vector<std::string> new_paths;
    // The schedule is complete before the loop starts, so names entered in options here take
    // effect only in the second run. Taking the member directly from the returned value keeps the
    // whole schedule alive for the loop.
    for (EkosFile& sequence : ekos_schedule(targets, options).sequences) {
        // If the count is still the same after the inner loop, none of the nine names could be
        // used.
        const size_t placed = new_paths.size();
        for (const std::string& name : name_choices(sequence.name)) {
            const std::string path = folder + "/" + name;
            const std::optional<std::string> there = existing(path);
            // Say "nacht_12x60s.esq" is there with other bytes. If the old list names it, it is
            // passed over and "nacht_12x60s-2.esq" is tried; if not, the name is kept and reported
            // as foreign.
            const bool ours = contains(old_sequences, path);
            // Another file under a further name is the user's and stays as it is.
            if (there && *there != sequence.bytes && (ours || name != sequence.name)) continue;
            // With other bytes, only a sequence's own name gets this far, and only when the old
            // list does not name it.
            if (there && *there != sequence.bytes) save.foreign.push_back(name);
            if (name != sequence.name) options.sequence_names[sequence.name] = name;
            // A file with equal bytes is not written again, yet its path still enters new_paths,
            // which keeps it from being removed as obsolete. The bytes may be moved because the
            // search ends here.
            if (!there || *there != sequence.bytes) to_write.push_back({path, std::move(sequence.bytes)});
            new_paths.push_back(path);
            break;
        }
        if (new_paths.size() == placed)
            return Result<EkosSave>::failure(ErrorKind::io, "Für die Sequenz „" + sequence.name +
                                                                "“ ist im Ordner kein Name mehr frei.");
    }
    // Written again with the names chosen; the bytes of each sequence do not depend on its name.
    save.sequences = std::move(to_write);
    save.list = {list_path, ekos_schedule(targets, options).list.bytes};
    // After a change from "a.esq" to "a-2.esq", "a.esq" is obsolete. The second test keeps a
    // sequence that the old list names twice from being entered twice.
    for (const std::string& old : old_sequences)
        if (!contains(new_paths, old) && !contains(save.obsolete, old)) save.obsolete.push_back(old);
    return save;
}

// Exactly one name takes the singular; any other count, zero included, takes the plural, so the
// text makes sense only for a list that is not empty.
std::string foreign_files_text(const std::vector<std::string>& foreign) {
    std::vector<std::string> quoted;
    for (const std::string& name : foreign) quoted.push_back("„" + name + "“");
    const std::string names = enumeration(quoted);
    return (foreign.size() == 1 ? "Die Datei " + names + " stammt" : "Die Dateien " + names + " stammen") +
           " nicht von diesem Ekos-Zeitplan und würde" + (foreign.size() == 1 ? "" : "n") + " ersetzt.";
}

}  // namespace zelvaro
