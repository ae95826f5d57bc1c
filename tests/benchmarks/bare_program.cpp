// The smallest GUI program there is, built as the products are: the size
// against which theirs is measured.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
