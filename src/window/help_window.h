#pragma once
// The detailed help: a read-only, wrapping text in a window of its own.
#include <QWidget>

class QTextEdit;

namespace zelvaro {

// 22 lines: a title, then seven blocks of a heading and one long body line; no final line break.
extern const char* const HELP_TEXT;

// A top-level window owned by `owner` (closed and freed with it, and freed when closed),
// 760 × 620 and resizable, titled "Zelvaro – Ausführliche Hilfe": HELP_TEXT, an empty line,
// then the section of help_controls.h.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);
    QTextEdit* text_area() const { return text_; }

private:
    QTextEdit* text_;
};

}  // namespace zelvaro
