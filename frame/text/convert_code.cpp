// ConvertCode, which takes the mode as a value and so links every table.
#include "frame/text/convert_code.h"
#include "frame/text/conversion_steps.h"

// Null, for a number that is no mode, is what tells ConvertedCopy to leave its copy as it is.
static ConversionStep StepOf(int32_t mode) {
    switch (mode) {
    case kGbkToBig5:
        return GbkToBig5Step;
    case kBig5ToGbk:
        return Big5ToGbkStep;
    case kGbkToSimplified:
        return GbkToSimplifiedStep;
    case kGbkToTraditional:
        return GbkToTraditionalStep;
    case kBig5ToSimplifiedGbk:
        return Big5ToSimplifiedGbkStep;
    case kGbkToShiftJis:
        return GbkToShiftJisStep;
    case kShiftJisToGbk:
        return ShiftJisToGbkStep;
    default:
        return nullptr;
    }
}

// Mode 9, for one, gives a plain copy, while a null or empty text gives null whatever the mode.
Text ConvertCode(const char* text, int32_t mode) {
    return ConvertedCopy(text, StepOf(mode));
}
