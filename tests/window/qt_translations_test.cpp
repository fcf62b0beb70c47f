// Qt's own texts in German: the standard buttons of message boxes and file dialogs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "window/qt_translations.h"

using namespace zelvaro;

namespace {

QString cancel_text() {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    return box.button(QDialogButtonBox::Cancel)->text().remove('&');  // some themes mark a key
}

// Installs for one test and removes again, so that the other tests keep Qt's English texts.
struct Installed {
    explicit Installed(const QStringList& folders) : translator(install_qt_translations(folders)) {}
    ~Installed() {
        if (translator) QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QTranslator* translator;
};

const QString QT_FILE = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";

}  // namespace

TEST(QtTranslations, StandardButtonsReadGerman) {
    if (!QFile::exists(QT_FILE)) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    ASSERT_EQ(cancel_text(), "Cancel");
    {
        Installed german(qt_translation_folders(QDir::tempPath()));
        ASSERT_TRUE(german.translator);
        EXPECT_EQ(cancel_text(), "Abbrechen");
        QMessageBox box(QMessageBox::Question, "Zelvaro", "?", QMessageBox::Save | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Save)->text().remove('&'), "Speichern");
    }
    EXPECT_EQ(cancel_text(), "Cancel");
}

// The Windows ZIP carries the file in "translations" beside the program; Qt's own folder
// there holds none.
TEST(QtTranslations, TheFolderBesideTheProgramWhereQtsHasNone) {
    QTemporaryDir qt, program;
    QDir(program.path()).mkdir("translations");
    QStringList folders = {qt.path(), qt_translation_folders(program.path()).back()};
    EXPECT_EQ(folders.back(), program.filePath("translations"));
    EXPECT_EQ(Installed(folders).translator, nullptr);  // neither holds the file
    if (!QFile::exists(QT_FILE)) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    ASSERT_TRUE(QFile::copy(QT_FILE, program.filePath("translations/qtbase_de.qm")));
    Installed german(folders);
    ASSERT_TRUE(german.translator);
    EXPECT_EQ(cancel_text(), "Abbrechen");
}
