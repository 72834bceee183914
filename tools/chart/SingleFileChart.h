// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ScenePicture.h"

struct ChartArguments;

// What tessarine-chart does with a file that is drawn alone (a ranking, a
// comparison, a sweep): refuses other files beside it ("x.json is a sweep: a
// sweep is drawn alone"), lets Lay read the file and lay its picture out,
// writes the picture and names the file written. Returns the exit status
// after saying why on standard error: 2 for a file Lay refuses
// (ChartInputError), 1 for a picture that cannot be written.
int DrawSingleFile(const ChartArguments& Arguments, const QString& Kind,
                   const std::function<std::unique_ptr<ScenePicture>(const QString& FileName)>& Lay);
