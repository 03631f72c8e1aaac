// fseekt, fseeks, fseekr, fseekv (no menu code): search and pick a teacher, class, room or subject code.
#pragma once

class QWidget;

namespace ordavia::masters {

// The search pop-ups of teachers, class groups, rooms and subject codes.
// Each works on its table's work area: a pick moves the table to the chosen
// row and, in pick mode dta(32) = 1, also makes it current in dta(1..3);
// Esc goes back to the row it started on. Answers whether a row was picked.
bool fseekt(QWidget* parent = nullptr);
bool fseeks(QWidget* parent = nullptr);
bool fseekr(QWidget* parent = nullptr);
bool fseekv(QWidget* parent = nullptr);

}  // namespace ordavia::masters
