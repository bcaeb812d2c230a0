// Program entry and the hidden main window that owns the working window.
#pragma once

int RunTavik(int argc, char** argv);
