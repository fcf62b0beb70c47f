#pragma once
// The JSON form of each record: exactly the present keys, in the documented order.
#include <vector>

#include "catalogue/records.h"
#include "exports/json.h"

namespace zelvaro {

JsonValue to_json(const CatalogEntry& entry);    // 5 keys, 9 once enriched
JsonValue to_json(const ScaleSample& sample);    // minute, sonne, mond
JsonValue to_json(const ObjectRow& row);         // 14 (catalogue), 19 (planned), 26 (scheduled), +1 of filters
JsonValue to_json(const NightRow& row);          // nacht, anzahl, abdeckung
JsonValue to_json(const Row& row);
JsonValue to_json(const std::vector<ObjectRow>& rows);
JsonValue to_json(const std::vector<Row>& rows);

}  // namespace zelvaro
