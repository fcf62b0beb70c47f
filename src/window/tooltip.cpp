/*
 * Builds plain-text pop-up labels and shows one while the pointer is over a widget. The event
 * filter turns enter and leave into show and hide; each showing gets a new label, sized first,
 * then placed at the pointer, then shown.
 */
#include "window/tooltip.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include "window/screen_fit.h"

namespace zelvaro {

QLabel* make_popup_label(QWidget* owner, const QString& text, int margin_x, int margin_y, PopupBorder border) {
    constexpr int WRAP = 330;
    auto* label = new QLabel(text, owner, Qt::ToolTip | Qt::FramelessWindowHint);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setIndent(0);  // no extra indent beside the border
    // Padding inside the border, in the tooltip colours; a frame would draw its border
    // inside the margins instead.
    const QString base = label->palette().color(QPalette::ToolTipBase).name();
    const QString ink = label->palette().color(QPalette::ToolTipText).name();
    label->setStyleSheet(QString("QLabel { background-color: %1; color: %2; padding: %3px %4px; border: %5; }")
                             .arg(base, ink)
                             .arg(margin_y)
                             .arg(margin_x)
                             .arg(border == PopupBorder::solid ? "1px solid " + ink : QString("none")));
    QFontMetrics metrics(label->font());
    int natural = 0;
    // The widest line decides, since line breaks in the text are kept.
    for (const QString& line : text.split('\n')) natural = std::max(natural, metrics.horizontalAdvance(line));
    if (natural > WRAP) {
        label->setWordWrap(true);
        // The width includes padding and border, so that the text itself keeps 330 pixels: with
        // margin_x 8 and a solid border, 330 + 16 + 2 = 348.
        label->setFixedWidth(WRAP + 2 * margin_x + (border == PopupBorder::solid ? 2 : 0));
    }
    // Callers place the label by its size before it is shown, so the size must be settled here.
    label->adjustSize();
    return label;
}

Tooltip::Tooltip(QWidget* widget, QString text) : QObject(widget), widget_(widget), text_(std::move(text)) {
    widget_->installEventFilter(this);
}

void Tooltip::show() {
    if (popup_ || text_.isEmpty()) return;
    popup_ = make_popup_label(widget_, text_, 8, 5, PopupBorder::solid);
    place_popup(popup_, QCursor::pos(), QPoint(14, 14));
    popup_->show();
}

void Tooltip::hide() {
    if (!popup_) return;
    popup_->close();
    // The label deletes itself once closed; the next enter builds another.
    popup_ = nullptr;
}

bool Tooltip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Enter) show();
        else if (event->type() == QEvent::Leave) hide();
    }
    // Events are only observed, so the widget still handles them.
    return false;
}

}  // namespace zelvaro
