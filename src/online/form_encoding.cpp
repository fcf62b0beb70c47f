/*
 * Encodes texts for a query string. form_query encodes names and values before joining them, so an
 * "&" inside a value becomes "%26" and cannot be taken for a separator.
 */
#include "online/form_encoding.h"

#include <QStringList>

namespace zelvaro {
namespace {

bool kept_as_is(char c) {
    // Spelled-out ASCII ranges do not depend on the locale, as isalnum would.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-' || c == '~';
}

}  // namespace

QString form_encode(const QString& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    QString encoded;
    for (char c : text.toUtf8()) {
        // Unsigned, so the shift gives an index from 0 to 15: 0xC3 yields 12 and 3, hence "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (kept_as_is(c)) {
            encoded += QLatin1Char(c);
        } else if (c == ' ') {
            encoded += QLatin1Char('+');
        } else {
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(HEX[byte >> 4]);
            encoded += QLatin1Char(HEX[byte & 0x0F]);
        }
    }
    return encoded;
}

QString form_query(const std::vector<std::pair<QString, QString>>& members) {
    QStringList parts;
    for (const auto& [name, value] : members) parts << form_encode(name) + "=" + form_encode(value);
    return parts.join(QLatin1Char('&'));
}

}  // namespace zelvaro
