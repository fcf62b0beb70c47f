// The zone table the program ships in its assets folder.
#pragma once

#include <fstream>
#include <sstream>
#include <vector>

#include "session/zone_table.h"

namespace zelvaro::testing {

inline std::vector<ZoneLocation> shipped_zone_table() {
    std::ifstream file(ZELVARO_TEST_DATA "/../../assets/zone1970.tab", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return read_zone_table(text.str());
}

}  // namespace zelvaro::testing
