/*
 * Builds the path of a type's article by looking up its topic and percent-encoding it byte by
 * byte. The slash is kept, so a topic containing one spans several path segments.
 */
#include "table/type_article.h"

#include "catalogue/catalog.h"

namespace zelvaro {
namespace {

bool kept(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

}  // namespace

std::string percent_encoded(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Without the cast a byte above 0x7F could be negative and index outside HEX. 0xC3 splits
        // into 12 and 3, giving "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (kept(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0f];
        }
    }
    return encoded;
}

std::string type_article_path(std::string_view type_code) {
    return "/wiki/" + percent_encoded(wikipedia_topic(type_code));
}

}  // namespace zelvaro
