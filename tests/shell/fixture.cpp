// The fixture is compiled once, in the test support library, which every test
// program links; this unit stays empty for the test programs that list it.
