// SPDX-License-Identifier: MIT
#pragma once

// One address layout for every measuring run. With address randomisation
// the kernel puts the program's code, its heap, its stack and the libraries
// at new addresses in every process (the candidates keep their places in a
// page; everything above the page moves). Some routines' speed follows
// those addresses (the processor's predictors and caches are indexed by
// them): two runs then differ by more than either's interval says (in six
// runs of three routines on the small workload, 0.9 to 2.5 % apart with
// randomisation, 0.6 to 1.4 % without). So a measuring program runs itself
// again with randomisation off for its own process, once, before it
// measures.

// Replaces this process by the program in argv, run again with address
// randomisation off, unless it is off already. Returns only where the
// kernel refuses (a container's filter) or the program cannot be run again;
// the run then goes on with a random layout, which AddressLayoutFixed says.
void RunWithFixedLayout(char** Argv);

// Whether this process runs with address randomisation off.
bool AddressLayoutFixed();
