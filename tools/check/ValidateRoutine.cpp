#include "ValidateRoutine.h"

#include "Random.h"

RoutineValidation ValidateRoutine(CompareMemFunction Routine) {
  // The generator goes on from where the process left it, as for the tool's
  // Validate command.
  const ValidationOutcome outcome = ValidateCandidate(Routine, RandomState);
  RoutineValidation validation{outcome.Passed, outcome.Failure, {}};
  if (!outcome.Error.empty())
    validation.Fault = (outcome.ProcessorFault ? "processor fault: " : "error: ") + outcome.Error;
  return validation;
}
