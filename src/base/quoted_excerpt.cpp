/*
 * Quotes a text for a message and cuts it only where a UTF-8 character starts: continuation bytes
 * (10xxxxxx) are not counted, so none is split.
 */
#include "base/quoted_excerpt.h"

namespace zelvaro {

std::string quoted_excerpt(std::string_view text) {
    std::size_t characters = 0, end = 0;
    for (; end < text.size(); ++end) {
        const bool continues = (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
        if (!continues && characters++ == QUOTED_EXCERPT_LENGTH) break;
    }
    std::string quoted = "„" + std::string(text.substr(0, end));
    if (end < text.size()) quoted += "…";
    return quoted + "“";
}

}  // namespace zelvaro
