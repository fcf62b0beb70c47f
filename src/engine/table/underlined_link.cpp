/*
 * Copies the text one code point at a time, adding the mark after each.
 */
#include "table/underlined_link.h"

#include "table/utf8.h"

namespace zelvaro {

std::string underlined_link(std::string_view text) {
    constexpr std::string_view LOW_LINE = "\u0332";
    std::string linked;
    // The mark takes two bytes, so n bytes grow to at most 3n.
    linked.reserve(text.size() * 3);
    for (const CodePoint& point : code_points(text)) {
        linked.append(text.substr(point.offset, point.size));
        linked.append(LOW_LINE);
    }
    return linked;
}

}  // namespace zelvaro
