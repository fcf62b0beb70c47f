#pragma once
// Tab goes through the window as one reads it: line by line from the top, left to right in
// each line, whatever the flowing bands have wrapped where.
#include <QRect>
#include <vector>

class QWidget;

namespace zelvaro {

// The order in which to visit boxes (screen or window coordinates): boxes whose vertical
// middles lie within one another's height form a line; lines from the top, each from the left.
std::vector<size_t> reading_order(const std::vector<QRect>& boxes);

// Chains the Tab order of every visible control inside `window` in reading order. Called again
// whenever the layout has moved the controls.
void follow_reading_order(QWidget* window);

}  // namespace zelvaro
