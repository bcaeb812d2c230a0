// Program entry and the hidden main window that owns the working window.
#include "app/main.h"

int RunTavik(int, char**) { return 0; }
