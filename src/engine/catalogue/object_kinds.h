#pragma once
// The four kinds of object an imager chooses among: galaxies, nebulae, star clusters and the
// rest, by the catalogue's type codes.
#include <string_view>

#include "catalogue/catalog.h"

namespace zelvaro {

enum class ObjectKind {
    galaxy,   // every galaxy code (AGN, GiG, Sy2, …)
    nebula,   // emission, reflection and planetary nebulae, the supernova remnant
    cluster,  // open and globular clusters
    other,    // the rest: a double star, star fields
};

ObjectKind object_kind(std::string_view type_code);

// Which kinds a plan takes; all of them unless chosen otherwise.
struct ObjectKinds {
    bool galaxies = true;
    bool nebulae = true;
    bool clusters = true;
    bool others = true;

    bool all() const { return galaxies && nebulae && clusters && others; }
    bool none() const { return !galaxies && !nebulae && !clusters && !others; }
    bool takes(ObjectKind kind) const;
    bool operator==(const ObjectKinds&) const = default;
};

// The entries of `catalog` whose kind `kinds` takes, in catalogue order.
Catalog of_kinds(const Catalog& catalog, ObjectKinds kinds);

}  // namespace zelvaro
