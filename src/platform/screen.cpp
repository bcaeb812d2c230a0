// The screen's form list.
#include "platform/screen.h"

TScreen& Screen() {
  static TScreen screen;
  return screen;
}
