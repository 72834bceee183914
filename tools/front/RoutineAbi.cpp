// SPDX-License-Identifier: MIT
#include "RoutineAbi.h"

#include "AbiCheck.h"
#include "FaultGuard.h"

// Sweeps a routine for ABI violations under the fault guard. The sweep lives outside the guarded
// call, so after a fault it can still name the call that was running.
AbiOutcome CheckRoutineAbi(CompareMemFunction Routine) {
  AbiSweep sweep;
  bool kept = false;
  auto run = [&sweep, &kept, Routine] { kept = sweep.Sweep(Routine); };
  try {
    RunFaultGuarded(run);
  } catch (const ProcessorFault& fault) {
    return {false, std::string("processor fault: ") + fault.what() + ", with " + sweep.LastCall()};
  }
  return {kept, sweep.Violation()};
}
