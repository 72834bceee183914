// SPDX-License-Identifier: MIT
#include "Random.h"

uint32_t RandomState = 0;
