/*
 * Loads the shipped logo and icon from the source tree through Qt and checks their sizes and that
 * the centre pixel is opaque, so an empty picture does not pass.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <vector>

namespace {

const QString ASSETS = QStringLiteral(ZELVARO_SOURCE_DIR "/assets/");

int alpha_at_centre(const QImage& image) { return qAlpha(image.pixel(image.width() / 2, image.height() / 2)); }

}  // namespace

TEST(Assets, LogoLoads) {
    const QImage logo(ASSETS + "zelvaro-logo.png");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(192, 192));
    EXPECT_EQ(alpha_at_centre(logo), 255);
}

TEST(Assets, IconHoldsFourSizes) {
    QImageReader reader(ASSETS + "zelvaro.ico");
    std::vector<int> sizes;
    // Visits each picture in the file; the list compared below also fixes their order, smallest
    // first.
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(alpha_at_centre(image), 255);
        sizes.push_back(image.width());
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));

    // Loads the file again as a QIcon, since windows use it in that form.
    const QIcon icon(ASSETS + "zelvaro.ico");
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> available = icon.availableSizes();
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(available.contains(QSize(size, size))) << size;
}
