// "Fortschritt einlesen" over a folder of frames as N.I.N.A. and Ekos leave them: light frames
// of the project's targets counted once, everything else counted apart, broken files skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "projects/frame_folder.h"
#include "support/fits_files.h"

using namespace zelvaro;
using namespace zelvaro::testing;
using namespace std::chrono;

namespace {

void write(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

Project andromeda() {
    Project p;
    p.name = "Andromeda";
    p.first_night = 2026y / September / 1;
    p.last_night = 2026y / September / 30;
    p.targets = {{"M31", 2, {{"L", 300, 1, FilterSky::dark, 5}, {"Ha", 600, 1, FilterSky::dark, 5}}},
                 {"M33", 2, {{"L", 180, 1, FilterSky::dark, 5}}}};
    return p;
}

TEST(FrameFolder, CountsLightFramesOnceAndSkipsWhatItCannotRead) {
    QTemporaryDir dir;
    const QString root = dir.path();
    const std::string pixels(6000, '\x7f');
    // N.I.N.A.: M 31 through L and Ha; a dark and a flat beside them.
    write(root + "/2026-09-02/M 31/LIGHT/M31_L_0001.fits", nina_header({.object = "M 31", .filter = "L"}) + pixels);
    write(root + "/2026-09-02/M 31/LIGHT/M31_L_0002.fits", nina_header({.object = "M 31", .filter = "L",
                                                                        .date_obs = "2026-09-02T22:18:07.0000000"}) + pixels);
    write(root + "/2026-09-02/M 31/LIGHT/M31_Ha_0001.FIT", nina_header({.object = "M 31", .filter = "Ha", .seconds = 600}));
    write(root + "/2026-09-02/DARK/dark_0001.fits", nina_header({.object = "M 31", .light = false}));
    // Ekos: NGC 598 (M33) through a wheel that calls its filter "L" too, and an object not in the project.
    write(root + "/Ekos/M_33/Light/L/M_33_Light_L_180_secs_001.fits",
          ekos_header({.object = "NGC 598", .filter = "L", .seconds = 180, .date_obs = "2026-09-03T01:02:03.456"}));
    write(root + "/Ekos/M_42/Light/M_42_Light_001.fts", ekos_header({.object = "M 42", .filter = "L", .seconds = 120}));
    // Broken: cut off, no END, not FITS at all, and a text file that is no frame (not looked at).
    const std::string whole = nina_header({});
    write(root + "/broken/cut.fits", whole.substr(0, 700));
    std::string no_end = whole;
    no_end.replace(no_end.find("END     "), 3, "XND");
    write(root + "/broken/no_end.fit", no_end + pixels);
    write(root + "/broken/picture.fits", "\x89PNG\r\n\x1a\n");
    write(root + "/notes.txt", "SIMPLE  =                    T");

    Project project = andromeda();
    const Result<FrameScan> first = read_progress(project, root);
    ASSERT_TRUE(first.ok()) << first.message();
    EXPECT_EQ(first->files, 9);
    EXPECT_EQ(first->counted, 4);
    EXPECT_EQ(first->seconds, 300 + 300 + 600 + 180);
    EXPECT_EQ(first->not_light, 1);
    EXPECT_EQ(first->other_objects, 1);
    EXPECT_EQ(first->broken, 3);
    ASSERT_EQ(first->broken_files.size(), 3u);
    EXPECT_EQ(progress_summary(*first),
              "Fortschritt: 4 neue Bilder (0.4 h) gezählt; 1 ohne Lichtbild, 1 anderes Objekt, 3 unlesbar.");
    ASSERT_EQ(project.counted.size(), 4u);
    double m31_l = 0, m31_ha = 0, m33_l = 0;
    for (const CapturedLight& c : project.captured) {
        if (c.id == "M31" && c.filter == "L") m31_l = c.seconds;
        if (c.id == "M31" && c.filter == "Ha") m31_ha = c.seconds;
        if (c.id == "M33" && c.filter == "L") m33_l = c.seconds;
    }
    EXPECT_EQ(m31_l, 600);
    EXPECT_EQ(m31_ha, 600);
    EXPECT_EQ(m33_l, 180);

    // The same folder again counts nothing twice; a new frame is counted.
    write(root + "/2026-09-05/M31_L_0003.fits", nina_header({.object = "M31", .filter = "L", .date_obs = "2026-09-05T21:00:00.0000000"}));
    const Result<FrameScan> second = read_progress(project, root);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->counted, 1);
    EXPECT_EQ(second->already, 4);
    EXPECT_EQ(project.counted.size(), 5u);

    Project untouched = andromeda();
    const Result<FrameScan> missing = read_progress(untouched, root + "/nicht-da");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.kind(), ErrorKind::io);
    EXPECT_TRUE(untouched.captured.empty());
}

}  // namespace
