#pragma once
// Reading pixels of test pictures as "(r, g, b)" texts, so a failure shows the colours.
#include <QColor>
#include <QImage>

#include <cstdio>
#include <string>

namespace zelvaro::test {

inline std::string rgb(QRgb c) {
    char text[24];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", qRed(c), qGreen(c), qBlue(c));
    return text;
}

inline std::string rgb_at(const QImage& image, int x, int y) { return rgb(image.pixel(x, y)); }

// "" when both pictures have the same size and colours inside rows [top, bottom], else the
// first differing pixel.
inline std::string first_difference(const QImage& a, const QImage& b, int top = 0, int bottom = -1) {
    if (a.size() != b.size()) return "sizes differ";
    if (bottom < 0) bottom = a.height() - 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                char where[32];
                std::snprintf(where, sizeof where, "(%d, %d): ", x, y);
                return where + rgb(a.pixel(x, y)) + " instead of " + rgb(b.pixel(x, y));
            }
        }
    }
    return "";
}

}  // namespace zelvaro::test
