#include <gtest/gtest.h>

#include <QPainter>

#include <memory>
#include <optional>
#include <vector>

#include "picture_probe.h"
#include "window/night_bar.h"
#include "window/row_picture.h"
#include "window/scale_tip.h"
#include "window/thumbnail_frame.h"

using namespace zelvaro;
using namespace zelvaro::test;

namespace {

const std::string BACKGROUND = "(13, 29, 49)";
const std::string TICK = "(185, 205, 226)";
const std::string LABEL = "(219, 233, 247)";
const std::string WHITE = "(255, 255, 255)";
const std::string CYAN = "(86, 216, 231)";
const std::string YELLOW = "(245, 197, 66)";
const std::string OUTLINE = "(156, 180, 203)";
const std::string FRAME = "(84, 131, 168)";
const std::string FIELD = "(8, 21, 37)";
const std::string DOT = "(159, 212, 255)";
// The sky at a Sun altitude of −10°, the night sun of `day` below.
const std::string SKY = "(33, 72, 114)";

ScaleSamples samples_of(std::vector<ScaleSample> list) {
    return std::make_shared<const std::vector<ScaleSample>>(std::move(list));
}

// The 72 samples of a day; the Sun stands at −10° from minute `first` to `last`, above the
// horizon otherwise, and the Moon is down all day.
ScaleSamples day(int first, int last) {
    std::vector<ScaleSample> list;
    for (int m = 0; m < 1440; m += 20) list.push_back({m, first <= m && m <= last ? -10.0 : 5.0, -5.0});
    return samples_of(std::move(list));
}

ObjectRow catalogue_row() {
    ObjectRow row;
    row.entry.id = "M13";
    return row;
}

struct Window {
    int start;
    int end;
    int best;
};

ObjectRow planned(ScaleSamples samples, Window window) {
    ObjectRow row = catalogue_row();
    row.visibility = Visibility{60.0, 90.0, window.best, window.start, window.end, std::move(samples)};
    return row;
}

ObjectRow scheduled(ObjectRow row, int start, int end) {
    row.schedule = ScheduleFields{Block{start, end, 10, 60}};
    return row;
}

ObjectRow unscheduled(ObjectRow row) {
    row.schedule = ScheduleFields{};
    return row;
}

// A thumbnail whose every pixel tells where it came from.
QImage numbered_thumbnail() {
    QImage image(90, 90, QImage::Format_RGB32);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) image.setPixel(x, y, qRgb(x, y, 200));
    return image;
}

// Background with the thumbnail at (5, 5), clipped at the picture's edge, set pixel by pixel.
QImage bare_picture(const QImage& thumbnail) {
    QImage picture(400, 90, QImage::Format_RGB32);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 400; ++x) {
            // Rows 5 … 84 from the thumbnail's top, 85 … 89 its bottom frame.
            const bool on_thumbnail = x >= 5 && x < 95 && y >= 5;
            const int from = y < 85 ? y - 5 : y;
            picture.setPixel(x, y, on_thumbnail ? thumbnail.pixel(x - 5, from) : qRgb(13, 29, 49));
        }
    }
    return picture;
}

// The clock labels in the band above the ticks, as runs of columns holding label pixels: four
// labels, the first starting at the bar's left end and clear of the thumbnail frame, the last
// ending at the bar's right end and so not cut by the picture's edge, the middle ones centred
// on their ticks.
void expect_labels_over_ticks(const QImage& picture, const std::vector<int>& ticks) {
    std::vector<std::pair<int, int>> runs;  // first and last column of each label
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < 23; ++y) ink = ink || rgb_at(picture, x, y) == "(219, 233, 247)";
        if (!ink) continue;
        if (!runs.empty() && x - runs.back().second <= 4) runs.back().second = x;  // gaps inside a label
        else runs.push_back({x, x});
    }
    ASSERT_EQ(runs.size(), ticks.size());
    EXPECT_GE(runs.front().first, BAR_LEFT);
    EXPECT_LE(runs.front().first, BAR_LEFT + 2);
    EXPECT_LE(runs.back().second, BAR_RIGHT);
    EXPECT_GE(runs.back().second, BAR_RIGHT - 3);
    for (size_t i = 1; i + 1 < ticks.size(); ++i)
        EXPECT_NEAR((runs[i].first + runs[i].second) / 2.0, ticks[i], 3) << "label " << i;
}

struct Probe {
    int x;
    int y;
    std::string colour;
};

void expect_probes(const QImage& picture, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        EXPECT_EQ(rgb_at(picture, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace

// ---- pictures without a night bar ----

TEST(RowPicture, CatalogueRowShowsBackgroundAndThumbnailOnly) {
    const QImage thumbnail = numbered_thumbnail();
    const QImage picture = render_row_picture(catalogue_row(), &thumbnail);
    EXPECT_EQ(picture.size(), QSize(400, 90));
    EXPECT_EQ(first_difference(picture, bare_picture(thumbnail)), "");
    EXPECT_EQ(first_difference(render_row_picture(catalogue_row(), nullptr), bare_picture(placeholder_picture())), "");
}

TEST(RowPicture, ThumbnailKeepsItsWholeFrame) {
    QImage sky(80, 80, QImage::Format_RGB32);
    sky.fill(qRgb(200, 40, 40));
    const QImage thumbnail = framed_thumbnail(sky);
    const QImage picture = render_row_picture(catalogue_row(), &thumbnail);
    const std::string red = "(200, 40, 40)";
    expect_probes(picture, {
        {50, 4, BACKGROUND}, {50, 5, FRAME}, {50, 9, FRAME}, {50, 10, red},
        {4, 50, BACKGROUND}, {5, 50, FRAME}, {9, 50, FRAME}, {10, 50, red},
        {89, 50, red}, {90, 50, FRAME}, {94, 50, FRAME}, {95, 50, BACKGROUND},
        // The sky's last rows give way to the bottom edge of the frame, which closes the picture.
        {50, 84, red}, {50, 85, FRAME}, {50, 89, FRAME}, {9, 89, FRAME}, {90, 89, FRAME}, {95, 89, BACKGROUND},
    });
}

// A night has no sky image, so nothing stands in for one; its bar shows darkness and the Moon,
// as an object's does, without window, block or best time.
TEST(RowPicture, NightRowShowsItsBarAndNoPlaceholder) {
    const QImage thumbnail = numbered_thumbnail();
    NightRow night{std::chrono::year_month_day{}, 40, 90};
    QImage expected(400, 90, QImage::Format_RGB32);
    expected.fill(qRgb(13, 29, 49));
    EXPECT_EQ(first_difference(render_row_picture(night, nullptr), expected), "") << "no samples, no bar";

    night.scale_samples = day(400, 980);
    for (const QImage* shown : {static_cast<const QImage*>(nullptr), &thumbnail}) {
        const QImage picture = render_row_picture(night, shown);
        const QImage object = render_row_picture(planned(day(400, 980), {600, 700, 650}), nullptr);
        expect_probes(picture, {{50, 50, BACKGROUND}, {5, 5, BACKGROUND}, {200, 50, SKY}, {250, 75, SKY}, {200, 68, SKY}});
        // Ticks, labels, sky and outline are the object's, pixel for pixel.
        for (int y : {5, 10, 24, 28, 35, BAR_BOTTOM})
            for (int x = BAR_LEFT; x <= BAR_RIGHT; ++x)
                ASSERT_EQ(picture.pixel(x, y), object.pixel(x, y)) << x << "," << y;
    }
}

TEST(RowPicture, NightWithoutDarkSampleHasNoBarEvenForAPlannedRow) {
    std::vector<ScaleSample> daylight;
    for (int m = 0; m < 1440; m += 20) daylight.push_back({m, 0.01, 30.0});
    const ObjectRow row = scheduled(planned(samples_of(daylight), {400, 600, 500}), 420, 580);
    EXPECT_EQ(first_difference(render_row_picture(row, nullptr), bare_picture(placeholder_picture())), "");
}

// ---- scale, ticks and labels ----

TEST(RowPicture, TicksAndLabelsDivideTheNightInThirds) {
    // Night samples from minute 400 to 980: span 580.
    const QImage picture = render_row_picture(planned(day(400, 980), {600, 700, 650}), nullptr);
    for (int x : {105, 200, 295, 390}) {
        SCOPED_TRACE(x);
        expect_probes(picture, {{x, 23, BACKGROUND}, {x, 24, TICK}, {x, 27, TICK}, {x, 28, OUTLINE},
                                {x - 1, 25, BACKGROUND}, {x + 1, 25, BACKGROUND}});
    }
    // Minute indices 400, 593, 786 and 980, each label whole and above the bar.
    expect_labels_over_ticks(picture, {105, 200, 295, 390});
}

TEST(RowPicture, LabelsAreDrawnInOneColourWithoutSmoothing) {
    const QImage picture = render_row_picture(planned(day(400, 980), {600, 700, 650}), nullptr);
    int text_pixels = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 187; x < 240; ++x) {
            const std::string c = rgb_at(picture, x, y);
            if (c == LABEL) ++text_pixels;
            else EXPECT_EQ(c, BACKGROUND) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(text_pixels, 20);
}

TEST(RowPicture, SingleNightSampleSpansTheWholeBar) {
    std::vector<ScaleSample> list;
    for (int m = 0; m < 1440; m += 20) list.push_back({m, m == 600 ? -30.0 : 3.0, -5.0});
    const QImage picture = render_row_picture(planned(samples_of(list), {600, 620, 600}), nullptr);
    const std::string night = "(8, 14, 26)";
    expect_probes(picture, {{104, 50, BACKGROUND}, {105, 50, OUTLINE}, {106, 50, night}, {389, 50, night},
                            {390, 50, OUTLINE}, {391, 50, BACKGROUND}});
    // Tick minutes 600, 600⅓, 600⅔ and 601. In double precision 600⅔ − 600 is a hair below ⅔,
    // so the third tick truncates to x 294, not 295.
    for (int x : {105, 200, 294, 390}) expect_probes(picture, {{x, 25, TICK}});
    expect_probes(picture, {{295, 25, BACKGROUND}});
    expect_labels_over_ticks(picture, {105, 200, 294, 390});
}

// ---- sky colours and Moon marks ----

TEST(RowPicture, SkyColourFollowsSunThenMoon) {
    struct Case {
        double sun_altitude;
        double moon_altitude;
        std::string sky;
        bool moon_mark;
    };
    const Case cases[] = {
        {0.0, -5.0, "(65, 145, 220)", false},
        {-6.0, -5.0, "(46, 101, 156)", false},
        {-9.0, 50.0, "(37, 80, 125)", true},  // twilight ignores the Moon's height
        {-12.0, -5.0, "(27, 58, 93)", false},
        {-17.9, 70.0, "(9, 15, 31)", true},
        {-18.0, 0.0, "(8, 14, 26)", false},  // −18° is already night; the Moon at 0° is not up
        {-30.0, -20.0, "(8, 14, 26)", false},
        {-30.0, 10.0, "(25, 31, 43)", true},
        {-30.0, 35.0, "(69, 75, 87)", true},
        {-30.0, 70.0, "(130, 136, 148)", true},
        {-30.0, 85.0, "(130, 136, 148)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sonne " + std::to_string(c.sun_altitude) + ", mond " + std::to_string(c.moon_altitude));
        const ObjectRow row = planned(samples_of({{600, c.sun_altitude, c.moon_altitude}}), {600, 620, 600});
        const QImage picture = render_row_picture(row, nullptr);
        expect_probes(picture, {{250, 50, c.sky}, {250, 29, c.moon_mark ? WHITE : c.sky}, {250, 30, c.sky}});
    }
}

TEST(RowPicture, EachSampleCoversTheFirstColumnOfTheNext) {
    // Night samples at 400, 420 and 440 fall on x 105, 247 and 390.
    const ObjectRow row = planned(samples_of({{380, 2.0, -5.0}, {400, -9.0, -5.0}, {420, -30.0, 35.0},
                                              {440, -30.0, -5.0}, {460, 2.0, -5.0}}),
                                  {400, 460, 420});
    const QImage picture = render_row_picture(row, nullptr);
    const std::string first = "(37, 80, 125)";
    const std::string moonlit = "(69, 75, 87)";
    const std::string dark = "(8, 14, 26)";
    expect_probes(picture, {
        {246, 50, first}, {247, 50, moonlit}, {389, 50, moonlit}, {390, 50, OUTLINE},
        // The last sample reaches one column past the outline.
        {391, 50, dark}, {392, 50, BACKGROUND},
        {246, 29, first}, {247, 29, WHITE}, {389, 29, WHITE}, {391, 29, dark},
    });
}

// ---- visibility window, block and best time ----

TEST(RowPicture, ScheduledRowShowsWindowBlockAndBestTime) {
    // Window 600–700 → x 203–252, block 620–680 → x 213–242, best time 650 → x 227.
    const ObjectRow row = scheduled(planned(day(400, 980), {600, 700, 650}), 620, 680);
    expect_probes(render_row_picture(row, nullptr), {
        {202, 75, SKY}, {203, 75, CYAN}, {252, 75, CYAN}, {253, 75, SKY},
        {203, 69, SKY}, {203, 70, CYAN}, {203, 77, CYAN}, {203, 78, OUTLINE},
        {212, 50, SKY}, {213, 50, YELLOW}, {242, 50, YELLOW}, {243, 50, SKY},
        {214, 39, SKY}, {214, 40, YELLOW}, {214, 66, YELLOW}, {214, 67, SKY},
        {226, 50, YELLOW}, {227, 50, WHITE}, {228, 50, WHITE}, {229, 50, YELLOW},
        {227, 29, WHITE}, {228, 75, WHITE}, {229, 30, SKY}, {227, 28, OUTLINE}, {227, 78, OUTLINE},
    });
}

// Blocks of several skies: the first sky's yellow, the second's orange; each says so in its tip.
TEST(RowPicture, EachSkysBlockInItsColour) {
    ObjectRow row = scheduled(planned(day(400, 980), {600, 700, 650}), 600, 620);
    Block narrowband{660, 680, 4, 300, 1, {}};
    row.schedule->sky_blocks = {*row.schedule->block, narrowband};
    const std::string ORANGE = "(240, 128, 48)";
    // Block 600–620 → x 203–212, block 660–680 → x 233–242.
    expect_probes(render_row_picture(row, nullptr), {{205, 50, YELLOW}, {235, 50, ORANGE}, {222, 50, SKY}});
    EXPECT_EQ(scale_tip_text(row, 205), "Gelb: konkret eingeplante Beobachtungszeit.");
    EXPECT_EQ(scale_tip_text(row, 236), "Orange: eingeplante Beobachtungszeit des zweiten Himmels der Filter.");
}

// Within the window the stretches in which the object is hidden are dark: the 20 minutes
// after a sample at which it was not visible (640), and the minutes after its usable end (695).
TEST(RowPicture, HiddenStretchesOfTheWindowAreDark) {
    ObjectRow row = unscheduled(planned(day(400, 980), {600, 700, 650}));
    for (int minute : {600, 620, 660, 680}) row.visibility->visible_samples[0] |= std::uint64_t{1} << (minute / 20);
    row.visibility->usable = {660, 695};
    const std::string DARK = "(43, 108, 116)";
    expect_probes(render_row_picture(row, nullptr), {
        {203, 75, CYAN}, {215, 75, CYAN}, {227, 75, DARK}, {240, 75, CYAN}, {251, 75, DARK}, {227, 69, SKY},
    });
}

TEST(RowPicture, VisibleRowWithoutBlockGetsTheStripOnly) {
    const ObjectRow plain = planned(day(400, 980), {600, 700, 650});
    for (const ObjectRow& row : {plain, unscheduled(plain)}) {
        expect_probes(render_row_picture(row, nullptr),
                      {{203, 75, CYAN}, {252, 75, CYAN}, {213, 50, SKY}, {227, 50, SKY}, {228, 30, SKY}});
    }
}

TEST(RowPicture, ShortWindowAndBlockKeepAMinimumWidth) {
    // Both ends on one column: the strip is 3 and the block 4 columns wide.
    const ObjectRow row = scheduled(planned(day(400, 980), {600, 600, 650}), 620, 621);
    expect_probes(render_row_picture(row, nullptr), {
        {202, 75, SKY}, {203, 75, CYAN}, {205, 75, CYAN}, {206, 75, SKY},
        {212, 50, SKY}, {213, 50, YELLOW}, {216, 50, YELLOW}, {217, 50, SKY},
    });
}

TEST(RowPicture, WindowBeyondTheNightLeavesTheBar) {
    // A Sun limit above the horizon: the window starts 20 minutes before the first night sample
    // (offset −11.875 truncates to −11, x 94) and ends long after the last, past the picture.
    const ObjectRow row = unscheduled(planned(day(400, 880), {380, 1000, 700}));
    expect_probes(render_row_picture(row, nullptr), {
        {93, 75, FRAME}, {94, 75, CYAN}, {104, 75, CYAN}, {391, 75, CYAN}, {399, 75, CYAN}, {399, 69, BACKGROUND},
    });
}

// ---- scaled screens ----

// `picture` with every pixel repeated `ratio` × `ratio` times.
QImage enlarged(const QImage& picture, int ratio) {
    return picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::string difference_inside(const QImage& a, const QImage& b, const QRect& area) {
    return first_difference(a.copy(area), b.copy(area));
}

// The leftmost column of the label band (rows 0 … band − 1) that holds a label pixel.
int first_label_column(const QImage& picture, int band) {
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < band; ++y)
            if (rgb_at(picture, x, y) == LABEL) return x;
    return -1;
}

TEST(RowPicture, ScaledPictureKeepsItsSizeInUnits) {
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage picture = render_row_picture(catalogue_row(), nullptr, ratio);
        EXPECT_EQ(picture.size(), (QSize(400, 90) * ratio));
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(400, 90));
    }
}

TEST(RowPicture, AtTwiceTheResolutionShapesMatchAndLabelsAreDrawnFiner) {
    const QImage thumbnail = numbered_thumbnail();
    const ObjectRow row = scheduled(planned(day(400, 980), {600, 700, 650}), 620, 680);
    const QImage doubled = enlarged(render_row_picture(row, &thumbnail), 2);
    const QImage fine = render_row_picture(row, &thumbnail, 2.0);
    // Thumbnail, ticks, sky, strip, block and outline: the same pixels, two by two.
    EXPECT_EQ(difference_inside(fine, doubled, QRect(0, 0, 184, 180)), "");
    EXPECT_EQ(difference_inside(fine, doubled, QRect(0, 48, 800, 132)), "");
    // The labels are set in a 20-pixel font, not enlarged from the 10-pixel one, and still
    // start where the doubled ones do.
    const QRect labels(184, 0, 616, 48);
    EXPECT_NE(difference_inside(fine, doubled, labels), "");
    // Right of the thumbnail they keep to one colour without smoothing.
    for (int y = 0; y < 48; ++y) {
        for (int x = 190; x < 800; ++x) {
            const std::string c = rgb_at(fine, x, y);
            if (c != LABEL) {
                EXPECT_EQ(c, BACKGROUND) << "at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_NEAR(first_label_column(fine, 48), first_label_column(doubled, 48), 2);
}

// ---- the placeholder ----

TEST(Placeholder, DarkFieldInAFrameWithALightDot) {
    const QImage placeholder = placeholder_picture();
    ASSERT_EQ(placeholder.size(), QSize(90, 90));
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 90; ++x) {
            const bool inner = x >= 5 && x <= 84 && y >= 5 && y <= 84;
            const bool in_dot_box = x >= 38 && x <= 42 && y >= 38 && y <= 42;
            const bool dot_corner = (x == 38 || x == 42) && (y == 38 || y == 42);
            const std::string expected = in_dot_box && !dot_corner ? DOT : inner ? FIELD : FRAME;
            EXPECT_EQ(rgb_at(placeholder, x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}
