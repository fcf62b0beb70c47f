/*
 * Sorts type codes into four kinds and filters a catalogue by them: of_kinds passes each entry's
 * code through object_kind and keeps what takes accepts.
 */
#include "catalogue/object_kinds.h"

namespace zelvaro {

ObjectKind object_kind(std::string_view code) {
    if (code == "GlC" || code == "OpC") return ObjectKind::cluster;
    if (code == "HII" || code == "RNe" || code == "PN" || code == "SNR") return ObjectKind::nebula;
    // The galaxy codes are those the type table names "Galaxie".
    if (type_name(code) == "Galaxie") return ObjectKind::galaxy;
    // Reached by "As*", "?" and "err", and by codes such as "XYZ" that type_name hands back
    // unchanged.
    return ObjectKind::other;
}

bool ObjectKinds::takes(ObjectKind kind) const {
    switch (kind) {
    case ObjectKind::galaxy: return galaxies;
    case ObjectKind::nebula: return nebulae;
    case ObjectKind::cluster: return clusters;
    case ObjectKind::other: return others;
    }
    // Only a value outside the four enumerators, as from a cast, gets here.
    return false;
}

Catalog of_kinds(const Catalog& catalog, ObjectKinds kinds) {
    Catalog chosen;
    for (const CatalogEntry& entry : catalog)
        if (kinds.takes(object_kind(entry.type))) chosen.push_back(entry);
    return chosen;
}

}  // namespace zelvaro
