// SPDX-License-Identifier: MIT
// The controls of the main window, in the window's own order, each at its
// design position (left, top, width, height in pixels).
// The object names, Label1 to Label11, Edit1, BitBtn1 and Panel1 among them,
// are the window's published names: kept on purpose (docs/ARCHITECTURE.md).
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

#include "BatchSwitches.h"
#include "CandidateRegistry.h"
#include "ClickableLineEdit.h"
#include "Glyphs.h"
#include "MainUnit.h"
#include "NameLineEdit.h"
#include "RadioGroup.h"
#include "ReadableText.h"
#include "WrappedCheckBox.h"

namespace {

template <class Control>
Control* Place(Control* control, const char* Name, const QRect& Geometry) {
  control->setObjectName(QLatin1String(Name));
  control->setGeometry(Geometry);
  return control;
}

// Labels size themselves to their caption, as the design's widths are those
// of the captions in the design font: a wider font widens them.
QLabel* MakeLabel(QWidget* Parent, const char* Name, const QRect& Geometry, const QString& Caption) {
  QLabel* label = Place(new QLabel(Caption, Parent), Name, Geometry);
  label->resize(qMax(Geometry.width(), label->sizeHint().width()), Geometry.height());
  return label;
}

// From the check box's left edge (24) to the candidate list (136), less a gap.
constexpr int CheckBoxRoomBesideList = 136 - 24 - 4;

QPushButton* MakeButton(QWidget* Parent, const char* Name, const QRect& Geometry, const QString& Caption) {
  return Place(new QPushButton(Caption, Parent), Name, Geometry);
}

// The info colours: the system's tooltip colours, for results the user
// cannot edit. Some dark palettes pair a light tooltip background with light
// text: then the text turns black.
void UseInfoColours(QWidget* Control) {
  QPalette palette = Control->palette();
  const QColor background = QApplication::palette().color(QPalette::ToolTipBase);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Text,
                   ReadableTextOn(background, QApplication::palette().color(QPalette::ToolTipText)));
  Control->setPalette(palette);
}

enum class EditKind { Result, ResultNoTabStop, Ordinary, Hidden };

// A one-line edit whose design text repeats its name; start-up empties it.
template <class Edit = QLineEdit>
Edit* MakeEdit(QWidget* Parent, const char* Name, const QRect& Geometry, EditKind Kind) {
  auto* edit = Place(new Edit(QLatin1String(Name), Parent), Name, Geometry);
  if (Kind == EditKind::Result || Kind == EditKind::ResultNoTabStop) {
    edit->setReadOnly(true);
    UseInfoColours(edit);
  }
  if (Kind == EditKind::ResultNoTabStop) edit->setFocusPolicy(Qt::ClickFocus);
  if (Kind == EditKind::Hidden) edit->hide();
  return edit;
}

// A glyph-only button: screen readers say its action (AccessibleName).
QToolButton* MakeToolButton(QWidget* Parent, const char* Name, const QRect& Geometry, const QString& Glyph,
                            const QString& AccessibleName) {
  auto* button = Place(new QToolButton(Parent), Name, Geometry);
  button->setAccessibleName(AccessibleName);
  button->setAutoRaise(true);
  button->setIcon(ToolButtonGlyph(Glyph));
  button->setIconSize(QSize(16, 16));
  return button;
}

QStringList CandidateNames() {
  QStringList names;
  for (const CandidateEntry& entry : CandidateTable()) names.append(entry.DisplayName);
  return names;
}

}  // namespace

void TMainForm::createControls() {
  createClientArea();
  Label1 = MakeLabel(ClientArea, "Label1", {8, 56, 46, 13}, QStringLiteral("Validation"));
  Label2 = MakeLabel(ClientArea, "Label2", {8, 144, 54, 13}, QStringLiteral("Benchmark"));
  Label3 = MakeLabel(ClientArea, "Label3", {935, 56, 71, 13}, QStringLiteral("SpreadBench1"));
  Label4 = MakeLabel(ClientArea, "Label4", {935, 96, 71, 13}, QStringLiteral("SpreadBench2"));
  Label5 = MakeLabel(ClientArea, "Label5", {935, 136, 74, 13}, QStringLiteral("Max Spread [%]"));
  Label6 = MakeLabel(ClientArea, "Label6", {935, 176, 72, 13}, QStringLiteral("Function Name"));
  Label7 = MakeLabel(ClientArea, "Label7", {935, 384, 97, 13}, QStringLiteral("Alignment Spread[%]"));
  Label8 = MakeLabel(ClientArea, "Label8", {935, 424, 81, 13}, QStringLiteral("Function Name 1"));
  Label9 = MakeLabel(ClientArea, "Label9", {935, 464, 81, 13}, QStringLiteral("Function Name 2"));
  Label10 = MakeLabel(ClientArea, "Label10", {935, 304, 94, 13}, QStringLiteral("AlignSpreadBench1"));
  Label11 = MakeLabel(ClientArea, "Label11", {935, 344, 94, 13}, QStringLiteral("AlignSpreadBench2"));
  ValidateButton = MakeButton(ClientArea, "ValidateButton", {32, 104, 75, 25}, QStringLiteral("Validate"));
  ValidationEdit = MakeEdit(ClientArea, "ValidationEdit", {8, 72, 121, 21}, EditKind::ResultNoTabStop);

  BitBtn1 = MakeButton(ClientArea, "BitBtn1", {967, 536, 75, 25}, QStringLiteral("&Close"));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

  createReportPane();
  BenchmarkButton = MakeButton(ClientArea, "BenchmarkButton", {32, 192, 75, 25}, QStringLiteral("Benchmark"));
  RuntimeEdit = MakeEdit(ClientArea, "RuntimeEdit", {8, 160, 121, 21}, EditKind::ResultNoTabStop);

  FunctionSelectionRadioGroup = Place(new RadioGroup(QStringLiteral("Function Selection"), 2, ClientArea),
                                      "FunctionSelectionRadioGroup", {136, 56, 402, 505});
  FunctionSelectionRadioGroup->SetItems(CandidateNames());
  FunctionSelectionRadioGroup->SetItemIndex(0);  // before the handler is connected

  BenchmarkAllButton = MakeButton(ClientArea, "BenchmarkAllButton", {768, 520, 97, 41}, QStringLiteral("Benchmark All"));
  SpreadBench1Edit = MakeEdit(ClientArea, "SpreadBench1Edit", {935, 72, 121, 21}, EditKind::ResultNoTabStop);
  SpreadBench2Edit = MakeEdit(ClientArea, "SpreadBench2Edit", {935, 112, 121, 21}, EditKind::ResultNoTabStop);
  ValidateAllButton = MakeButton(ClientArea, "ValidateAllButton", {648, 520, 97, 41}, QStringLiteral("Validate All"));
  ClearButton = MakeButton(ClientArea, "ClearButton", {552, 520, 75, 17}, QStringLiteral("Clear"));
  MaxSpreadBenchPercentageEdit = MakeEdit<ClickableLineEdit>(ClientArea, "MaxSpreadBenchPercentageEdit",
                                                             {935, 152, 121, 21}, EditKind::ResultNoTabStop);
  FunctionNameEdit =
      MakeEdit<NameLineEdit>(ClientArea, "FunctionNameEdit", {935, 192, 121, 21}, EditKind::ResultNoTabStop);

  createToolBar();
  BenchTestButton = MakeButton(ClientArea, "BenchTestButton", {959, 264, 75, 25}, QStringLiteral("Bench Test"));
  AlignFunctionName1Edit =
      MakeEdit<NameLineEdit>(ClientArea, "AlignFunctionName1Edit", {935, 440, 121, 21}, EditKind::Result);
  AlignFunctionName2Edit =
      MakeEdit<NameLineEdit>(ClientArea, "AlignFunctionName2Edit", {935, 480, 121, 21}, EditKind::Result);
  AlignMaxSpreadBenchPercentageEdit =
      MakeEdit(ClientArea, "AlignMaxSpreadBenchPercentageEdit", {935, 400, 121, 21}, EditKind::Result);
  AlignMaxSpreadBenchPercentageEdit->setToolTip(
      QStringLiteral("Spread due to differences in code alignment inclusive measurement errors"));
  SpreadTestButton = MakeButton(ClientArea, "SpreadTestButton", {959, 224, 75, 25}, QStringLiteral("Spread Test"));
  CleanResultsButton = MakeButton(ClientArea, "CleanResultsButton", {552, 544, 75, 17}, QStringLiteral("Clean Results"));
  CleanResultsButton->setToolTip(
      QStringLiteral("Removes multiple results from same function. Preserves the fastest result"));
  AlignSpreadBench1Edit = MakeEdit(ClientArea, "AlignSpreadBench1Edit", {935, 320, 121, 21}, EditKind::Result);
  AlignSpreadBench2Edit = MakeEdit(ClientArea, "AlignSpreadBench2Edit", {935, 360, 121, 21}, EditKind::Result);
  Edit1 = MakeEdit(ClientArea, "Edit1", {16, 328, 121, 21}, EditKind::Hidden);
  // Its caption needs more room than lies between it and the list in every
  // font we know; it breaks into two lines in the free space below.
  ShowErrorDialogCheckBox = Place(
      new WrappedCheckBox(QStringLiteral("ShowErrorDialogCheckBox"), CheckBoxRoomBesideList, ClientArea),
      "ShowErrorDialogCheckBox", {24, 296, 97, 17});
  ShowErrorDialogCheckBox->resize(ShowErrorDialogCheckBox->size().expandedTo(ShowErrorDialogCheckBox->sizeHint()));
  AlignCheckButton = MakeButton(ClientArea, "AlignCheckButton", {32, 398, 75, 25}, QStringLiteral("Align Check"));
  AlignCheckEdit = MakeEdit(ClientArea, "AlignCheckEdit", {8, 360, 121, 21}, EditKind::Ordinary);

  const BatchSwitches batch = ParseBatchSwitches(arguments_);
  if (!batch.Benchmark && !batch.Validate) createSaveDialog();

  edits_ = {ValidationEdit,        RuntimeEdit,           SpreadBench1Edit,
            SpreadBench2Edit,      MaxSpreadBenchPercentageEdit, FunctionNameEdit,
            AlignSpreadBench1Edit, AlignSpreadBench2Edit, AlignMaxSpreadBenchPercentageEdit,
            AlignFunctionName1Edit, AlignFunctionName2Edit, AlignCheckEdit,
            Edit1};
  buttons_ = {ValidateButton, BenchmarkButton, ValidateAllButton, BenchmarkAllButton, BenchTestButton};
}

void TMainForm::createSaveDialog() {
  SaveDialog = new QFileDialog(this);
  SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
  SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog->setFileMode(QFileDialog::AnyFile);
  SaveDialog->setSizeGripEnabled(true);
  // A name typed without an extension gets ".txt".
  SaveDialog->setDefaultSuffix(QStringLiteral("txt"));
}

void TMainForm::createReportPane() {
  ReportRichEdit = Place(new QPlainTextEdit(ClientArea), "ReportRichEdit", {544, 56, 385, 449});
  ReportRichEdit->setReadOnly(true);
  ReportRichEdit->setUndoRedoEnabled(false);
  ReportRichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  ReportRichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ReportRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ReportRichEdit->setFocusPolicy(Qt::ClickFocus);
  UseInfoColours(ReportRichEdit);
}

// The controls sit at fixed places on ClientArea, which is as large as the
// design's client area or as the window, whichever is larger; a window that
// is smaller (the screen cannot hold it at the scale in use) scrolls it, so
// every control stays reachable. Without a frame: at the design size nothing
// shows of the scroll area and every control is where the design puts it.
void TMainForm::createClientArea() {
  ClientScrollArea = new QScrollArea(this);
  ClientScrollArea->setObjectName(QStringLiteral("ClientScrollArea"));
  ClientScrollArea->setFrameShape(QFrame::NoFrame);
  // Not in the tab order: Tab goes from control to control, as before.
  ClientScrollArea->setFocusPolicy(Qt::NoFocus);
  ClientScrollArea->setWidgetResizable(true);
  ClientScrollArea->setGeometry(rect());
  ClientArea = new QWidget;
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setMinimumSize(ClientSize);
  ClientArea->installEventFilter(this);
  ClientScrollArea->setWidget(ClientArea);
}

// The tool bar along the top, across the whole width (see eventFilter).
void TMainForm::createToolBar() {
  Panel1 = Place(new QFrame(ClientArea), "Panel1", {0, 0, 1064, 41});
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SaveReportSpeedButton = MakeToolButton(Panel1, "SaveReportSpeedButton", {16, 8, 23, 22}, QStringLiteral("save"),
                                         QStringLiteral("Save Report"));
  PrintReportSpeedButton = MakeToolButton(Panel1, "PrintReportSpeedButton", {48, 8, 23, 22},
                                          QStringLiteral("print"), QStringLiteral("Print Report"));
  SpeedButton1 = MakeToolButton(Panel1, "SpeedButton1", {795, 8, 23, 22}, QStringLiteral("about"),
                                QStringLiteral("About"));
}

// Tab goes by position, not by the window's order: the left column top to
// bottom, the list, the report pane with its buttons, the right column, the
// tool bar, and the close button last. Fields that are no tab stop stand in
// their places too; Tab passes them.
void TMainForm::setTabOrderByPosition() {
  QList<QWidget*> order = {ValidationEdit, ValidateButton, RuntimeEdit, BenchmarkButton, ShowErrorDialogCheckBox,
                           Edit1, AlignCheckEdit, AlignCheckButton};
  // Every entry: the selected one is the list's tab stop.
  for (int index = 0; index < FunctionSelectionRadioGroup->Count(); ++index)
    order.append(FunctionSelectionRadioGroup->Button(index));
  order << ReportRichEdit << ClearButton << CleanResultsButton << ValidateAllButton << BenchmarkAllButton
        << SpreadBench1Edit << SpreadBench2Edit << MaxSpreadBenchPercentageEdit << FunctionNameEdit
        << SpreadTestButton << BenchTestButton << AlignSpreadBench1Edit << AlignSpreadBench2Edit
        << AlignMaxSpreadBenchPercentageEdit << AlignFunctionName1Edit << AlignFunctionName2Edit
        << SaveReportSpeedButton << PrintReportSpeedButton << SpeedButton1 << BitBtn1;
  for (qsizetype next = 1; next < order.size(); ++next) setTabOrder(order[next - 1], order[next]);
}
