// Mode 3: simplified forms within GBK.
#include "frame/text/conversion_steps.h"
#include "frame/text/convert_code.h"

// Two bytes replace two bytes, so the text keeps its length and needs no new block.
void GbkToSimplifiedStep(unsigned char* text) {
    ConvertByTable(text, GbkCell, GbkSimplifiedTable());
}

Text ConvertGbkToSimplified(const char* text) {
    return ConvertedCopy(text, GbkToSimplifiedStep);
}
