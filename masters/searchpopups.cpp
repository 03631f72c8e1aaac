/*
 * Builds the pop-up for one kind of search, runs it and reports whether a row was picked.
 */
#include "masters/searchpopups.h"

#include "masters/mastereditors.h"
#include "masters/searchpopup.h"

namespace ordavia::masters {

namespace {

bool runSearch(Search search, QWidget* parent) {
    // Only the class-group pop-up words its captions by this option; the others get 0.
    SearchPopup popup(searchDescriptor(search, search == Search::Class ? prestudOption() : 0), parent);
    popup.run();
    return popup.picked();
}

}  // namespace

bool fseekt(QWidget* parent) { return runSearch(Search::Teacher, parent); }
bool fseeks(QWidget* parent) { return runSearch(Search::Class, parent); }
bool fseekr(QWidget* parent) { return runSearch(Search::Room, parent); }
bool fseekv(QWidget* parent) { return runSearch(Search::Subject, parent); }

}  // namespace ordavia::masters
