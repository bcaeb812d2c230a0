// The pin rows of the working window, once: every pin edit and its label, in the order they
// are laid out, reset and read. The window's members, its design, its captions and default
// pins, the reset, the pin reading and the settings keys all come from this list.
#pragma once

// PIN(segment, caption, default pin, panel row, label left, edit left, tab order in the row):
// the edit is Edit_<segment>, its label Label_<segment>; the caption and the default pin are
// catalogue entries; the lefts are design pixels within the row's panel.
#define VIEW_PIN_ROWS(PIN)                 \
  PIN(A1, stra1, str7, 0, 0, 0, 0)         \
  PIN(A2, stra2, str16, 0, 42, 42, 4)      \
  PIN(B, strb, str6, 0, 84, 84, 1)         \
  PIN(C, strc, str5, 0, 127, 126, 2)       \
  PIN(D1, strd1, str4, 0, 168, 168, 3)     \
  PIN(D2, strd2, str15, 0, 210, 210, 5)    \
  PIN(E, stre, str3, 1, 1, 1, 4)           \
  PIN(F, strf, str2, 1, 43, 43, 5)         \
  PIN(G1, strg1, str1, 1, 85, 85, 3)       \
  PIN(G2, strg2, str10, 1, 128, 127, 2)    \
  PIN(H, strh, str14, 1, 169, 169, 0)      \
  PIN(J, strj, str13, 1, 211, 211, 1)      \
  PIN(K, strk, str12, 2, 1, 1, 4)          \
  PIN(L, strl, str11, 2, 45, 43, 5)        \
  PIN(M, strm, str9, 2, 85, 85, 2)         \
  PIN(N, strn, str8, 2, 128, 127, 3)       \
  PIN(DP1, strdp1, str0, 2, 169, 169, 0)   \
  PIN(DP2, strdp2, str17, 2, 211, 211, 1)
