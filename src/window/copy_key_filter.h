#pragma once
// Ctrl+C on the table, with either letter case: runs the copy and swallows the key, so that
// the view's own copy of the current cell never runs.
#include <QObject>
#include <functional>

namespace zelvaro {

class CopyKeyFilter : public QObject {
public:
    CopyKeyFilter(QObject* parent, std::function<void()> copy) : QObject(parent), copy_(std::move(copy)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> copy_;
};

}  // namespace zelvaro
