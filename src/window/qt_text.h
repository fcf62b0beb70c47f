#pragma once
// The engine's UTF-8 texts as Qt strings.
#include <QString>
#include <string_view>

namespace zelvaro {

inline QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace zelvaro
