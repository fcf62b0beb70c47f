#pragma once
// Where a pop-up label draws its border and its text, read from its pixels.
#include <QImage>
#include <QLabel>

namespace zelvaro::testing {

struct PopupLayout {
    bool border = false;  // the outermost pixel ring differs from the background
    int text_left = -1;   // first and last ink columns and rows of the text
    int text_top = -1;
    int text_right = -1;
    int text_bottom = -1;
    int width = 0;
    int height = 0;
};

inline PopupLayout popup_layout(QLabel* label) {
    QImage image = label->grab().toImage();
    PopupLayout layout;
    layout.width = image.width();
    layout.height = image.height();
    const QRgb background = image.pixel(3, 3);
    layout.border = image.pixel(0, image.height() / 2) != background && image.pixel(image.width() / 2, 0) != background;
    int ring = layout.border ? 1 : 0;
    for (int y = ring; y < image.height() - ring; ++y)
        for (int x = ring; x < image.width() - ring; ++x) {
            if (image.pixel(x, y) == background) continue;
            if (layout.text_left < 0 || x < layout.text_left) layout.text_left = x;
            if (layout.text_top < 0) layout.text_top = y;
            layout.text_right = std::max(layout.text_right, x);
            layout.text_bottom = y;
        }
    return layout;
}

}  // namespace zelvaro::testing
