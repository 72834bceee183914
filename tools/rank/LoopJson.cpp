// SPDX-License-Identifier: MIT
#include "LoopJson.h"

#include <QJsonObject>

#include "JsonFields.h"
#include "LoopCrossings.h"

// Turns loop spans into JSON arrays, either as plain offsets from the entry or, once PlaceLoops
// has set them at a position in the 64-byte line, as byte ranges with the boundaries they cross.
QJsonArray LoopSpansJson(const std::vector<LoopSpan>& Loops) {
  QJsonArray array;
  for (const LoopSpan& loop : Loops)
    array.append(QJsonObject{{"name", JsonText(loop.Name)}, {"start", loop.Start}, {"end", loop.End}});
  return array;
}

QJsonArray PlacedLoopsJson(const std::vector<LoopSpan>& Loops, int Position) {
  QJsonArray array;
  for (const PlacedLoop& loop : PlaceLoops(Loops, Position)) {
    // Stays an empty array for a loop that crosses nothing, so the "crosses" key is present either
    // way.
    QJsonArray crosses;
    if (loop.Crosses16) crosses.append(16);
    if (loop.Crosses32) crosses.append(32);
    if (loop.Crosses64) crosses.append(64);
    array.append(QJsonObject{{"name", JsonText(loop.Name)},
                             {"first", loop.First},
                             {"last", loop.Last},
                             {"crosses", crosses}});
  }
  return array;
}
