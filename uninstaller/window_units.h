// The uninstaller's window and its controls, by the numbers of its form
// (uninstaller/forms/uninstaller.form), and the properties it writes.
#pragma once

#include "frame/ui/window.h"

const uint32_t kUninstallerWindow = 0x52010001;
const uint32_t kCloseButton = 0x1601007F;         // 退出安装
const uint32_t kMinimiseButton = 0x16010080;      // 最小化
const uint32_t kQuestionLabel = 0x16010078;       // 透明标签2
const uint32_t kProgressFill = 0x16010004;        // 进度条
const uint32_t kProgressBackground = 0x16010005;  // 安装进度背景
const uint32_t kProgressText = 0x16010006;        // 进度信息
const uint32_t kCancelButton = 0x16010003;        // 程序卸载
const uint32_t kConfirmButton = 0x16010002;       // 确定按钮

// The window's title and the labels' texts: one number for both kinds.
const int32_t kTextProperty = kWindowTitle;
static_assert(kTransLabelText == kTextProperty, "a TransLabel's text has the number of a window's title");
// The window's start position; writing kMinimised to a shown window
// minimises it.
const int32_t kStartPositionProperty = kWindowStartPosition;
const int32_t kMinimised = kStartMinimised;
