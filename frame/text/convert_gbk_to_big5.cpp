// Mode 1: GBK to BIG5 in traditional forms.
#include "frame/text/conversion_steps.h"
#include "frame/text/convert_code.h"

void GbkToBig5Step(unsigned char* text) {
    ConvertByTable(text, GbkCell, GbkToBig5Table());
}

Text ConvertGbkToBig5(const char* text) {
    return ConvertedCopy(text, GbkToBig5Step);
}
