#include "window/zelvaro.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include "catalogue/result.h"
#include "window/altitude_chart_requests.h"
#include "window/copy_key_filter.h"
#include "window/loose_spin_box.h"
#include "window/plan_table_model.h"
#include "window/row_picture.h"

namespace zelvaro {

QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString window_title() { return qt_text(APP_NAME) + " " + qt_text(VERSION); }

Zelvaro::Zelvaro(QWidget* root, ZelvaroSetup setup) : QObject(root), root_(root), setup_(std::move(setup)) {
    root_->setWindowTitle(window_title());
    root_->setMinimumSize(940, 620);

    QString logo_path = setup_.assets_folder + "/zelvaro-logo.png";
    QImage logo(logo_path);
    if (logo.isNull())
        throw Failure("Das Programmlogo „" + logo_path.toStdString() +
                      "“ fehlt oder ist nicht lesbar. Zelvaro kann nicht starten.");
    logo_image_ = logo.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    placeholder_raw_ = placeholder_picture();

    build();
    const Controls& c = controls_;
    connect(c.make_plan, &QPushButton::clicked, this, &Zelvaro::make_plan);
    connect(c.best_nights, &QPushButton::clicked, this, &Zelvaro::best_nights);
    connect(c.best_only, &QCheckBox::toggled, this, &Zelvaro::set_best_only);
    connect(c.all_objects, &QCheckBox::toggled, this, &Zelvaro::set_all_objects);
    connect(c.fit_columns, &QPushButton::clicked, this, &Zelvaro::optimal_columns);
    connect(c.search_place, &QPushButton::clicked, this, &Zelvaro::geocode);
    connect(c.help, &QPushButton::clicked, this, &Zelvaro::show_help);
    connect(c.info, &QPushButton::clicked, this, &Zelvaro::show_info);
    connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section > 0) sort_by(std::string(COLUMNS[size_t(section)].key));
    });
    connect(tree_->header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        int minimum = COLUMNS[size_t(section)].fitted_min;  // the least a user can drag it to
        if (size < minimum) tree_->header()->resizeSection(section, minimum);
    });
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Zelvaro::load_selected_thumbnail);
    // Exports.
    connect(c.save_nina, &QPushButton::clicked, this, &Zelvaro::save_nina_test);
    connect(c.load_nina, &QPushButton::clicked, this, &Zelvaro::load_nina_test);
    connect(c.export_table, &QPushButton::clicked, this, &Zelvaro::export_table);
    tree_->installEventFilter(new CopyKeyFilter(this, [this] { copy_rows(); }));
    root_->installEventFilter(this);
    watch_table_pointer();
    // Altitude charts of planned rows, for the night they were planned for.
    watch_chart_requests(tree_, root_, setup_.desktop, {[this](const std::vector<int>& table_rows) {
        std::vector<const ObjectRow*> planned;
        for (int r : table_rows)
            if (const ObjectRow* row = object_of_item(model_->index(r, 0)); row && row->visibility) planned.push_back(row);
        return planned.empty() || !plan_request_ ? std::nullopt
                                                 : std::optional(altitude_chart(planned, plan_request_->day,
                                                                                plan_request_->criteria));
    }});
    populate_catalog();
}

Zelvaro::~Zelvaro() = default;

PlanForm Zelvaro::form() const {
    const Controls& c = controls_;
    PlanForm form;
    form.datum = c.plan_date->text().toStdString();
    form.breite = c.lat->text().toStdString();
    form.laenge = c.lon->text().toStdString();
    form.utc = c.offset->text().toStdString();
    form.mindesthoehe = c.min_alt->text_value().toStdString();
    form.mondabstand = c.moon_dist->text_value().toStdString();
    form.sonne = c.sun_limit->text_value().toStdString();
    form.einstellzeit = c.setup_minutes->text_value().toStdString();
    form.einzelbelichtung = c.frame_seconds->text_value().toStdString();
    return form;
}

QString Zelvaro::status() const { return controls_.status->text(); }

void Zelvaro::set_status(const QString& text) { controls_.status->setText(text); }

void Zelvaro::error(const QString& text) { setup_.desktop->message(root_, MessageKind::Error, text); }

void Zelvaro::set_best_only() {
    if (controls_.best_only->isChecked()) controls_.all_objects->setChecked(false);
}

void Zelvaro::set_all_objects() {
    if (controls_.all_objects->isChecked()) controls_.best_only->setChecked(false);
}

bool Zelvaro::eventFilter(QObject* watched, QEvent* event) {
    // Only the main window's own size and position changes refit the columns, once each,
    // when the event loop is next idle.
    if (watched == root_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        QTimer::singleShot(0, this, &Zelvaro::optimal_columns);
    return QObject::eventFilter(watched, event);
}

}  // namespace zelvaro
