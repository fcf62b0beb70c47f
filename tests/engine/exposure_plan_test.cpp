/*
 * Checks the way from filter texts to an exposure plan and on to the limits of each sky. A text is
 * read into a FilterExposure, with the form's frame length filling in for missing seconds, and is
 * written back in its shortest form. Lists of texts, among them those of the presets, become a
 * plan or are refused with the exact German message. The last test derives the limits of each sky
 * from the plan's own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/exposure_plan.h"
#include "session/exposure_plan_text.h"

using namespace zelvaro;

namespace {

// Differs from every frame length written out in the cases below, so a result of 120 can only come
// from the default.
constexpr int FORM_SECONDS = 120;  // the form's "Einzelbel. s"

FilterExposure filter(std::string name, int seconds, double share, FilterSky sky) {
    return FilterExposure{std::move(name), seconds, share, sky};
}

}  // namespace

// Every part of NAME[:SEKUNDEN[:ANTEIL[:HIMMEL]]], given, empty or left out.
TEST(ExposurePlanText, ReadsEveryPartOrItsDefault) {
    struct Case {
        const char* text;
        FilterExposure expected;
    };
    // Blank text, even a lone ideographic space, means the default filter L. Seconds lose their
    // fraction (90.9 becomes 90), a share may have a decimal comma (1,5 is 1.5), and the word for
    // the sky ignores case and surrounding blanks.
    const Case cases[] = {
        {"L", filter("L", FORM_SECONDS, 1, FilterSky::dark)},
        {"  Ha ", filter("Ha", FORM_SECONDS, 1, FilterSky::dark)},
        {"", filter("L", FORM_SECONDS, 1, FilterSky::dark)},
        {"\u3000", filter("L", FORM_SECONDS, 1, FilterSky::dark)},
        {"O III:300", filter("O III", 300, 1, FilterSky::dark)},
        {"R:90.9:2", filter("R", 90, 2, FilterSky::dark)},
        {"L::2", filter("L", FORM_SECONDS, 2, FilterSky::dark)},
        {"Ha:600:1,5:schmalband", filter("Ha", 600, 1.5, FilterSky::narrowband)},
        {"SII:::Schmalband", filter("SII", FORM_SECONDS, 1, FilterSky::narrowband)},
        {"B:60:1:mondunter", filter("B", 60, 1, FilterSky::moon_down)},
        {"G:60:1: dunkel ", filter("G", 60, 1, FilterSky::dark)},
    };
    for (const Case& c : cases) {
        Result<FilterExposure> read = read_filter_exposure(c.text, FORM_SECONDS);
        // Stops here on a refusal, since the next line dereferences the result.
        ASSERT_TRUE(read) << c.text << ": " << read.message();
        EXPECT_EQ(*read, c.expected) << c.text;
        // What filter_text writes reads back as the same filter.
        Result<FilterExposure> again = read_filter_exposure(filter_text(*read, FORM_SECONDS), FORM_SECONDS);
        ASSERT_TRUE(again) << filter_text(*read, FORM_SECONDS);
        EXPECT_EQ(*again, *read) << filter_text(*read, FORM_SECONDS);
    }
    // Seconds equal to the form's are left empty and trailing defaults dropped, so only the share
    // of 2 remains after the name.
    EXPECT_EQ(filter_text(filter("L", FORM_SECONDS, 2, FilterSky::dark), FORM_SECONDS), "L::2");
    // A share of 1 is left empty too, but its colon has to stay so that the sky is still read as
    // the fourth part.
    EXPECT_EQ(filter_text(filter("Ha", 300, 1, FilterSky::narrowband), FORM_SECONDS), "Ha:300::schmalband");
}

TEST(ExposurePlanText, RefusesWhatCannotBeMeantWithItsFault) {
    struct Case {
        std::vector<std::string> texts;
        const char* message;
    };
    // An empty name is refused once other parts follow it, unlike a wholly blank text. Names are
    // compared after trimming, so " L" repeats "L".
    const Case cases[] = {
        {{"Ha:x"}, "Filter „Ha:x“: „x“ ist keine gültige Zahl."},
        {{"Ha:0"}, "Filter „Ha:0“: Ein Einzelbild dauert mindestens 1 Sekunde."},
        {{"Ha:-60"}, "Filter „Ha:-60“: Ein Einzelbild dauert mindestens 1 Sekunde."},
        {{"Ha:60:0"}, "Filter „Ha:60:0“: Der Anteil muss größer als 0 sein."},
        {{"Ha:60:nan"}, "Filter „Ha:60:nan“: „nan“ ist keine gültige Zahl."},
        {{"Ha:60:1:hell"}, "Filter „Ha:60:1:hell“: „hell“ ist kein Himmel; erlaubt sind dunkel, schmalband und mondunter."},
        {{"Ha:60:1:dunkel:x"},
         "Filter „Ha:60:1:dunkel:x“: Zu viele Teile; die Form ist NAME[:SEKUNDEN[:ANTEIL[:dunkel|schmalband|mondunter]]]."},
        {{" :60"}, "Filter „ :60“: Der Name fehlt."},
        {{"L", "R", " L"}, "Der Filter „L“ steht zweimal im Belichtungsplan."},
    };
    for (const Case& c : cases) {
        Result<ExposurePlan> read = read_exposure_plan(c.texts, FORM_SECONDS);
        ASSERT_FALSE(read) << c.texts[0];
        EXPECT_EQ(read.kind(), ErrorKind::invalid_exposure_plan);
        EXPECT_EQ(read.message(), c.message);
    }
}

// Each preset in the form's order, read with the form's frame length; its skies in order.
TEST(ExposurePlanText, ThePresetsAndTheirSkies) {
    struct Case {
        std::string_view preset;
        std::vector<FilterExposure> filters;
        std::vector<FilterSky> skies;
    };
    // Here L has twice the share of each colour, while the preset of L alone has a share of 1.
    const FilterExposure l = filter("L", FORM_SECONDS, 2, FilterSky::dark), r = filter("R", FORM_SECONDS, 1, FilterSky::dark),
                         g = filter("G", FORM_SECONDS, 1, FilterSky::dark), b = filter("B", FORM_SECONDS, 1, FilterSky::dark);
    auto narrow = [](const char* name) { return filter(name, FORM_SECONDS, 1, FilterSky::narrowband); };
    const Case cases[] = {
        {"L", {filter("L", FORM_SECONDS, 1, FilterSky::dark)}, {FilterSky::dark}},
        {"LRGB", {l, r, g, b}, {FilterSky::dark}},
        {"HaOIIISII", {narrow("Ha"), narrow("OIII"), narrow("SII")}, {FilterSky::narrowband}},
        {"LRGB + Hα", {l, r, g, b, narrow("Ha")}, {FilterSky::dark, FilterSky::narrowband}},
    };
    // The loop indexes EXPOSURE_PRESETS by the position of the case, so a preset added or removed
    // must stop the test before that.
    ASSERT_EQ(std::size(EXPOSURE_PRESETS), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(EXPOSURE_PRESETS[i], c.preset);
        std::optional<std::vector<std::string>> texts = preset_filters(c.preset);
        ASSERT_TRUE(texts) << c.preset;
        Result<ExposurePlan> plan = read_exposure_plan(*texts, FORM_SECONDS);
        ASSERT_TRUE(plan) << c.preset << ": " << plan.message();
        EXPECT_EQ(plan->filters, c.filters) << c.preset;
        // Filters under the same sky count once: LRGB gives one sky from four filters, and Hα adds
        // a second after it.
        EXPECT_EQ(distinct_skies(*plan), c.skies) << c.preset;
    }
    // The choice of an own plan has no filters to offer, so it yields no value.
    EXPECT_FALSE(preset_filters(OWN_EXPOSURE_PLAN));
    // A list without any filter still gives a plan: L alone at the given frame length.
    EXPECT_EQ(*read_exposure_plan({}, 60), single_filter_plan("L", 60));
    // Splitting leaves the blank in " R"; it is removed only when the text is read as a filter.
    EXPECT_EQ(split_filter_list("L::2, R,G"), (std::vector<std::string>{"L::2", " R", "G"}));
}

// A sky is a set of limits: the narrowband one its own Moon distance by phase and Sun limit,
// "Moon down" the plan's Sun limit and the Moon below the horizon; altitude and horizon stay.
TEST(ExposurePlanText, EachSkyIsASetOfLimits) {
    Limits plan;
    plan.min_altitude = 30;
    plan.min_moon_distance = 40;
    plan.sun_limit = -15;
    // In order: Moon distance, width of its phase rule and Sun limit, each different from the
    // plan's value so that a mix-up shows.
    const NarrowbandLimits narrowband{20, 4, -10};
    EXPECT_EQ(sky_limits(plan, narrowband, FilterSky::dark), plan);
    const Limits narrow = sky_limits(plan, narrowband, FilterSky::narrowband);
    EXPECT_EQ(narrow.min_altitude, 30);
    EXPECT_EQ(narrow.min_moon_distance, 20);
    EXPECT_EQ(narrow.moon_phase_width, std::optional(4.0));
    EXPECT_EQ(narrow.sun_limit, -10);
    EXPECT_FALSE(narrow.moon_down);
    const Limits moon_down = sky_limits(plan, narrowband, FilterSky::moon_down);
    EXPECT_EQ(moon_down.sun_limit, -15);
    // With the Moon required to be below the horizon, the plan's 40° distance is dropped to 0.
    EXPECT_EQ(moon_down.min_moon_distance, 0);
    EXPECT_TRUE(moon_down.moon_down);
    EXPECT_EQ(sky_caption(FilterSky::moon_down), "Mond unter dem Horizont");
    EXPECT_EQ(sky_of_word("MONDUNTER"), FilterSky::moon_down);
    // The caption is for display only and is not accepted as input; the word for this sky is
    // mondunter, in either case.
    EXPECT_FALSE(sky_of_word("Mond unter dem Horizont"));
}
