// "Nachtplan erstellen", "10 beste Nächte suchen" and the scope check buttons.
#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <thread>

#include "planning/best_nights.h"
#include "planning/best_objects.h"
#include "planning/dates.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "window/zelvaro.h"

namespace zelvaro {

// Builds the plan in the local `planned` and hands it to the window only when it is complete, so
// an exception from night_plan, the selection or the scheduler ends in the error message with the
// previous rows still in place.
void Zelvaro::make_plan() {
    // Every reading and check comes first, so that a fault leaves rows, table and status alone.
    Result<PlanRequest> request = read_plan_request(form());
    if (!request) return error(qt_text(request.message()));
    try {
        std::vector<ObjectRow> planned = night_plan(*setup_.catalog, request->day, request->criteria);
        // The "all objects" box wins: with both boxes ticked the full list stays, and the
        // selection runs only when best_only stands alone.
        if (controls_.best_only->isChecked() && !controls_.all_objects->isChecked())
            planned = choose_best_objects(planned);
        // Runs after the selection, so observing time goes only to rows that remain. It works on
        // `planned` in place, and is_scheduled reads the outcome below.
        schedule_observations(planned, request->setup_minutes, request->frame_seconds);
        int scheduled = int(std::count_if(planned.begin(), planned.end(), is_scheduled));
        int others = int(planned.size()) - scheduled;
        // The move iterators empty the rows of `planned`, so both counts are taken before this and
        // nothing below may read it.
        set_rows(std::vector<Row>(std::make_move_iterator(planned.begin()), std::make_move_iterator(planned.end())));
        plan_request_ = *request;
        fill_tree(rows_);
        set_status(QString("%1 konfliktfrei eingeplante, %2 sichtbare weitere Messier-Objekte für %3.")
                       .arg(scheduled)
                       .arg(others)
                       .arg(qt_text(german_date(request->day))));
    } catch (const std::exception& failure) {
        error(QString::fromUtf8(failure.what()));
    }
}

// Returns while the analysis is still running. Each call starts a worker of its own, and the
// report that arrives last decides what the table shows.
void Zelvaro::best_nights() {
    Result<YearRequest> request = read_year_request(form());
    if (!request) return error(qt_text(request.message()));
    BestNightsOptions options;
    options.coverage_first = controls_.coverage->isChecked();
    set_status("Jahr wird analysiert …");
    // The worker gets copies and the shared catalogue; its result is handed to the UI thread,
    // and dropped there when the window has gone meanwhile.
    QPointer<Zelvaro> self(this);
    std::thread([self, catalog = setup_.catalog, year = request->year, criteria = request->criteria, options] {
        std::function<void()> report;
        try {
            BestNights result = select_best_nights(*catalog, year, criteria, options);
            // `self` is tested inside the report, which runs on the application's thread, and not
            // in the worker: the window could vanish between a test there and its use.
            report = [self, result = std::move(result), year] {
                if (self) self->show_best(result.rows, result.coverage, year);
            };
        } catch (const std::exception& failure) {
            // The text is copied out now because `failure` ends with the catch block, before the
            // report runs.
            report = [self, message = QString::fromUtf8(failure.what())] {
                if (!self) return;
                self->error("Jahresanalyse fehlgeschlagen:\n" + message);
                self->set_status("Jahresanalyse fehlgeschlagen.");
            };
        }
        // The application object is the receiver, so the worker needs no access to the window.
        // Without an application there is no event loop left and the report is dropped.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(report), Qt::QueuedConnection);
    }).detach();
}

// Night rows carry no object, so fill_tree registers no ids for them and requests no thumbnails.
void Zelvaro::show_best(std::vector<NightRow> nights, int coverage, int year) {
    set_rows(std::vector<Row>(nights.begin(), nights.end()));
    fill_tree(rows_);
    set_status(QString("Top 10 für %1: %2 verschiedene Messier-Objekte abgedeckt.").arg(year).arg(coverage));
}

}  // namespace zelvaro
