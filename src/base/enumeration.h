#pragma once
// Names in a German sentence: "M42", "M42 und M43", "M42, M43 und M44".
#include <string>
#include <vector>

namespace zelvaro {

std::string enumeration(const std::vector<std::string>& items);

}  // namespace zelvaro
