// Program entry: everything else lives in the main module.
#include "app/main.h"

int main(int argc, char** argv) { return RunTavik(argc, argv); }
