// The saved equipment profiles: a section of their own in the settings file of the places,
// kept between runs and beside another window's changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "places/saved_equipment.h"
#include "places/saved_places.h"

using namespace zelvaro;

namespace {

const Equipment REFRACTOR{"Refraktor", 400, PixelCount{6248, 4176}, 3.76, std::nullopt, 0.8};
const Equipment TELE{"Tele 135", 135, std::nullopt, std::nullopt, Extent{36, 24}, 1.0};

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SavedEquipment, ProfilesComeBackAsSavedBesideThePlaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    std::unique_ptr<PlaceStore> places = PlaceStore::ini_file(path);
    ASSERT_TRUE(places->save({"Garten", "48.1", "11.6", "Europe/Berlin", "2.0", nullptr, ""}));
    {
        std::unique_ptr<EquipmentStore> store = EquipmentStore::ini_file(path);
        EXPECT_TRUE(store->profiles().empty());
        ASSERT_TRUE(store->save(REFRACTOR));
        ASSERT_TRUE(store->save(TELE));
        ASSERT_TRUE(store->set_last_chosen("Tele 135"));
    }
    std::unique_ptr<EquipmentStore> again = EquipmentStore::ini_file(path);
    EXPECT_FALSE(again->problem());
    ASSERT_EQ(again->profiles().size(), 2u);
    const Equipment& refractor = *again->find("Refraktor");
    EXPECT_EQ(refractor.focal_length_mm, 400);
    EXPECT_EQ(refractor.reducer, 0.8);
    EXPECT_EQ(refractor.pixels->width, 6248);
    EXPECT_EQ(refractor.pixel_size_um, 3.76);
    EXPECT_FALSE(refractor.sensor_mm);
    EXPECT_EQ(again->find("Tele 135")->sensor_mm->height, 24);
    EXPECT_EQ(again->last_chosen(), "Tele 135");
    // The places are untouched by the profiles, and the other way round.
    EXPECT_EQ(PlaceStore::ini_file(path)->places().size(), 1u);
    ASSERT_TRUE(PlaceStore::ini_file(path)->remove("Garten"));
    EXPECT_EQ(EquipmentStore::ini_file(path)->profiles().size(), 2u);

    // A profile saved under a known name replaces it; removing the chosen one forgets the choice.
    Equipment longer = TELE;
    longer.focal_length_mm = 200;
    ASSERT_TRUE(again->save(longer));
    ASSERT_TRUE(again->remove("Tele 135"));
    EXPECT_FALSE(again->last_chosen());
    std::unique_ptr<EquipmentStore> last = EquipmentStore::ini_file(path);
    ASSERT_EQ(last->profiles().size(), 1u);
    EXPECT_EQ(last->profiles()[0].name, "Refraktor");
}

TEST(SavedEquipment, TwoWindowsKeepEachOthersProfiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    std::unique_ptr<EquipmentStore> first = EquipmentStore::ini_file(path);
    std::unique_ptr<EquipmentStore> second = EquipmentStore::ini_file(path);
    ASSERT_TRUE(first->save(REFRACTOR));
    ASSERT_TRUE(second->save(TELE));  // it never saw the refractor, and keeps it all the same
    ASSERT_TRUE(first->remove("Nichts"));
    std::unique_ptr<EquipmentStore> third = EquipmentStore::ini_file(path);
    ASSERT_EQ(third->profiles().size(), 2u);
    EXPECT_TRUE(third->find("Refraktor"));
    EXPECT_TRUE(third->find("Tele 135"));
}

TEST(SavedEquipment, ADamagedFileIsSaidAndKeptAsideBeforeTheFirstSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[ausruestungen\nsize=1\n");
    }
    std::unique_ptr<EquipmentStore> store = EquipmentStore::ini_file(path);
    ASSERT_TRUE(store->problem());
    EXPECT_TRUE(store->profiles().empty());
    EXPECT_TRUE(store->file_damaged());
    ASSERT_TRUE(store->save(REFRACTOR));
    EXPECT_EQ(read_all(path + ".defekt"), "[ausruestungen\nsize=1\n");
    EXPECT_FALSE(store->problem());
    EXPECT_EQ(EquipmentStore::ini_file(path)->profiles().size(), 1u);

    // An unusable entry is left out and said; the good ones are used.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[ausruestungen]\n1\\name=Kaputt\n1\\brennweite=lang\n2\\name=Gut\n2\\brennweite=500\n"
                   "2\\sensor=23.5x15.6\nsize=2\n");
    }
    std::unique_ptr<EquipmentStore> mixed = EquipmentStore::ini_file(path);
    ASSERT_EQ(mixed->profiles().size(), 1u);
    EXPECT_EQ(mixed->profiles()[0].name, "Gut");
    ASSERT_TRUE(mixed->problem());
    EXPECT_NE(mixed->problem()->find("Einige gespeicherte Ausrüstungen"), std::string::npos);
    EXPECT_FALSE(mixed->file_damaged());
    // Choosing one leaves the entries as they are; saving one keeps the file aside first.
    ASSERT_TRUE(mixed->set_last_chosen("Gut"));
    EXPECT_NE(read_all(path).indexOf("Kaputt"), -1);
    ASSERT_TRUE(mixed->save(TELE));
    EXPECT_NE(read_all(path + ".defekt").indexOf("Kaputt"), -1);
    EXPECT_EQ(read_all(path).indexOf("Kaputt"), -1);
    EXPECT_EQ(EquipmentStore::ini_file(path)->profiles().size(), 2u);
}

}  // namespace
