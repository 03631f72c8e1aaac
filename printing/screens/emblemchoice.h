#pragma once

// The emblem choice of a print page: the five emblem captions as radio
// buttons of one group, the school's emblem with the tooltip that says where
// it is set.

class QButtonGroup;
class QGridLayout;
class QWidget;

namespace ordavia::print {

// How the choices stand in their grid: three down each column, or three
// across each row under `top` rows of the grid.
enum class EmblemOrder { DownColumns, AcrossRows };

// The choices in `grid` of `box`, button `i` (1..5) of `group` the i-th.
void addEmblemButtons(QButtonGroup* group, QWidget* box, QGridLayout* grid, EmblemOrder order, int top = 0);

}  // namespace ordavia::print
