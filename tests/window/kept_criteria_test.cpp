// The form's criteria kept between runs: a restart shows what the form was left with,
// "Zurücksetzen" brings the defaults back, and a stored value the form would refuse, of the
// wrong kind or unknown leaves that one at its default.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "window/saved_criteria.h"
#include "places/saved_places.h"
#include "test_window.h"
#include "window/criteria_fields.h"

namespace zelvaro {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormCriteria. A failed EXPECT_EQ then names each value instead of dumping bytes. The five
// sequence switches are printed without separators, so a form with all of them on reads
// "sequence=11111".
void PrintTo(const FormCriteria& f, std::ostream* out) {
    for (const auto& [key, text] : f.limits) *out << limit_row(key).option << "=" << text << " ";
    *out << "filter=" << f.filters << " phase=" << f.moon_by_phase << " coverage=" << f.coverage
         << " best=" << f.best_only << " all=" << f.all_objects << " choice=" << choice_name(f.choice)
         << " kinds=" << kind_names(f.kinds) << " sequence=" << f.autofocus << f.verify_position << f.wait_for_start
         << f.end_with_block << f.meridian_flip;
}
}  // namespace zelvaro

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

// Windows built with the same path share one settings file, which is how these tests play a
// restart. The lambda holds its own copy of the path, as it is run after this function has
// returned.
TestWindow::Adjust on(const QString& settings) {
    return [settings](ZelvaroSetup& setup) { setup.settings_file = settings; };
}

// A file that cannot be opened reads as empty, the same as an empty one. A test that needs the
// file to exist must check that separately.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every kept value away from its default, as a user could leave the form.
void change_everything(const Controls& c) {
    c.min_altitude->set_text_value("30.0");
    c.min_moon_distance->set_text_value("20");
    c.sun_limit->set_text_value("-15");
    c.setup_minutes->set_text_value("2");
    c.frame_seconds->set_text_value("300");
    c.extra_seconds->set_text_value("5");
    c.least_minutes->set_text_value("60");
    c.target_count->set_text_value("4");
    c.moon_by_phase->setChecked(true);
    c.phase_days->set_text_value("5");
    // The entry is looked up by its text, so its position in the list may change. If the text were
    // gone, findText would give -1 and the box would be left with no selection.
    c.filters->setCurrentIndex(c.filters->findText("HaOIIISII"));  // a narrowband sky, with its fields
    // The narrowband limits are reached through the list of key and field pairs. Only the sun
    // limit is moved here; the other limits in the list keep what they had.
    for (auto& [key, field] : c.limit_fields)
        if (key == LimitKey::narrowband_sun_limit) field->set_text_value("-10");
    c.coverage->setChecked(false);
    c.best_only->setChecked(true);
    c.best_choice->setCurrentIndex(1);
    c.nebulae->setChecked(false);
    c.other_objects->setChecked(false);
    c.autofocus->setChecked(true);
    c.verify_position->setChecked(true);
    c.wait_for_start->setChecked(true);
    c.end_with_block->setChecked(true);
    c.meridian_flip->setChecked(true);
}

}  // namespace

// Three windows run one after another on one file: the first leaves changed criteria, the second
// must show them and then resets, the third must find the defaults. The inner blocks destroy each
// window before the next one reads the file.
TEST(KeptCriteria, ARestartShowsWhatTheFormWasLeftWithAndZuruecksetzenTheDefaults) {
    QTemporaryDir folder;
    const QString settings = folder.filePath("zelvaro.conf");
    FormCriteria left;
    {
        TestWindow first(on(settings));
        ASSERT_EQ(criteria_in(first.c()), FormCriteria{}) << "a first start shows the defaults";
        // A saved place in the same file stays whatever the criteria do.
        first.c().saved_place->setEditText("Garten");
        // The place goes into the file before any criteria are written, so both the write on
        // closing and the later reset have a chance to damage it. The count at the end of the test
        // shows that it survived.
        ASSERT_TRUE(PlaceStore::ini_file(settings)->save({"Garten", "48.1", "11.6", "Europe/Berlin", "2.0", nullptr, ""}));
        change_everything(first.c());
        // The date is moved as well, although it is no part of what is kept: the second window
        // must show its own evening and not this one.
        first.c().date->setText("2026-12-15");
        // Read while the window still exists, since the controls are gone after the block.
        left = criteria_in(first.c());
        // Without this check the comparison after the restart would also pass if nothing had been
        // changed or kept.
        ASSERT_NE(left, FormCriteria{});
        first.root.close();
    }
    {
        TestWindow second(on(settings));
        const Controls& c = second.c();
        EXPECT_EQ(criteria_in(c), left);
        // The comparison above reads both sides through criteria_in, so a field it overlooked
        // would go unnoticed. These checks look at the controls themselves, and at states that
        // follow from a kept value.
        EXPECT_EQ(c.min_altitude->text_value(), "30.0");
        EXPECT_TRUE(c.best_only->isChecked());
        EXPECT_FALSE(c.all_objects->isChecked());
        EXPECT_EQ(c.best_choice->currentText(), "Längste Sichtbarkeit");
        EXPECT_TRUE(c.phase_days->isEnabled()) << "the width follows its rule";
        EXPECT_TRUE(c.narrowband->isVisibleTo(&second.root)) << "the narrowband fields follow the filters";
        EXPECT_EQ(c.date->text(), "2026-08-02") << "the date is the evening's, never kept";
        EXPECT_EQ(c.latitude->text(), "52.52") << "the place is kept by the saved places";
        // The plan takes them as shown.
        second.c().make_plan->click();
        // An empty list means that no restored value was refused when the plan was asked for.
        EXPECT_TRUE(second.desktop.messages.empty());

        c.reset_criteria->click();
        EXPECT_EQ(criteria_in(c), FormCriteria{});
        EXPECT_FALSE(c.phase_days->isEnabled());
        EXPECT_TRUE(c.all_objects->isChecked());
        EXPECT_EQ(second.app->status(), "Kriterien, Filter, Auswahl und Objektarten auf die Vorgaben zurückgesetzt.");
    }
    // Kept at once, without a close.
    TestWindow third(on(settings));
    EXPECT_EQ(criteria_in(third.c()), FormCriteria{});
    // One place is still there after a write on closing and a reset, so neither replaced the whole
    // file.
    EXPECT_EQ(PlaceStore::ini_file(settings)->places().size(), 1u);
}

// Each window test has a settings file of its own; closing one writes there and nowhere else.
TEST(KeptCriteria, EveryTestWindowKeepsItsCriteriaInItsOwnFile) {
    // Both windows are open at once, so b would show a's changes if the two shared a file or any
    // state in memory.
    TestWindow a, b;
    change_everything(a.c());
    a.root.close();
    EXPECT_EQ(criteria_in(b.c()), FormCriteria{});
    b.root.close();
    EXPECT_EQ(criteria_in(TestWindow().c()), FormCriteria{}) << "a new window's file is new";
    const QString user = SettingsFile::user_settings()->location();
    // This also holds when the user has no settings file at all, because a missing file reads as
    // empty.
    EXPECT_FALSE(file_bytes(user).contains("[kriterien]")) << user.toStdString();
}

// A file the window cannot write: the close says so and closes.
TEST(KeptCriteria, ACloseThatCannotKeepThemSaysSo) {
    QTemporaryDir folder;
    QFile blocker(folder.filePath("eine-datei"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a plain file as if it were a folder, so the settings file cannot be
    // created there. Unlike a write-protected folder, this fails for an administrator too.
    TestWindow w(on(folder.filePath("eine-datei/zelvaro.conf")));
    // Anything reported while opening is dropped, so the single message counted below comes from
    // the close.
    w.desktop.messages.clear();
    w.root.close();
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith("Die Kriterien konnten nicht gespeichert werden: "))
        << w.desktop.messages[0].text.toStdString();
}

// A settings file too large to read holds the user's places as far as the window knows: closing
// leaves it alone (no ".defekt" copy, no new file) and says so.
TEST(KeptCriteria, ADamagedSettingsFileIsLeftAsItIs) {
    QTemporaryDir folder;
    const QString path = folder.filePath("zelvaro.conf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section line has 7 bytes and the filler one more than the limit, so the file is 8 bytes
    // over it. The section name makes it look like a file that holds places.
    file.write("[orte]\n" + QByteArray(int(MAX_SETTINGS_FILE_BYTES) + 1, '#'));
    file.close();
    const QByteArray before = file_bytes(path);
    TestWindow w(on(path));
    change_everything(w.c());
    w.desktop.messages.clear();
    w.root.close();
    EXPECT_EQ(file_bytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + ".defekt"));
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith("Die Kriterien wurden nicht gespeichert: die Einstellungen in „"))
        << w.desktop.messages[0].text.toStdString();
}

// Each case writes a small file, loads it through the store and compares the whole result with the
// defaults plus the one expected change. That also catches a bad value that disturbs a
// neighbouring field.
TEST(KeptCriteria, AStoredValueTheFormWouldRefuseLeavesItsDefault) {
    using Expect = std::function<void(FormCriteria&)>;
    // Builds the change for a limit that is accepted. Key and text are captured by value because
    // the function is called long after this one has returned.
    auto limit = [](LimitKey key, std::string text) -> Expect {
        return [key, text](FormCriteria& f) { f.set_limit(key, text); };
    };
    const Expect defaults = [](FormCriteria&) {};
    struct Case {
        // May hold several lines joined by a line break, for values that only make sense together,
        // such as the pair nur_beste and alle_objekte.
        const char* lines;  // of the section [kriterien]
        Expect expected;    // applied to the defaults
    };
    // Refusal is all or nothing for each value: "galaxie komet" does not keep the galaxies, and
    // 500 targets are not cut down to 110. Where both nur_beste and alle_objekte are true they
    // contradict each other, and both fall back.
    const Case cases[] = {
        {"mindesthoehe=30.5", limit(LimitKey::min_altitude, "30.5")},
        {"mindesthoehe=abc", defaults},
        {"mindesthoehe=1e999", defaults},
        {"mindesthoehe=nan", defaults},
        {"mindesthoehe=\"25,5\"", defaults},
        {"mindesthoehe=25,5", defaults},  // a list to Qt
        {"mindesthoehe=", defaults},
        {"mindesthoehe/tief=3", defaults},
        {"ziele=7", limit(LimitKey::target_count, "7")},
        {"ziele=500", defaults},
        {"ziele=0", defaults},
        {"ziele=7.5", defaults},
        {"einstellzeit=-3", defaults},
        {"mondphase=0", defaults},
        {"mindestens=601", defaults},
        {"zusatzzeit=121", defaults},
        {"schmalband_mondphase=-1", defaults},
        {"schmalband_sonne=-12.5", limit(LimitKey::narrowband_sun_limit, "-12.5")},
        {"filter=LRGB", [](FormCriteria& f) { f.filters = "LRGB"; }},
        {"filter=\"L::2, R, G, B\"", [](FormCriteria& f) { f.filters = "L::2, R, G, B"; }},
        {"filter=Ha:abc", defaults},
        {"filter=\"L, L\"", defaults},
        {"filter=\"L\\tR\"", defaults},
        {"nur_beste=true\nalle_objekte=false", [](FormCriteria& f) { f.best_only = true, f.all_objects = false; }},
        {"nur_beste=true\nalle_objekte=true", defaults},
        {"nur_beste=ja", defaults},
        {"nach_phase=1", defaults},
        {"abdeckung=false", [](FormCriteria& f) { f.coverage = false; }},
        {"auswahl=dauer", [](FormCriteria& f) { f.choice = BestChoice::longest_visible; }},
        {"auswahl=laenge", defaults},
        {"auswahl=2", defaults},
        {"objektarten=nebel", [](FormCriteria& f) { f.kinds = {false, true, false, false}; }},
        {"objektarten=galaxie sternhaufen", [](FormCriteria& f) { f.kinds = {true, false, true, false}; }},
        {"objektarten=galaxie komet", defaults},
        {"objektarten=nebel nebel", defaults},
        {"objektarten=", defaults},
        {"objektarten=Galaxie", defaults},
    };
    QTemporaryDir folder;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The counter gives every case a new file, starting with case-1.conf, so no case can read
        // what an earlier one left.
        const QString path = folder.filePath(QString("case-%1.conf").arg(++n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[kriterien]\n") + c.lines + "\n");
        file.close();
        FormCriteria expected;
        // For "ziele=7" this sets the target count to 7 and leaves the rest at the defaults; for
        // "ziele=500" it does nothing.
        c.expected(expected);
        EXPECT_EQ(CriteriaStore::ini_file(path)->load(), expected);
    }
    // Far too long a value, and a whole file of nonsense, in the window: it opens at its defaults.
    const QString path = folder.filePath("wild.conf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The entries starting with @ are QSettings' own notation for typed values, so these keys hold
    // something other than plain text. The doubled backslashes put the escapes into the file as
    // written, not as raw bytes.
    file.write("[kriterien]\nmindesthoehe=" + QByteArray(100000, '9') + "\nfilter=" + QByteArray(5000, 'L') +
               "\nobjektarten=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\nsonne=@Rect(1 2 3 4)\nziele=@Invalid()\n");
    file.close();
    TestWindow w(on(path));
    EXPECT_EQ(criteria_in(w.c()), FormCriteria{});
    // Opening is not enough: a plan is also made from the form as it came up.
    w.plan();
}
