#pragma once
// The Wikipedia article a click on a type cell opens.
#include <string>
#include <string_view>

namespace zelvaro {

// `text` percent-encoded over its UTF-8 bytes: ASCII letters and digits, "-", ".", "_", "~"
// and "/" stay, every other byte becomes "%" and two upper-case hex digits
// ("Supernovaüberrest" → "Supernova%C3%BCberrest").
std::string percent_encoded(std::string_view text);

// "/wiki/" and the encoded article title of a type code (the general article for a code
// the type table lacks).
std::string type_article_path(std::string_view type_code);

}  // namespace zelvaro
