/*
 * Builds a fixed-size window from the given content and calls a stored function when its link
 * label is pressed. The constructor stacks labels and a button in one vertical layout, in the
 * order they are created. The link label handles no clicks itself: the window watches its events
 * as a filter. The button closes the window, which also deletes it.
 */
#include "window/info_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/close_with_owner.h"

namespace zelvaro {
namespace {

// Adding the label to the window's layout makes the window its parent, so nobody else has to free
// it.
QLabel* centred_label(QVBoxLayout* layout, int top, int bottom) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(22, top, 22, bottom);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    return label;
}

}  // namespace

// Only open_website is moved out of content; the body still reads the logo and the texts from it.
InfoWindow::InfoWindow(QWidget* owner, InfoContent content)
    : QWidget(owner, Qt::Window), open_website_(std::move(content.open_website)) {
    setAttribute(Qt::WA_DeleteOnClose);
    close_with_owner(this, owner);
    close_on_escape(this);
    setWindowTitle("Info");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // the content's size, and no other

    centred_label(layout, 18, 4)->setPixmap(QPixmap::fromImage(content.logo));

    title_ = centred_label(layout, 18, 8);
    title_->setText(content.title);
    // font() yields a copy, so the larger bold face takes effect only through setFont.
    QFont bold = title_->font();
    bold.setPointSize(13);
    bold.setBold(true);
    title_->setFont(bold);

    centred_label(layout, 0, 0)->setText("Visuelle Messier-Beobachtungsplanung");

    link_ = centred_label(layout, 14, 14);
    // Set so that contact and website appear literally; QLabel would otherwise look for markup in
    // them.
    link_->setTextFormat(Qt::PlainText);
    link_->setText("Kontakt: " + content.contact + "\nWebseite: " + content.website);
    QPalette link_colour = link_->palette();
    link_colour.setColor(QPalette::WindowText, QColor("#0563c1"));
    link_->setPalette(link_colour);
    link_->setCursor(Qt::PointingHandCursor);
    link_->installEventFilter(this);

    // The licences of OpenNGC and OpenStreetMap ask for this credit wherever their data show.
    credits_ = centred_label(layout, 0, 14);
    credits_->setTextFormat(Qt::PlainText);
    credits_->setText("Größen und Helligkeiten: OpenNGC (Mattia Verga, CC BY-SA 4.0)\n"
                      "Himmelsbilder: DSS2 in Farbe über hips2fits (CDS, Straßburg)\n"
                      "Ortssuche: Nominatim, Daten © OpenStreetMap-Mitwirkende (ODbL)");

    close_ = new QPushButton("Schließen");
    auto* button_row = new QWidget;
    auto* button_layout = new QVBoxLayout(button_row);
    button_layout->setContentsMargins(0, 0, 0, 18);
    button_layout->addWidget(close_);
    layout->addWidget(button_row, 0, Qt::AlignHCenter);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

// Reacts to the press, not the release. The callback may be empty, and calling an empty
// std::function throws, hence the test. The event is passed on either way, so the label still
// receives it.
bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == link_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && open_website_)
        open_website_();
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelvaro
