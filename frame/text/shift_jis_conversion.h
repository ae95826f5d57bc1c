// The Shift-JIS steps of ConvertCode, which work on a copy in place. Frame
// code only.
#pragma once

void ConvertGbkToShiftJis(unsigned char* text);
void ConvertShiftJisToGbk(unsigned char* text);
