// Saved places that several windows share: each change is made to the file as it is now, so
// that no window's change undoes another's.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <set>
#include <thread>
#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "places/saved_places.h"

using namespace zelvaro;

namespace {

SavedPlace place(std::string name) { return {std::move(name), "48.1", "11.6", "Europe/Berlin", "2.0", nullptr, ""}; }

// The names, sorted, "Balkon, Feld".
std::string names_of(const std::vector<SavedPlace>& places) {
    std::set<std::string> names;
    for (const SavedPlace& p : places) names.insert(p.name);
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}
std::string names_in(const QString& path) { return names_of(PlaceStore::ini_file(path)->places()); }

}  // namespace

// Two windows that save at the same time, 50 places each: all 100 are kept, whether the
// windows are two stores of one program or two programs.
TEST(SharedPlaces, TwoWindowsSavingAtOnceKeepEveryPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    auto saves = [&](const std::string& window) {
        auto store = PlaceStore::ini_file(path);
        bool all_saved = true;
        for (int i = 0; i < 50; ++i) all_saved = store->save(place(window + " " + std::to_string(i))).ok() && all_saved;
        return all_saved;
    };
    {
        std::thread a([&] { EXPECT_TRUE(saves("A")); }), b([&] { EXPECT_TRUE(saves("B")); });
        a.join();
        b.join();
    }
    EXPECT_EQ(PlaceStore::ini_file(path)->places().size(), 100u);
#ifndef Q_OS_WIN
    std::vector<pid_t> programs;
    for (const char* window : {"C", "D"}) {
        const pid_t pid = fork();
        if (pid == 0) _exit(saves(window) ? 0 : 1);
        programs.push_back(pid);
    }
    for (pid_t pid : programs) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(PlaceStore::ini_file(path)->places().size(), 200u);
#endif
}

// A window opened before another saved keeps what the other saved, whatever it changes.
TEST(SharedPlaces, AnOlderWindowKeepsWhatAnotherSavedMeanwhile) {
    struct Case {
        const char* change;
        std::function<bool(PlaceStore&)> apply;
        const char* kept;
    };
    const Case cases[] = {
        {"save", [](PlaceStore& s) { return s.save(place("Dach")).ok(); },
         "Balkon, Dach, Feld, Garten"},
        {"choose", [](PlaceStore& s) { return s.set_last_chosen("Feld").ok(); }, "Balkon, Feld, Garten"},
        {"remove", [](PlaceStore& s) { return s.remove("Feld").ok(); }, "Balkon, Garten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        QTemporaryDir case_dir;
        const QString file = case_dir.filePath("Zelvaro.conf");
        PlaceStore::ini_file(file)->save(place("Feld"));
        auto older = PlaceStore::ini_file(file);
        {
            auto newer = PlaceStore::ini_file(file);
            newer->save(place("Balkon"));
            newer->save(place("Garten"));
        }
        EXPECT_TRUE(c.apply(*older));
        EXPECT_EQ(names_in(file), c.kept);
        // The older window now knows them too.
        EXPECT_EQ(names_of(older->places()), c.kept);
    }
}
