#pragma once
// Form encoding of query members (application/x-www-form-urlencoded) over UTF-8.
#include <QString>
#include <utility>
#include <vector>

namespace zelvaro {

// The UTF-8 bytes of `text` with ASCII letters, digits and "_.-~" kept, a blank as "+" and
// every other byte as "%" and two upper-case hexadecimal digits ("Bad Tölz" → "Bad+T%C3%B6lz").
QString form_encode(const QString& text);

// name=value pairs, each side form-encoded, joined with "&" in the given order.
QString form_query(const std::vector<std::pair<QString, QString>>& members);

}  // namespace zelvaro
