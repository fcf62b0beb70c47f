// "Hilfe" and "Info": windows of their own, as many as the user opens, none modal.
#include <QUrl>

#include "base/app_info.h"
#include "window/help_window.h"
#include "window/info_window.h"
#include "window/zelvaro.h"

namespace zelvaro {

void Zelvaro::show_help() { (new HelpWindow(root_))->show(); }

void Zelvaro::show_info() {
    Desktop* desktop = setup_.desktop;
    InfoContent content{logo_image_, window_title(), qt_text(CONTACT_EMAIL), qt_text(WEBSITE),
                        [desktop] { desktop->open_url(QUrl(qt_text(WEBSITE))); }};
    (new InfoWindow(root_, std::move(content)))->show();
}

}  // namespace zelvaro
