// Mode 5: BIG5 to GBK, then to simplified forms.
#include "frame/text/conversion_steps.h"
#include "frame/text/convert_code.h"

void Big5ToSimplifiedGbkStep(unsigned char* text) {
    Big5ToGbkStep(text);
    GbkToSimplifiedStep(text);
}

Text ConvertBig5ToSimplifiedGbk(const char* text) {
    return ConvertedCopy(text, Big5ToSimplifiedGbkStep);
}
