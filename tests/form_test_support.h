// The tests' form read into the frame, with handlers that record which ran.
#pragma once

#include "frame/ui/window_model.h"

#include <string>

// The letters of the handlers that ran, in order (the probe's letters).
extern std::string RaisedEvents;

const uint32_t kTestWindow = 0x52010001;
const uint32_t kButtonUnit = 0x16010002;
const uint32_t kTextLabelUnit = 0x16010004;
const uint32_t kTileLabelUnit = 0x16010005;
const uint32_t kHiddenLabelUnit = 0x16010007;
