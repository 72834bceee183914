// SPDX-License-Identifier: MIT
#include "ValidateRoutine.h"

#include "Random.h"
#include "UnchangedBlocks.h"

RoutineValidation ValidateRoutine(CompareMemFunction Routine) {
  // Every call is checked for writes into the blocks: a routine that changes
  // them may still answer right, and would pass unseen.
  BlockWatch watch(Routine);
  // The generator goes on from where the process left it, as for the tool's
  // Validate command.
  const ValidationOutcome outcome = ValidateCandidate(watch.Watched(), RandomState);
  RoutineValidation validation{outcome.Passed, outcome.Failure, {}};
  if (watch.Change())
    validation.Fault = *watch.Change();
  else if (!outcome.Error.empty())
    validation.Fault = (outcome.ProcessorFault ? "processor fault: " : "error: ") + outcome.Error;
  return validation;
}
