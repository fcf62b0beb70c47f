// The project dialog's texts read into a project: back to the same project, the goals split by
// the shares or given per filter, the counted frames kept, and the faults a user types.
#include <gtest/gtest.h>

#include "session/project_form.h"

namespace zelvaro {
namespace {

using namespace std::chrono;

// The project the tests turn into a form. M31 has two filters and M33 one, so the hours text holds
// several values for the first object, and the fault cases have a second object to break.
// expect_same_plan does not compare the captured and counted records; whether a read carries them
// over is checked apart from it.
Project autumn() {
    Project p;
    p.name = "Herbst";
    p.first_night = 2026y / September / 1;
    p.last_night = 2026y / November / 29;
    p.clear_percent = 40;
    p.targets = {{"M31", 1, {{"L", 300, 2, FilterSky::dark, 4}, {"Ha", 600, 1, FilterSky::narrowband, 2.5}}},
                 {"M33", 3, {{"S II", 60, 1, FilterSky::moon_down, 3}}}};
    p.captured = {{"M31", "L", 3600, 12}};
    p.counted = {{"/data/a.fits", 100, "2026-09-02T22:00:00"}};
    return p;
}

// The sizes are asserted before the loops because read is indexed with the counts of p. A failed
// ASSERT returns from this helper alone, so the calling test goes on after it.
void expect_same_plan(const Project& read, const Project& p) {
    EXPECT_EQ(read.name, p.name);
    EXPECT_EQ(read.first_night, p.first_night);
    EXPECT_EQ(read.last_night, p.last_night);
    EXPECT_EQ(read.clear_percent, p.clear_percent);
    ASSERT_EQ(read.targets.size(), p.targets.size());
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        EXPECT_EQ(read.targets[t].id, p.targets[t].id);
        EXPECT_EQ(read.targets[t].priority, p.targets[t].priority);
        ASSERT_EQ(read.targets[t].filters.size(), p.targets[t].filters.size());
        for (std::size_t f = 0; f < p.targets[t].filters.size(); ++f) {
            EXPECT_EQ(FilterExposure(read.targets[t].filters[f]), FilterExposure(p.targets[t].filters[f]));
            EXPECT_EQ(read.targets[t].filters[f].goal_hours, p.targets[t].filters[f].goal_hours);
        }
    }
}

TEST(ProjectForm, ReadsBackWhatItShowsAndKeepsTheFrames) {
    const Project p = autumn();
    const ProjectForm form = project_form(p);
    // A value of 1 and the dark sky are left out of the filter text, while 2 is written, as in
    // L:300:2. Ha has a sky after the omitted value, so the colon stays: Ha:600::schmalband. The
    // goals 4 and 2.5 appear as one number per filter, in filter order.
    EXPECT_EQ(form.targets[0], (ProjectTargetForm{"M31", "1", "L:300:2, Ha:600::schmalband", "4; 2.5"}));
    Result<Project> read = read_project_form(form, &p);
    ASSERT_TRUE(read.ok()) << read.message();
    expect_same_plan(*read, p);
    EXPECT_EQ(read->captured.size(), 1u);
    EXPECT_EQ(read->counted.size(), 1u);
    // Without a project to keep, nothing is counted yet.
    EXPECT_TRUE(read_project_form(form)->counted.empty());
}

TEST(ProjectForm, ANewProjectAndGoalsSplitByTheShares) {
    ProjectForm form = new_project_form(2026y / September / 1);
    EXPECT_EQ(form.first_night, "2026-09-01");
    EXPECT_EQ(form.last_night, "2026-11-29");  // 90 nights
    EXPECT_EQ(form.clear_percent, "100");
    form.name = " Herbst ";
    form.targets[0] = {"NGC 224", "", "L::2, R, G, B", "10"};
    form.targets.push_back({"  ", "", "", ""});  // an empty line is no target
    Result<Project> read = read_project_form(form);
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(read->name, "Herbst");
    ASSERT_EQ(read->targets.size(), 1u);
    EXPECT_EQ(read->targets[0].id, "M31");
    EXPECT_EQ(read->targets[0].priority, DEFAULT_PRIORITY);
    ASSERT_EQ(read->targets[0].filters.size(), 4u);
    // With one number for the whole object, the third value of a filter text is its share: L has 2
    // and R, G and B have 1 each, 5 in sum, so 10 hours give 10 × 2 / 5 = 4 for L and 10 × 1 / 5 =
    // 2 for B.
    EXPECT_EQ(read->targets[0].filters[0].goal_hours, 4);
    EXPECT_EQ(read->targets[0].filters[3].goal_hours, 2);
}

TEST(ProjectForm, FaultsNameTheirField) {
    struct Case {
        // A plain function pointer, so the lambdas below must not capture anything.
        void (*change)(ProjectForm&);
        const char* message;
    };
    // „Andromedanebel“ resolves to M31 and so collides with object 1. „4;“ splits into two values,
    // as many as there are filters, so the empty second one is reported; „4; 2; 1“ fails on its
    // count instead.
    const Case cases[] = {
        {[](ProjectForm& f) { f.name = "  "; }, "Das Projekt braucht einen Namen."},
        {[](ProjectForm& f) { f.first_night = "1.9.26"; }, "Erste Nacht: "},
        {[](ProjectForm& f) { f.last_night = ""; }, "Letzte Nacht: "},
        {[](ProjectForm& f) { f.clear_percent = "0"; }, "Klare Nächte: „0“ liegt nicht zwischen 1 und 100 Prozent."},
        {[](ProjectForm& f) { f.targets[1].object = "M 200"; }, "Objekt 2, „M 200“ ist kein Messier-Objekt (M1 bis M110)."},
        {[](ProjectForm& f) { f.targets[1].object = "Andromedanebel"; }, "Objekt 2, M31 steht schon als Objekt im Projekt."},
        {[](ProjectForm& f) { f.targets[0].priority = "1.5"; }, "Objekt 1, Priorität: „1.5“ ist keine Priorität 1, 2 oder 3."},
        {[](ProjectForm& f) { f.targets[0].filters = "L:abc"; }, "Objekt 1, Filter: "},
        {[](ProjectForm& f) { f.targets[0].filters = "L, L"; }, "Objekt 1, Filter: "},
        {[](ProjectForm& f) { f.targets[0].hours = "4; 2; 1"; },
         "Objekt 1, Stunden: eine Zahl für das ganze Objekt oder eine je Filter (2), getrennt durch „;“."},
        {[](ProjectForm& f) { f.targets[0].hours = "-1"; }, "Objekt 1, Stunden: „-1“ liegt nicht zwischen 0 und 1000 Stunden."},
        {[](ProjectForm& f) { f.targets[0].hours = "4;"; }, "Objekt 1, Stunden: „“ liegt nicht zwischen 0 und 1000 Stunden."},
        {[](ProjectForm& f) {
             // Without an object a line counts as empty even though its other texts remain, so no
             // target is left.
             for (ProjectTargetForm& t : f.targets) t.object.clear();
         },
         "Ein Projekt braucht mindestens ein Objekt."},
    };
    for (const Case& c : cases) {
        ProjectForm form = project_form(autumn());
        c.change(form);
        Result<Project> read = read_project_form(form);
        ASSERT_FALSE(read.ok()) << c.message;
        // rfind from position 0 can match at the start alone, so this is a prefix test: texts such
        // as „Erste Nacht: “ fix the field and leave the rest of the message open.
        EXPECT_EQ(read.message().rfind(c.message, 0), 0u) << read.message();
    }
}

}  // namespace
}  // namespace zelvaro
