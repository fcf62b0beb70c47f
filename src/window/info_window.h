#pragma once
// The info window: logo, name and version, what the program is for, contact and website, and
// where the data it shows come from, under which licences.
#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace zelvaro {

struct InfoContent {
    QImage logo;                        // shown as it is
    QString title;                      // "Zelvaro 1.0.0"
    QString contact;                    // an e-mail address
    QString website;                    // shown and opened
    std::function<void()> open_website; // on a left press anywhere on the contact or website line
};

// A top-level window owned by `owner` (closed and freed with it, and freed when closed) whose
// size follows its content and cannot be changed.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    InfoWindow(QWidget* owner, InfoContent content);
    QLabel* title_label() const { return title_; }
    QLabel* link_label() const { return link_; }
    QLabel* credits_label() const { return credits_; }
    QPushButton* close_button() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> open_website_;
    QLabel* title_;
    QLabel* link_;
    QLabel* credits_;
    QPushButton* close_;
};

}  // namespace zelvaro
