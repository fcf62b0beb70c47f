#pragma once
// The targets of a sequence block by block: a target with blocks in several skies is visited
// once per block.
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

// One row per block of `targets` (scheduled rows), each copy holding its one block; a plan of
// one sky gives the rows as they are, in their order; with several skies the blocks run by start.
std::vector<ObjectRow> rows_per_block(const std::vector<const ObjectRow*>& targets);

// What a block exposes, filter by filter: its `filters`, or for a plan of one filter that
// filter under `filter_name` with the block's frames.
std::vector<FilterFrames> block_filters(const Block& block, const std::string& filter_name);

}  // namespace zelvaro
