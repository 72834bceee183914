/* SPDX-License-Identifier: MIT */
/* The program's version record: an ELF note that GetFileVersionText reads back
 * from the executable on disk. Owner "Tessarine", type 1; the description is
 * four little-endian words, file version then product version, each as
 * (major << 16 | minor), (release << 16 | build). The numbers come from the
 * project's version in CMakeLists.txt. */
#define VERSION_HIGH ((VERSION_MAJOR << 16) | VERSION_MINOR)
#define VERSION_LOW ((VERSION_RELEASE << 16) | VERSION_BUILD)

  .section .note.tessarine.version, "a", @note
  .balign 4
  .long 2f - 1f                 /* owner name size, with its NUL */
  .long 4f - 3f                 /* description size */
  .long 1                       /* type: fixed version numbers */
1:
  .asciz "Tessarine"
2:
  .balign 4
3:
  .long VERSION_HIGH, VERSION_LOW   /* file version */
  .long VERSION_HIGH, VERSION_LOW   /* product version */
4:
  .balign 4

  .section .note.GNU-stack, "", @progbits
