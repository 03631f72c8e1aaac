#pragma once

// The print screens of the small-size and period-total printouts on the
// frame: frete4, frest4, frero4 (menu 613, 614, 615; small timetables) and
// frete5, frete7, frest5, frero5 (619, 620, 622, 624; period totals). Their
// mark pages are whole; the small timetables' print pages say that the
// printout is not in this version yet, the period totals' show and press
// their listings (totalspage.h).

#include "printing/screens/printfamily.h"

namespace ordavia::print {

// The grid layouts and prefix sets of the later print screens' mark page.
enum class MarkGrid { T, S10, S8, R };
// Key set A (totals and combined: clear F4, mark F5, show F6, search F7)
// or B (small: clear F5, mark F6, show F7, search F8; F4 the third page).
enum class KeySet { A, B };

// The columns of a mark page's grid: the mark `markField` first.
QList<MarkColumn> markColumns(MarkGrid grid, const QString& markField);
// A class's own columns after its code, alike on every class mark grid.
QList<MarkColumn> classDetailColumns();
// The prefix boxes of an owner kind's mark page, with their blank tests.
QList<PrefixChoice> markPrefixes(Owner owner);

// The mark page every later print screen shares, for one owner kind: its
// tab caption, grid, prefix set with its blank tests, buttons, keys, notes,
// the write at every cell exit and its refusal. The print pages are the
// caller's.
PrintFamily framedFamily(const QString& code, const QString& title, MarkGrid grid, const QString& markField,
                         KeySet keys, const QString& helpHint, const QString& helpTopic);

// The text of a print page whose printout is not in this version yet.
QString notInThisVersion();

const PrintFamily& frete4();
const PrintFamily& frest4();
const PrintFamily& frero4();
const PrintFamily& frete5();
const PrintFamily& frete7();
const PrintFamily& frest5();
const PrintFamily& frero5();
// The later period totals: frete8 (621), frest7 (623), fresubj7 (625).
const PrintFamily& frete8();
const PrintFamily& frest7();
const PrintFamily& fresubj7();

}  // namespace ordavia::print
