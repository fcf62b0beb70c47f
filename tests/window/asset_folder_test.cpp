#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

#include "window/asset_folder.h"

using namespace zelvaro;

namespace {

// A prefix laid out as installed: bin/ for the program, share/zelvaro/assets for its data.
struct Layout {
    const char* name;
    std::vector<QString> logos;  // folders below the prefix that get a logo
    std::vector<QString> bare;   // folders below the prefix without one
    QString installed;           // as compiled into the program; "@" stands for the prefix
    QString expected;            // below the prefix
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class AssetFolder : public ::testing::TestWithParam<Layout> {};

void put_logo(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile logo(folder + "/zelvaro-logo.png");
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
}

}  // namespace

TEST_P(AssetFolder, BesideTheProgramFirstThenTheInstalledData) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString root = QDir::cleanPath(prefix.path());
    ASSERT_TRUE(QDir().mkpath(root + "/bin"));
    for (const QString& folder : GetParam().logos) put_logo(root + "/" + folder);
    for (const QString& folder : GetParam().bare) ASSERT_TRUE(QDir().mkpath(root + "/" + folder));
    QString installed = GetParam().installed;
    installed.replace("@", root);
    EXPECT_EQ(assets_folder(root + "/bin", installed).toStdString(), (root + "/" + GetParam().expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetFolder, ::testing::Values(
    // The build tree and a Windows folder: the assets sit beside the program.
    Layout{"BuildTree", {"bin/assets"}, {}, "../share/zelvaro/assets", "bin/assets"},
    Layout{"BothPresent", {"bin/assets", "share/zelvaro/assets"}, {}, "../share/zelvaro/assets", "bin/assets"},
    // Installed on Linux; the relative data folder keeps the prefix movable.
    Layout{"Installed", {"share/zelvaro/assets"}, {}, "../share/zelvaro/assets", "share/zelvaro/assets"},
    Layout{"InstalledAbsolute", {"share/zelvaro/assets"}, {}, "@/share/zelvaro/assets", "share/zelvaro/assets"},
    // An assets folder without the logo does not count.
    Layout{"EmptyFolderBeside", {"share/zelvaro/assets"}, {"bin/assets"}, "../share/zelvaro/assets", "share/zelvaro/assets"},
    // No logo anywhere: start-up reports it missing beside the program.
    Layout{"NoLogo", {}, {"share/zelvaro/assets"}, "../share/zelvaro/assets", "bin/assets"},
    Layout{"NoDataFolder", {"share/zelvaro/assets"}, {}, "", "bin/assets"}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });
