// SPDX-License-Identifier: MIT
#include "CandidateUnit.h"

// The placement macros put the address of every filler into this section; the
// linker provides its bounds. Weak, because a build whose copies need no
// filler has no such section.
using AlignmentFiller = void (*)();
extern "C" __attribute__((weak)) const AlignmentFiller __start_AlignmentFillers[];
extern "C" __attribute__((weak)) const AlignmentFiller __stop_AlignmentFillers[];

void CallAlignmentFillers() {
  for (const AlignmentFiller* filler = __start_AlignmentFillers; filler != __stop_AlignmentFillers;
       ++filler) {
    (*filler)();
  }
}
