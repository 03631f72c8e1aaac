#pragma once

// The print screens of the later printouts on the frame: the mark page they
// share (the small timetables' families of printing/small among them), and
// the period totals frete5, frete7, frete8, frest5, frest7, frero5, fresubj7
// (619-625), whose print pages show and press their listings (totalspage.h).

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

const PrintFamily& frete5();
const PrintFamily& frete7();
const PrintFamily& frest5();
const PrintFamily& frero5();
// The later period totals: frete8 (621), frest7 (623), fresubj7 (625).
const PrintFamily& frete8();
const PrintFamily& frest7();
const PrintFamily& fresubj7();

}  // namespace ordavia::print
