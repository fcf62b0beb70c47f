// The catalogue completed from the real OpenNGC file of the test data, as at start-up with
// network, so that brightness weights and scores are the real ones.
#pragma once

#include <fstream>
#include <sstream>

#include "catalogue/catalog.h"
#include "catalogue/enrichment.h"
#include "catalogue/openngc.h"

namespace zelvaro::testing {

inline const Catalog& real_catalog() {
    static const Catalog c = [] {
        std::ifstream in(ZELVARO_TEST_DATA "/openngc/NGC.csv", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return enrich_catalog(raw_catalog(), parse_openngc(bytes.str()));
    }();
    return c;
}

}  // namespace zelvaro::testing
