/*
 * Checks pixel by pixel how a sky picture becomes the framed picture of a table row, and how the
 * bicubic resize behaves on its own. `filled` makes one-colour input, and colours are compared as
 * "(r, g, b)" text so that a failure shows them readably. The tests need no window and share no
 * state but the frame colour.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "picture_probe.h"
#include "window/bicubic.h"
#include "window/thumbnail_frame.h"

using namespace zelvaro;
using namespace zelvaro::test;

namespace {

const std::string FRAME = "(84, 131, 168)";

QImage filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

TEST(FramedThumbnail, SkyOfTheRightSizeSitsUnchangedInsideAFivePixelFrame) {
    QImage sky(80, 80, QImage::Format_RGB32);
    // Each pixel of the pattern has a colour of its own, so a shifted, mirrored or smoothed
    // picture fails; 3 * 79 = 237 stays below 256.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) sky.setPixel(x, y, qRgb(3 * x, 3 * y, (x * y) % 256));
    const QImage framed = framed_thumbnail(sky);
    ASSERT_EQ(framed.size(), QSize(90, 90));
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 90; ++x) {
            const bool inner = x >= 5 && x < 85 && y >= 5 && y < 85;
            const std::string expected = inner ? rgb(sky.pixel(x - 5, y - 5)) : FRAME;
            ASSERT_EQ(rgb_at(framed, x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(FramedThumbnail, AnySizeBecomesEightyPixels) {
    for (QSize size : {QSize(100, 100), QSize(37, 120), QSize(1, 1)}) {
        SCOPED_TRACE(size.width());
        const QImage framed = framed_thumbnail(filled(size.width(), size.height(), qRgb(90, 10, 200)));
        ASSERT_EQ(framed.size(), QSize(90, 90));
        for (auto [x, y] : {std::pair{5, 5}, {84, 84}, {45, 20}}) EXPECT_EQ(rgb_at(framed, x, y), "(90, 10, 200)");
        for (auto [x, y] : {std::pair{4, 4}, {85, 85}, {45, 89}}) EXPECT_EQ(rgb_at(framed, x, y), FRAME);
    }
    // A null picture has to stay null instead of becoming an empty frame.
    EXPECT_TRUE(framed_thumbnail(QImage()).isNull());
}

TEST(BicubicResize, CatmullRomUndershootsBesideABrightLine) {
    // Bilinear or box filtering never goes below the grey; the cubic's negative lobes do.
    QImage image = filled(100, 100, qRgb(128, 128, 128));
    for (int y = 0; y < 100; ++y) image.setPixel(50, y, qRgb(255, 255, 255));
    const QImage resized = bicubic_resized(image, 80, 80);
    ASSERT_EQ(resized.size(), QSize(80, 80));
    int darkest = 255;
    for (int x = 0; x < 80; ++x) darkest = std::min(darkest, qRed(resized.pixel(x, 40)));
    EXPECT_LT(darkest, 128);
    // Column 0 is far from the line, which lands near column 40, so the grey must come back
    // exactly: weights that did not add up to one would show here.
    EXPECT_EQ(qRed(resized.pixel(0, 40)), 128);
}

TEST(BicubicResize, DropsAlphaAndKeepsColours) {
    const QImage resized = bicubic_resized(filled(500, 500, qRgba(10, 250, 30, 255)).convertToFormat(QImage::Format_ARGB32), 500, 500);
    EXPECT_FALSE(resized.hasAlphaChannel());
    EXPECT_EQ(rgb_at(resized, 250, 250), "(10, 250, 30)");
}
