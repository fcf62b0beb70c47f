/*
 * Ties secondary windows to two closing events by means of event filters. Each function creates a
 * watch that is a child of the window, so the watch goes when the window does and nobody has to
 * keep or delete it.
 */
#include "window/close_with_owner.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace zelvaro {
namespace {

class OwnerWatch : public QObject {
public:
    OwnerWatch(QWidget* window, QWidget* owner) : QObject(window), window_(window) { owner->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the owner handles its own close event, so the window closes even
        // if the owner then refuses to. A window that is already gone reads as null here.
        if (event->type() == QEvent::Close && window_) window_->close();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

// Sees the key presses that the window's children leave to it.
class EscapeWatch : public QObject {
public:
    explicit EscapeWatch(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // With WA_DeleteOnClose the deletion is deferred to the event loop, so this child
            // filter still exists when it returns.
            window_->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

}  // namespace

void close_on_escape(QWidget* window) { new EscapeWatch(window); }

void close_with_owner(QWidget* window, QWidget* owner) {
    // Without an owner there is nothing to follow, and no watch is made.
    if (owner) new OwnerWatch(window, owner);
}

}  // namespace zelvaro
