// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Writes "<program>: <message>" to standard error.
void WriteErrorToStandardError(const QString& Message);
