#pragma once
// The hover help of a control: a borderless pop-up that opens at once beside the pointer
// when the pointer enters the control and closes when it leaves, by whatever path: a list or
// menu opening over it, a click, a key, the window losing focus.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTimer;
class QWidget;

namespace zelvaro {

enum class PopupBorder { solid, none };

// A pop-up label without a window frame: inner margins, text wrapped at 330 pixels, with a
// solid border or none.
QLabel* make_popup_label(QWidget* owner, const QString& text, int margin_x, int margin_y, PopupBorder border);

// Closes every hover pop-up of the program but `kept`, so that two never stand side by side.
void close_other_popups(const QWidget* kept);

class Tooltip : public QObject {
    Q_OBJECT
public:
    Tooltip(QWidget* widget, QString text);

    void show();
    void hide();
    QLabel* popup() const { return qobject_cast<QLabel*>(popup_.data()); }
    const QString& text() const { return text_; }
    QWidget* widget() const { return widget_; }
    // A control whose meaning changes (a command not available here) says so from the next hover on.
    void set_text(QString text) { text_ = std::move(text); }
    // A help that follows the form: what `more` says (empty: nothing) is added below the text
    // at each opening.
    void set_addition(std::function<QString()> more) { more_ = std::move(more); }
    // The text as it opens now.
    QString shown_text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pointer is no longer over the control, or something else took the screen.
    bool gone() const;

    QWidget* widget_;
    QString text_;
    std::function<QString()> more_;
    // A widget pointer: events still reach the label while it is being destroyed.
    QPointer<QWidget> popup_;
    QTimer* watch_ = nullptr;  // while open: the pointer's path that sends no leave
};

}  // namespace zelvaro
