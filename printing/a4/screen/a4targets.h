#pragma once

namespace ordavia {

// Registers the A4 sheet screens with the screen registry, once at start:
//
// | code   | class               | file             | menu |
// |--------|---------------------|------------------|------|
// | frete6 | a4::SheetScreen     | sheetscreen.cpp  | 626  |
// | frest6 | a4::SheetScreen     | sheetscreen.cpp  | 627  |
// | frero6 | a4::SheetScreen     | sheetscreen.cpp  | 628  |
void registerA4Targets();

}  // namespace ordavia
