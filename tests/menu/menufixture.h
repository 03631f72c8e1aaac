#pragma once

// The main window with its menu lives in the test support library.
#include "support/menufixture.h"
