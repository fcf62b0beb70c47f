/*
 * Joins names into one German phrase in their given order; an empty list gives an empty text.
 */
#include "base/enumeration.h"

namespace zelvaro {

std::string enumeration(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " und " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace zelvaro
