/*
 * Gives a conversion step a heap copy to rewrite, so the caller's text stays untouched.
 */
#include "frame/text/conversion_steps.h"

Text ConvertedCopy(const char* text, ConversionStep step) {
    if (!text || !*text)
        return nullptr;
    Text result = CopyText(text);
    if (step)
        step(reinterpret_cast<unsigned char*>(result));
    return result;
}
