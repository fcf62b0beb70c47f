#pragma once
// What every fuzz target shares: a broken property ends the run with its name (libFuzzer
// keeps the input that broke it), and an independent check of UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zelvaro::fuzzing {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Verletzt: %s\n", property);
    std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Shortest-form UTF-8 without surrogates and nothing above U+10FFFF.
inline bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto b = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
        unsigned lead = b(0);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (size == 0) return false;
        unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (b(1) < low || b(1) > high) return false;
        for (std::size_t k = 2; k < size; ++k)
            if (b(k) < 0x80 || b(k) > 0xBF) return false;
        i += size;
    }
    return true;
}

}  // namespace zelvaro::fuzzing
