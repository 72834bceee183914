#include "ValidateRoutine.h"

#include <exception>

#include "FaultGuard.h"
#include "HeadlessWindow.h"
#include "RoutineSlot.h"

ValidationOutcome ValidateRoutine(CompareMemFunction Routine) {
  // The suite calls candidates through the selection slot.
  const RoutineSlot slot(Routine);
  HeadlessWindow window;
  ValidationSuite suite(window);
  ValidationOutcome outcome;
  auto run = [&suite, &outcome] { outcome.Passed = suite.RunAll(); };
  try {
    RunFaultGuarded(run);
  } catch (const ProcessorFault& fault) {
    outcome.Passed = false;
    outcome.Fault = std::string("processor fault: ") + fault.what();
  } catch (const std::exception& error) {
    outcome.Passed = false;
    outcome.Fault = std::string("error: ") + error.what();
  }
  suite.Release();
  outcome.Failure = suite.LastFailure();
  return outcome;
}
