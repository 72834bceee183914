// SPDX-License-Identifier: MIT
#include "ProcessorSource.h"

namespace {

// nullptr: the real processor.
const ProcessorSource* Installed = nullptr;

}  // namespace

const ProcessorSource& CurrentProcessorSource() {
  return Installed != nullptr ? *Installed : RealProcessorSource();
}

const ProcessorSource* SetProcessorSource(const ProcessorSource* Source) {
  const ProcessorSource* previous = Installed;
  Installed = Source;
  return previous;
}
