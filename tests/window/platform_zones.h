#pragma once
// Whether the platform's time-zone data has a zone. Wine's lacks some (Asia/Kolkata) that
// Linux and a real Windows have; tests of our code pass over those there.
#include <QByteArray>
#include <QTimeZone>

namespace zelvaro::testing {

inline bool zone_known_here([[maybe_unused]] const char* zone) {
#ifdef _WIN32
    return QTimeZone(QByteArray(zone)).isValid();
#else
    return true;  // a missing zone here is a fault the test must show
#endif
}

}  // namespace zelvaro::testing
