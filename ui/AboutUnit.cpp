// SPDX-License-Identifier: MIT
#include "AboutUnit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "CentreOnScreen.h"
#include "Glyphs.h"
#include "WindowFont.h"

namespace {

// Builds the modal About dialog in code, with its children at fixed pixel positions. The
// constructor fixes the font and size, then createControls fills a framed panel with the icon and
// labels and puts the OK button below it. Qt parents own the controls, so the class deletes none
// itself. ShowModal can run repeatedly on one instance, as closing only hides it.
constexpr int ClientWidth = 227;
constexpr int ClientHeight = 213;

// Plain text, not derived from the shortcuts TMainForm::createShortcuts installs: a key changed
// there must be changed here too.
QString KeysText() {
  return QStringLiteral("F6, Ctrl+L: report\nEsc: back\nCtrl+S: save report\nCtrl+P: print report");
}

// In the order of the main window's MakeLabel: parent, name, geometry, text.
QLabel* MakeLabel(QWidget* Parent, const char* Name, const QRect& Geometry, const QString& Text) {
  auto* label = new QLabel(Text, Parent);
  label->setObjectName(QLatin1String(Name));
  label->setGeometry(Geometry);
  return label;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About"));
  setFont(WindowFont());
  setFixedSize(ClientWidth, ClientHeight);
  createControls();
}

void TAboutForm::createControls() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 209, 161);
  // Lowered outside, raised inside: an etched frame.
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Panel1->setAccessibleName(QStringLiteral("About Tessarine"));

  ProgramIcon = MakeLabel(Panel1, "ProgramIcon", QRect(8, 8, 65, 57), QString());
  ProgramIcon->setPixmap(ProgramIconPixmap());
  // Stretches the pixmap to the label's 65 by 57 pixels without keeping its proportions.
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setAccessibleName(QStringLiteral("Tessarine icon"));

  ProductName = MakeLabel(Panel1, "ProductName", QRect(8, 80, 169, 26), QStringLiteral("Product Name: Tessarine"));
  ProductName->setWordWrap(true);
  MakerLine1 = MakeLabel(Panel1, "MakerLine1", QRect(8, 112, 94, 13), QStringLiteral("Tessarine team"));
  MakerLine2 = MakeLabel(Panel1, "MakerLine2", QRect(8, 136, 155, 13), QStringLiteral("A Tessarine team tool"));
  MakerLine2->setWordWrap(true);
  // In the free room beside the icon: the main window's keys.
  KeysLabel = MakeLabel(Panel1, "KeysLabel", QRect(80, 8, 124, 57), KeysText());
  KeysLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  // Starts 11 pixels below the panel (8 + 161 = 169) and ends at 205, within ClientHeight.
  OKButton->setGeometry(71, 180, 75, 25);
  OKButton->setDefault(true);
  // Accepting hides the dialog, which ends the exec() in ShowModal.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::ShowModal() {
  // Repeated on each call, so a dialog dragged aside earlier opens centred again.
  CentreOnScreen(*this);
  exec();
}
