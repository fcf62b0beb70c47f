#include "window/close_with_owner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zelvaro {
namespace {

class OwnerWatch : public QObject {
public:
    OwnerWatch(QWidget* window, QWidget* owner) : QObject(window), window_(window) { owner->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && window_) window_->close();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void close_with_owner(QWidget* window, QWidget* owner) {
    if (owner) new OwnerWatch(window, owner);
}

}  // namespace zelvaro
