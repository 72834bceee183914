// SPDX-License-Identifier: MIT
#include "FieldMeaning.h"

// Chooses by field first, then by colour, as one colour reads differently per field: Red is
// "Failed" for ValidationEdit but "spread above 5 percent" for MaxSpreadBenchPercentageEdit. Pairs
// without a meaning give an empty string, with which TMainForm::describeColour clears the earlier
// description.
QString FieldColourMeaning(ResultField Field, FieldColour Colour) {
  switch (Field) {
    case ResultField::ValidationEdit:
    case ResultField::AlignCheckEdit:
      switch (Colour) {
        case FieldColour::Blue: return QStringLiteral("Running");
        case FieldColour::Green: return QStringLiteral("Passed");
        case FieldColour::Red: return QStringLiteral("Failed");
        case FieldColour::Info:
        case FieldColour::Yellow: return {};
      }
      // Reached when Colour matches no case above.
      return {};
    case ResultField::MaxSpreadBenchPercentageEdit:
      // The limits of the spread's colours (ReportAnalyses.cpp).
      switch (Colour) {
        case FieldColour::Green: return QStringLiteral("spread within 2 percent");
        case FieldColour::Yellow: return QStringLiteral("spread above 2 percent");
        case FieldColour::Red: return QStringLiteral("spread above 5 percent");
        case FieldColour::Info:
        case FieldColour::Blue: return {};
      }
      return {};
    default: return {};
  }
}
