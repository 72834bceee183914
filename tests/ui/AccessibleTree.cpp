// SPDX-License-Identifier: MIT
// Prints the main window's and the About box's accessible trees as a screen
// reader gets them from Qt: role, name and description of every object, with
// the object name, indented by depth. Not a test: for the notes and for
// checking a change by eye.
//   QT_QPA_PLATFORM=offscreen tessarine_accessible_tree
#include <QAccessible>
#include <QApplication>
#include <QMetaEnum>
#include <QTest>
#include <cstdio>

#include "AboutUnit.h"
#include "CandidateUnit.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"

namespace {

void Print(QAccessibleInterface* Accessible, int Depth) {
  if (Accessible == nullptr) return;
  const QString role = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(Accessible->role()));
  const QObject* object = Accessible->object();
  QString line = QStringLiteral("%1 \"%2\"").arg(role, Accessible->text(QAccessible::Name));
  if (const QString description = Accessible->text(QAccessible::Description); !description.isEmpty())
    line += QStringLiteral(" description \"%1\"").arg(description);
  if (object != nullptr && !object->objectName().isEmpty()) line += QStringLiteral(" [%1]").arg(object->objectName());
  if (Accessible->state().invisible) line += QStringLiteral(" (hidden)");
  if (Accessible->state().focusable) line += QStringLiteral(" focusable");
  std::printf("%*s%s\n", Depth * 2, "", qPrintable(line));
  // The candidate list's 101 entries are alike: the first two stand for them.
  const int count = Accessible->childCount();
  const bool list = object != nullptr && object->objectName() == QLatin1String("FunctionSelectionRadioGroup");
  for (int index = 0; index < count; ++index) {
    if (list && index == 2) {
      std::printf("%*s... %d entries in all\n", (Depth + 1) * 2, "", count);
      break;
    }
    Print(Accessible->child(index), Depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  CallAlignmentFillers();
  QApplication application(argc, argv);
  TMainForm window({});
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  Print(QAccessible::queryAccessibleInterface(&window), 0);
  TAboutForm about;
  about.show();
  if (!QTest::qWaitForWindowExposed(&about)) return 1;
  Print(QAccessible::queryAccessibleInterface(&about), 0);
  return 0;
}
