// SPDX-License-Identifier: MIT
#include "JsonFields.h"

#include <QJsonDocument>

// Turns the programs' standard C++ values into Qt's JSON types. The small makers give texts,
// arrays and objects, JoinedJson merges two objects, and IndentedJson turns the finished one into
// text.
QString JsonText(const std::string& Text) { return QString::fromStdString(Text); }

QJsonArray JsonNumbers(const std::vector<double>& Values) {
  QJsonArray array;
  // JSON has no NaN or infinity; Qt writes such a value as null.
  for (const double value : Values) array.append(value);
  return array;
}

QJsonArray JsonTexts(const std::vector<std::string>& Texts) {
  QJsonArray array;
  for (const std::string& text : Texts) array.append(JsonText(text));
  return array;
}

QJsonObject EstimateJson(const MedianEstimate& Estimate) {
  return {{"median", Estimate.Median}, {"low", Estimate.Low}, {"high", Estimate.High},
          {"coverage", Estimate.Coverage}, {"count", Estimate.Count}, {"effectiveCount", Estimate.EffectiveCount}};
}

QJsonArray LoadJson(const std::array<double, 3>& Load) { return QJsonArray{Load[0], Load[1], Load[2]}; }

QJsonArray ProcessorsJson(const std::vector<int>& Processors) {
  QJsonArray processors;
  for (int processor : Processors) processors.append(processor);
  return processors;
}

QJsonObject JoinedJson(QJsonObject First, const QJsonObject& Second) {
  // insert replaces the value of a name already there, which lets Second win: {a: 1, b: 2} joined
  // with {b: 3} gives {a: 1, b: 3}. First is a copy, so the caller's object does not change.
  for (auto member = Second.begin(); member != Second.end(); ++member) First.insert(member.key(), member.value());
  return First;
}

std::string IndentedJson(const QJsonObject& Object) {
  return QJsonDocument(Object).toJson(QJsonDocument::Indented).toStdString();
}
