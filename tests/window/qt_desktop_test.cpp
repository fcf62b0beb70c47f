// The real desktop's message boxes, which quote servers, files and system errors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "window/desktop.h"

using namespace zelvaro;

TEST(QtDesktopMessages, MarkupInAMessageIsShownAsText) {
    for (const QString& text : {QString("Export fehlgeschlagen:\n<b>/tmp/fett</b>"),
                               QString(R"(Ortssuche fehlgeschlagen:
<img src="/dev/zero">)")}) {
        for (MessageKind kind : {MessageKind::Error, MessageKind::Warning, MessageKind::Information}) {
            Qt::TextFormat format = Qt::AutoText;
            QString shown;
            // The box is modal: look at it from inside its own event loop, then close it.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                format = box->textFormat();
                shown = box->text();
                box->grab();
                box->accept();
            });
            QtDesktop().message(nullptr, kind, text);
            EXPECT_EQ(format, Qt::PlainText);
            EXPECT_EQ(shown, text);
        }
    }
}
