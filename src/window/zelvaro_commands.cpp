// "Nachtplan erstellen", "10 beste Nächte suchen" and the scope check buttons.
#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <thread>

#include "session/plan_night.h"
#include "window/zelvaro.h"

namespace zelvaro {

void Zelvaro::make_plan() {
    // Every reading and check comes first, so that a fault leaves rows, table and status alone.
    Result<PlanRequest> request = read_plan_request(form());
    if (!request) return error(qt_text(request.message()));
    const bool best_only = controls_.best_only->isChecked() && !controls_.all_objects->isChecked();
    try {
        Result<PlannedNight> night =
            plan_night(*setup_.catalog, *request, best_only ? ObjectScope::best_only : ObjectScope::all_visible);
        if (!night) return error(qt_text(night.message()));
        QString summary = qt_text(plan_summary(*night));
        session_.set_rows(std::move(night).value().rows);
        fill_tree(session_.rows());
        set_status(summary);
    } catch (const std::exception& failure) {
        error(QString::fromUtf8(failure.what()));
    }
}

void Zelvaro::best_nights() {
    Result<YearRequest> request = read_year_request(form());
    if (!request) return error(qt_text(request.message()));
    BestNightsOptions options;
    options.coverage_first = controls_.coverage->isChecked();
    set_status("Jahr wird analysiert …");
    // The worker gets copies and the shared catalogue; its result is handed to the UI thread,
    // and dropped there when the window has gone meanwhile.
    QPointer<Zelvaro> self(this);
    std::thread([self, catalog = setup_.catalog, request = *request, options] {
        auto failed = [self](const QString& message) -> std::function<void()> {
            return [self, message] {
                if (!self) return;
                self->error("Jahresanalyse fehlgeschlagen:\n" + message);
                self->set_status("Jahresanalyse fehlgeschlagen.");
            };
        };
        std::function<void()> report;
        try {
            Result<BestNights> result = analyse_year(*catalog, request, options);
            if (result)
                report = [self, best = std::move(result).value(), year = request.year] {
                    if (self) self->show_best(best.rows, best.coverage, year);
                };
            else
                report = failed(qt_text(result.message()));
        } catch (const std::exception& failure) {
            report = failed(QString::fromUtf8(failure.what()));
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(report), Qt::QueuedConnection);
    }).detach();
}

void Zelvaro::show_best(std::vector<NightRow> nights, int coverage, int year) {
    session_.set_rows(std::vector<Row>(nights.begin(), nights.end()));
    fill_tree(session_.rows());
    set_status(qt_text(year_summary(year, coverage)));
}

}  // namespace zelvaro
