#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "session/exposure_plan_text.h"
#include "session/limit_table.h"
#include "test_window.h"
#include "window/loose_spin_box.h"

using namespace zelvaro;
using namespace zelvaro::testing;

// Each limit of the limit table has its spin box in the form, with its default, its arrows'
// range and its tip, and the form reads its text into the limit's field.
TEST(LimitFields, EveryLimitOfTheTableIsASpinBoxOfTheForm) {
    TestWindow w;
    const Controls& c = w.c();
    ASSERT_EQ(c.limit_fields.size(), limit_rows().size());
    for (const LimitRow& row : limit_rows()) {
        SCOPED_TRACE(std::string(row.option));
        auto field = std::find_if(c.limit_fields.begin(), c.limit_fields.end(), [&](const auto& f) { return f.first == row.key; });
        ASSERT_NE(field, c.limit_fields.end());
        LooseSpinBox* box = field->second;
        EXPECT_EQ(box->text_value().toStdString(), form_default(row.key));
        box->set_text_value("12.5");
        EXPECT_EQ(w.app->form().*row.field, "12.5");
    }
    EXPECT_EQ(c.min_altitude, std::find_if(c.limit_fields.begin(), c.limit_fields.end(), [](const auto& f) {
                                  return f.first == LimitKey::min_altitude;
                              })->second);
}

// The filter field offers the presets and "Eigene …", which writes out the filters chosen
// before; the narrowband sky's limits show while a filter needs them.
TEST(FilterField, PresetsOwnListAndTheNarrowbandSky) {
    TestWindow w;
    w.show();
    const Controls& c = w.c();
    QStringList items;
    for (int i = 0; i < c.filters->count(); ++i) items << c.filters->itemText(i);
    EXPECT_EQ(items, (QStringList{"L", "LRGB", "HaOIIISII", "LRGB + Hα", "Eigene …"}));
    EXPECT_EQ(w.app->form().filters, (std::vector<std::string>{"L"}));
    EXPECT_FALSE(c.narrowband->isVisible());

    c.filters->setCurrentIndex(3);
    emit c.filters->textActivated(c.filters->currentText());
    EXPECT_EQ(w.app->form().filters, (std::vector<std::string>{"L::2", "R", "G", "B", "Ha:::schmalband"}));
    EXPECT_TRUE(c.narrowband->isVisible());

    c.filters->setCurrentIndex(4);
    emit c.filters->textActivated(c.filters->currentText());
    EXPECT_EQ(c.filter_name->text(), "L::2, R, G, B, Ha:::schmalband");
    c.filter_name->setText("Ha:300, OIII:300:1:mondunter");
    EXPECT_EQ(w.app->form().filters, (std::vector<std::string>{"Ha:300", " OIII:300:1:mondunter"}));
    EXPECT_FALSE(c.narrowband->isVisible());
}
