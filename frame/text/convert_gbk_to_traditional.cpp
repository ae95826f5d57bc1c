// Mode 4: traditional forms within GBK.
#include "frame/text/conversion_steps.h"
#include "frame/text/convert_code.h"

// Differs from mode 3 in the table alone; GbkCell numbers the cells of both.
void GbkToTraditionalStep(unsigned char* text) {
    ConvertByTable(text, GbkCell, GbkTraditionalTable());
}

Text ConvertGbkToTraditional(const char* text) {
    return ConvertedCopy(text, GbkToTraditionalStep);
}
