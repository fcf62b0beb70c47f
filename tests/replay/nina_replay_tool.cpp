// Runs a saved N.I.N.A. sequence through its night by N.I.N.A. 3.2's timing rules and prints
// what every target got (support/nina_replay.h).
//   zelvaro_nina_replay SEQUENCE.json ZONE YYYY-MM-DD [START HH:MM of the plan's clock]
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <iostream>

#include "support/json_reader.h"
#include "support/nina_replay.h"

using namespace zelvaro::testing;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "Aufruf: zelvaro_nina_replay SEQUENZ.json ZONE JJJJ-MM-TT [HH:MM]\n";
        return 2;
    }
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "Nicht lesbar: " << argv[1] << "\n";
        return 1;
    }
    const QTimeZone zone(argv[2]);
    const QDate date = QDate::fromString(argv[3], Qt::ISODate);
    // The plan keeps the evening's offset all night.
    const int plan_offset = zone.offsetFromUtc(QDateTime(date, QTime(18, 0), zone));
    const std::int64_t noon = QDateTime(date, QTime(12, 0), QTimeZone(plan_offset)).toSecsSinceEpoch();
    const zelvaro::JsonValue sequence = read_json(file.readAll().toStdString());
    ClockOffset offset = [&zone](std::int64_t utc) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc)); };
    std::vector<TargetRun> runs = replay_nina(sequence, noon, offset);
    // Started for the night when the first target is due, or at the time given.
    std::int64_t start = noon;
    if (argc > 4) {
        const QTime at = QTime::fromString(argv[4], "HH:mm");
        start = noon + ((at.msecsSinceStartOfDay() / 60000 - 720 + 1440) % 1440) * 60LL;
    } else if (!runs.empty()) {
        if (auto first = planned_start(runs.front().name, noon)) start = *first - 600;
    }
    runs = replay_nina(sequence, start, offset);
    for (const TargetRun& run : runs) {
        std::cout << run.name << ": " << run.frames << "/" << run.planned_frames << " Bilder";
        if (auto planned = planned_start(run.name, noon); planned && run.first_frame)
            std::cout << ", erstes Bild " << (*run.first_frame - *planned) << " s nach Plan";
        if (run.interrupted) std::cout << ", abgebrochen";
        std::cout << "\n";
    }
    std::cout << figures_text(replay_figures(runs, noon)) << "\n";
    return 0;
}
