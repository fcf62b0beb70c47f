#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/night_bar.h"
#include "window/scale_tip.h"

using namespace zelvaro;

namespace {

// A day sampled every 20 minutes. The night (Sun at or below 0°) runs from minute 400 to
// 1000: twilight at −10° up to minute 480, then −25°; the Moon is down before minute 700
// and stands at 12.5° from there on.
ScaleSamples night_400_to_1000() {
    std::vector<ScaleSample> list;
    for (int m = 0; m < 1440; m += 20) {
        const double sun_altitude = m < 400 || m > 1000 ? 3.0 : m <= 480 ? -10.0 : -25.0;
        list.push_back({m, sun_altitude, m < 700 ? -3.0 : 12.5});
    }
    return std::make_shared<const std::vector<ScaleSample>>(std::move(list));
}

// Visible from 600 to 760, planned from 640 to 700 (or not planned at all).
ObjectRow plan_row(bool scheduled) {
    ObjectRow row;
    row.entry.id = "M13";
    row.visibility = Visibility{60.0, 90.0, 660, 600, 760, night_400_to_1000()};
    row.schedule = ScheduleFields{};
    if (scheduled) row.schedule->block = Block{640, 700, 3, 60};
    return row;
}

const std::string YELLOW = "Gelb: konkret eingeplante Beobachtungszeit.";
const std::string CYAN = "Türkis: Objekt ist unter den gewählten Kriterien sichtbar.";
const std::string BLUE = "Blau: Dämmerung; die Sonne steht noch weniger als 18° unter dem Horizont.";
const std::string DARK = "Dunkel: astronomische Nacht, der Mond steht unter dem Horizont.";
const std::string MOONLIT = "Mondhelle Nacht: Mondhöhe 12°; die Hintergrundfläche wird entsprechend heller.";

}  // namespace

TEST(ScaleTip, TextsInTheOrderOfTheirRules) {
    // m = 400 + (x − 105) / 285 × 600, limited to the night.
    struct Case {
        int local_x;
        bool scheduled;
        const std::string& text;
    };
    const Case cases[] = {
        {105, true, BLUE},      // m 400
        {0, true, BLUE},        // left of the bar: the first minute
        {176, true, DARK},      // m 549.5: sample 540, Moon down
        {233, true, YELLOW},    // m 669.5, inside the block and the window
        {233, false, CYAN},     // the same place unplanned: the block bounds are −1
        {267, true, CYAN},      // m 741.1, after the block, in the window
        {300, true, MOONLIT},   // m 810.5: 12.5° shows as 12, ties to even
        {390, true, MOONLIT},   // the right end of the drawn bar: the last sample
        {419, true, MOONLIT},   // past it: still the last minute
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale_tip_text(plan_row(c.scheduled), c.local_x), c.text) << "x " << c.local_x;
    }
}

TEST(ScaleTip, NothingWithoutANight) {
    ObjectRow catalogue;
    catalogue.entry.id = "M1";
    EXPECT_EQ(scale_tip_text(catalogue, 200), std::nullopt);

    ObjectRow all_day = plan_row(true);
    auto daylight = std::make_shared<std::vector<ScaleSample>>(std::vector<ScaleSample>{{0, 5.0, 0.0}, {20, 0.1, 0.0}});
    all_day.visibility->scale_samples = daylight;
    EXPECT_EQ(scale_tip_text(all_day, 200), std::nullopt);
}

TEST(ScaleTip, NearestSampleTakesTheEarlierOfTwoEquallyClose) {
    const std::vector<ScaleSample> night = {{700, -20, 1}, {720, -20, 2}, {740, -20, 3}};
    EXPECT_EQ(nearest_sample(night, 710.0).minute, 700);
    EXPECT_EQ(nearest_sample(night, 710.5).minute, 720);
    EXPECT_EQ(nearest_sample(night, 0.0).minute, 700);
    EXPECT_EQ(nearest_sample(night, 2000.0).minute, 740);
}

// The tip once spread the minutes over 305 pixels while the bar is drawn over 285, so it
// named an earlier time than the colour under the pointer and never reached the bar's end.
TEST(ScaleTip, ThePointerMinuteIsDrawnAtThePointer) {
    for (NightScale scale : {NightScale{400, 600}, NightScale{380, 580}, NightScale{0, 1420}, NightScale{700, 1},
                             NightScale{440, 520}, NightScale{300, 860}}) {
        for (int x = BAR_LEFT; x <= BAR_RIGHT; ++x)
            ASSERT_EQ(bar_position(scale, bar_minute(scale, x)), x) << "first " << scale.first << ", span " << scale.span;
        EXPECT_EQ(bar_minute(scale, BAR_RIGHT), scale.first + scale.span);
        EXPECT_EQ(bar_minute(scale, BAR_LEFT - 1), scale.first);
    }
    // Entering at x 258 over the night 400 … 1000: m ≈ 722, so the sample at 720 decides.
    EXPECT_NEAR(bar_minute({400, 600}, 258), 722.1, 0.05);
}
