// The Windows types that the frame's headers name, for the code built on
// this machine: types only, so that a call of any system function fails the
// build instead of reaching a stand-in.
#pragma once

#include <stdint.h>

struct HWND__;
struct HICON__;
struct HINSTANCE__;
struct HDC__;
struct HBITMAP__;
struct HRGN__;
typedef HWND__* HWND;
typedef HICON__* HCURSOR;
typedef HINSTANCE__* HMODULE;
typedef HINSTANCE__* HINSTANCE;
typedef HDC__* HDC;
typedef HBITMAP__* HBITMAP;
typedef HRGN__* HRGN;
typedef void* HANDLE;
typedef int BOOL;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef uint32_t COLORREF;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t (*FARPROC)();
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

const UINT WM_APP = 0x8000;

struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
