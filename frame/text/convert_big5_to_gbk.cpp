// Mode 2: BIG5 to GBK, characters keeping their forms.
#include "frame/text/conversion_steps.h"
#include "frame/text/convert_code.h"

void Big5ToGbkStep(unsigned char* text) {
    ConvertByTable(text, Big5Cell, Big5ToGbkTable());
}

Text ConvertBig5ToGbk(const char* text) {
    return ConvertedCopy(text, Big5ToGbkStep);
}
