#pragma once
// Waiting in a test for what the event loop brings.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace zelvaro::testing {

// Runs the event loop until `done` holds or `limit_ms` have passed; whether it holds then.
inline bool wait_until(const std::function<bool()>& done, int limit_ms = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs the event loop for `ms`: only for a check that nothing more happens, which has no
// condition to wait for.
inline void let_events_run(int ms) { wait_until([] { return false; }, ms); }

}  // namespace zelvaro::testing
