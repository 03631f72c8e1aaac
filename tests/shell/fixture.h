#pragma once

// The program-folder fixture lives in the test support library.
#include "support/folder.h"
