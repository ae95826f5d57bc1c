// Cutting a window's outline from a picture.
#include "frame/ui/picture.h"
#include "frame/ui/window_model.h"

bool SetShapePicture(uint32_t windowNumber, uint32_t unitNumber, const uint8_t* bytes, int32_t size, uint32_t key) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    Unit* unit = window ? FindUnit(window, unitNumber) : nullptr;
    if (!unit || !unit->control || !IsWindow(unit->control))
        FatalError("指定窗口或窗口组件不存在或尚未载入", 0);
    if (size <= 0)
        return false;
    // Read row by row from the file: a bitmap of the whole picture would
    // only be thrown away again.
    PictureFile file;
    if (!ReadPictureFile(bytes, static_cast<uint32_t>(size), &file))
        return false;
    HRGN outline = MakeFileOutline(bytes, file, key);
    // The window owns the region from here on and drops its old one.
    SetWindowRgn(unit->control, outline, TRUE);
    return true;
}
