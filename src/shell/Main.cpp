#include "shell/Main.h"
TForm1::TForm1(Platform &) {}
