#pragma once
// Draws each cell into its 90-pixel row: the picture column shows its 400 × 90 picture at
// the cell's top-left corner, unscaled; text cells keep the standard look.
#include <QStyledItemDelegate>

namespace zelvaro {

inline constexpr int ROW_HEIGHT = 90;

class PictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zelvaro
