#pragma once

// The screens of the small-size timetables:
//
// | code   | class              | file                          | menu |
// |--------|--------------------|-------------------------------|------|
// | frete4 | print::PrintScreen | printing/small/small.cpp       | 613  |
// | frest4 | print::PrintScreen | printing/small/small.cpp       | 614  |
// | frero4 | print::PrintScreen | printing/small/small.cpp       | 615  |

namespace ordavia {

void registerSmallTargets();

}  // namespace ordavia
