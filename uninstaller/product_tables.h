// What the uninstall stops and deletes besides the installation's files.
#pragma once

#include <stdint.h>

// The file whose presence makes a folder an installation; it goes last of
// all.
extern const wchar_t kMarkerFile[];

// The product's COM servers, the marker first, unregistered in this order.
const int32_t kProductDllCount = 2;
extern const wchar_t* const ProductDlls[kProductDllCount];

// The product's programs, stopped in this order.
const int32_t kProductImageNameCount = 6;
extern const wchar_t* const ProductImageNames[kProductImageNameCount];

// The product's COM class registration under HKEY_LOCAL_MACHINE, deleted in
// this order: each path is a value of its parent key or else a key, and
// every subkey comes before its parent.
const int32_t kComClassPathCount = 13;
extern const wchar_t* const ComClassPaths[kComClassPathCount];
