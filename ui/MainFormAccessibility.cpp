// SPDX-License-Identifier: MIT
// What screen readers say of the main window's controls: each field is named
// by the label beside it (its buddy) or by what it shows, and the fields whose
// colour is a verdict carry it in words too.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ClickableLineEdit.h"
#include "FieldMeaning.h"
#include "MainUnit.h"

namespace {

// The main window is a frame named by its title, as a main window is (a
// plain top-level widget would be an unnamed filler), and its Panel1 is a
// tool bar, not a frame.
QAccessibleInterface* MainWindowAccessible(const QString& ClassName, QObject* Object) {
  if (!Object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(Object);
  if (ClassName == QLatin1String("TMainForm")) return new QAccessibleWidget(widget, QAccessible::Window);
  if (ClassName == QLatin1String("QFrame") && widget->objectName() == QLatin1String("Panel1") &&
      qobject_cast<TMainForm*>(widget->window()) != nullptr)
    return new QAccessibleWidget(widget, QAccessible::ToolBar);
  return nullptr;
}

}  // namespace

void TMainForm::nameControls() {
  static const bool installed = [] {
    QAccessible::installFactory(MainWindowAccessible);
    return true;
  }();
  (void)installed;

  const std::pair<QLabel*, QLineEdit*> buddies[] = {
      {Label1, ValidationEdit},
      {Label2, RuntimeEdit},
      {Label3, SpreadBench1Edit},
      {Label4, SpreadBench2Edit},
      {Label5, MaxSpreadBenchPercentageEdit},
      {Label6, FunctionNameEdit},
      {Label7, AlignMaxSpreadBenchPercentageEdit},
      {Label8, AlignFunctionName1Edit},
      {Label9, AlignFunctionName2Edit},
      {Label10, AlignSpreadBench1Edit},
      {Label11, AlignSpreadBench2Edit},
  };
  // The buddy relation tells a screen reader which label belongs to the
  // field; the name is set as well, as not every reader follows it.
  for (const auto& [label, edit] : buddies) {
    label->setBuddy(edit);
    edit->setAccessibleName(label->text());
  }
  // Fields without a label of their own: named by what they show.
  AlignCheckEdit->setAccessibleName(QStringLiteral("Align Check result"));
  Edit1->setAccessibleName(QStringLiteral("Benchmark result values"));
  ReportRichEdit->setAccessibleName(QStringLiteral("Report"));
  Panel1->setAccessibleName(QStringLiteral("Tool bar"));
}

void TMainForm::describeColour(ResultField Field, FieldColour Colour) {
  Edit(Field)->setAccessibleDescription(FieldColourMeaning(Field, Colour));
}
