/* SPDX-License-Identifier: MIT */
/* A routine of your own for tessarine-check: the candidates' signature and
 * meaning, 1 when the first Length bytes of both blocks are equal, 0 when
 * not, 1 for a Length of 0 or less without reading anything. Eight bytes at
 * a time, then the rest one by one; it reads no byte beyond either block.
 *
 *   gcc -O2 -shared -fPIC -o libmine.so mine.c
 *   tessarine-check ./libmine.so MyCompare
 */
#include <stdint.h>
#include <string.h>

uint8_t MyCompare(const void* P1, const void* P2, int32_t Length) {
  const unsigned char* a = P1;
  const unsigned char* b = P2;
  int32_t n = 0;
  for (; n + 8 <= Length; n += 8) {
    uint64_t x, y;
    memcpy(&x, a + n, 8); /* unaligned loads, as the blocks come */
    memcpy(&y, b + n, 8);
    if (x != y) return 0;
  }
  for (; n < Length; ++n)
    if (a[n] != b[n]) return 0;
  return 1;
}
