#pragma once

// The slot texts live in the test support library.
#include "support/slottexts.h"
