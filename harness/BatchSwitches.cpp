// SPDX-License-Identifier: MIT
#include "BatchSwitches.h"

#include "BatchWindow.h"
#include "StandardError.h"

// Reads the arguments into flags and carries them out against the window: deletion comes first,
// then a single run-all click, then termination. The size test comes before the indexing, so an
// empty argument is safely rejected; "/b" matches 'B', while "-bv" matches nothing.
bool IsSwitch(const QString& Argument, QChar Letter) {
  return Argument.size() == 2 && (Argument[0] == u'-' || Argument[0] == u'/') &&
         Argument[1].toUpper() == Letter.toUpper();
}

BatchSwitches ParseBatchSwitches(const QStringList& Arguments) {
  BatchSwitches switches;
  for (const QString& argument : Arguments) {
    // Or-ing keeps a flag set once an argument has matched, so repeats change nothing and unknown
    // arguments are ignored.
    switches.Clear |= IsSwitch(argument, u'C');
    switches.Benchmark |= IsSwitch(argument, u'B');
    switches.Validate |= IsSwitch(argument, u'V');
  }
  return switches;
}

void DeleteResultFiles(const ResultFileNames& FileNames) {
  for (const QString& name : {FileNames.Validation, FileNames.Benchmark}) {
    try {
      DeleteFileIfExists(name);
    } catch (const std::exception& error) {
      WriteErrorToStandardError(QString::fromLocal8Bit(error.what()));
    }
  }
}

void RunBatchMessage(BatchWindow& Window, const QStringList& Arguments,
                     const ResultFileNames& FileNames) {
  const BatchSwitches switches = ParseBatchSwitches(Arguments);
  if (switches.Clear) DeleteResultFiles(FileNames);
  if (!switches.Benchmark && !switches.Validate) return;

  // Let the window show itself completely before the long run blocks it;
  // input that arrives meanwhile is refused.
  Window.Show();
  // Events already pending are handled while the window is disabled; it is enabled again before
  // the click.
  Window.SetEnabled(false);
  Window.ProcessMessages();
  Window.SetEnabled(true);
  Window.ClickButton(switches.Benchmark ? CommandButton::BenchmarkAllButton
                                        : CommandButton::ValidateAllButton);
  Window.Terminate();
}
