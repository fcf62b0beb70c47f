#pragma once
// The help window's last section: the controls and keys the fixed help text does not
// explain. Each control added to the window gets one entry here.
#include <span>
#include <string>

namespace zelvaro {

struct HelpControl {
    const char* name;  // the caption or key, as the window shows it
    const char* text;  // one sentence or two
};

// In the order the window shows them: the form, the table, the keys.
std::span<const HelpControl> help_controls();

// The section as the help window shows it: the heading "Weitere Bedienelemente", then one
// line "name: text" per control, with no final line break.
std::string help_controls_section();

}  // namespace zelvaro
