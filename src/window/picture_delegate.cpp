/*
 * Paints column 0 in two layers, the style's ordinary item background and then the model's pixmap,
 * and leaves the other columns to the base class. The fixed height from sizeHint gives the picture
 * its room.
 */
#include "window/picture_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace zelvaro {

void PictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption has just taken the picture from the model as an icon. Without clearing both
    // the icon and its feature flag, the style would draw it a second time in its own size and
    // place.
    background.icon = {};
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    // An option without a widget falls back to the application's style.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull()) painter->drawPixmap(option.rect.topLeft(), picture);
}

QSize PictureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    return {size.width(), ROW_HEIGHT};
}

}  // namespace zelvaro
