#include "masters/searchpopups.h"

// Filled in by the search pop-up screens.
namespace ordavia::masters {

bool fseekt(QWidget*) { return false; }
bool fseeks(QWidget*) { return false; }
bool fseekr(QWidget*) { return false; }
bool fseekv(QWidget*) { return false; }

}  // namespace ordavia::masters
